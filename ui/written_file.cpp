// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The scan's account of its files, as the list shows them.
#include "written_file.h"

#include "scan/leading_payload.h"

#include <QFile>
#include <chrono>

namespace {
// Enough sectors for a still's whole picture (an SVCD still is up to some 90 sectors) and for
// the first I-picture of a motion stream.
constexpr std::int64_t kSectorsForPicture = 128;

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
    for (const tarnwick::OutputFile& file : outcome.files) {
        WrittenFile written;
        written.path = QFile::decodeName(file.path.c_str());
        if (file.kind == tarnwick::RunKind::item)
            written.kind = "item";
        written.number = file.number;
        written.chapter = file.chapter;
        written.damagedSectors = outcome.damagedSectorsIn(file);
        if (const tarnwick::RunSummary* first = outcome.firstRunOf(file))
            takeFacts(written, first->facts);
        written.incomplete = file.ending != tarnwick::FileEnding::complete;
        files.push_back(written);
    }
    for (const tarnwick::MissingRun& run : outcome.missing) {
        // A run left unticked is the user's choice, shown by its own greyed row.
        if (run.reason == tarnwick::MissingReason::notSelected)
            continue;
        WrittenFile missing;
        missing.kind = run.kind == tarnwick::RunKind::item ? "item" : "track";
        missing.missing = true;
        missing.number = run.number;
        files.push_back(missing);
    }
    return files;
}

std::vector<WrittenFile> filesPlanned(const tarnwick::DiscContents& contents) {
    std::vector<WrittenFile> files;
    for (const tarnwick::ContentsFile& file : contents.files) {
        WrittenFile planned;
        planned.path = QFile::decodeName(file.name.c_str());
        if (file.kind == tarnwick::RunKind::item)
            planned.kind = "item";
        takeFacts(planned, file.facts);
        planned.number = file.number;
        planned.chapter = file.chapter;
        planned.plannedSize = file.size();
        // A drive is read by the scan alone, through its own reads of whole sectors.
        if (contents.outcome.input.kind != tarnwick::InputKind::drive)
            planned.firstBytes = [file] {
                const std::vector<std::uint8_t> bytes =
                    tarnwick::leadingPayload(file, kSectorsForPicture);
                return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                  static_cast<qsizetype>(bytes.size()));
            };
        if (file.chapters.size() > 1)
            for (const tarnwick::ContentsChapter& chapter : file.chapters)
                planned.chapterStarts.push_back(
                    chapter.playsAt ? std::chrono::duration<double>(*chapter.playsAt).count()
                                    : -1.0);
        files.push_back(planned);
    }
    return files;
}
