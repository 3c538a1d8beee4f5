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
} // namespace

std::vector<WrittenFile> filesWritten(const tarnwick::ScanOutcome& outcome) {
    std::vector<WrittenFile> files;
    for (const tarnwick::RunSummary& run : outcome.runs) {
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
    }
    return files;
}
