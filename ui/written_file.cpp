// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs grouped by the file they went to.
#include "written_file.h"

#include <QFile>
#include <algorithm>
#include <chrono>

namespace {
// What the scan read of the file's stream, so the list says what the log's facts line says.
void takeFacts(WrittenFile& file, const tarnwick::StreamFacts& facts) {
    using Kind = tarnwick::StreamFacts::Kind;
    if (facts.kind == Kind::video || facts.kind == Kind::still)
        file.pictureSize = QSize(static_cast<int>(facts.width), static_cast<int>(facts.height));
    if (facts.kind == Kind::video || facts.kind == Kind::audioOnly)
        file.seconds = std::chrono::duration<double>(facts.playTime).count();
    if (facts.kind == Kind::still)
        file.kind = "still";
}

bool wroteAny(const tarnwick::ScanOutcome& outcome, const std::string& path) {
    return std::any_of(outcome.outputs.begin(), outcome.outputs.end(),
                       [&](const tarnwick::OutputFile& file) { return file.path == path; });
}
} // namespace

std::vector<WrittenFile> filesWritten(const tarnwick::ScanOutcome& outcome) {
    std::vector<WrittenFile> files;
    std::vector<const tarnwick::RunSummary*> runs;
    for (const tarnwick::RunSummary& run : outcome.runs)
        runs.push_back(&run);
    if (outcome.unfinishedRun && wroteAny(outcome, outcome.unfinishedRun->output))
        runs.push_back(&*outcome.unfinishedRun);
    for (const tarnwick::RunSummary* each : runs) {
        const tarnwick::RunSummary& run = *each;
        const QString path = QFile::decodeName(run.output.c_str());
        auto file = std::find_if(files.begin(), files.end(),
                                 [&](const WrittenFile& f) { return f.path == path; });
        if (file == files.end()) {
            WrittenFile written;
            written.path = path;
            if (run.kind == tarnwick::RunKind::item)
                written.kind = "item";
            takeFacts(written, run.facts);
            file = files.insert(files.end(), written);
        }
        file->damagedSectors += run.damagedSectors;
        file->incomplete = file->incomplete ||
                           (outcome.unfinishedRun && each == &*outcome.unfinishedRun) ||
                           run.cutSectors.value_or(0) > 0;
    }
    for (const tarnwick::MissingRun& run : outcome.missing) {
        WrittenFile missing;
        missing.kind = run.kind == tarnwick::RunKind::item ? "item" : "track";
        missing.missing = true;
        missing.number = run.number;
        files.push_back(missing);
    }
    return files;
}
