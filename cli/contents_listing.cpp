// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Plain columns: scripts split a row at its runs of two spaces.
#include "contents_listing.h"

#include "scan/log_lines.h"

#include <cinttypes>
#include <cstdio>

namespace tarnwick {

namespace {
// Without a disc summary the input had no Video CD tables; otherwise the line reads like "Disc:
// SVCD, album X, volume Y, 3 items, 2 tracks", each optional part left out when absent.
std::string kindOfDisc(const std::optional<DiscSummary>& disc) {
    if (!disc)
        return "Input without a Video CD's tables: its runs as a scan finds them";
    static constexpr const char* kKinds[] = {"VCD 1.0", "VCD 1.1", "VCD 2.0", "SVCD", "HQ-VCD"};
    const auto kind = disc->tables.kind();
    std::string line = "Disc: ";
    // The kind's integer value indexes kKinds, so the array's order must follow the enum's; a kind
    // that could not be told shows as unknown.
    line += kind ? kKinds[static_cast<int>(*kind)] : "Video CD of unknown kind";
    const VideoCdTables& tables = disc->tables;
    if (tables.info && !tables.info->albumId.empty())
        line += ", album " + tables.info->albumId;
    if (tables.volumeId)
        line += ", volume " + *tables.volumeId;
    line +=
        ", " + std::to_string(disc->items) + " items, " + std::to_string(disc->tracks) + " tracks";
    return line;
}

std::string pictureSize(const StreamFacts& facts) {
    // A width of zero stands for no picture found, shown as "-" so the column stays filled.
    if (facts.width == 0)
        return "-";
    return std::to_string(facts.width) + "x" + std::to_string(facts.height);
}

std::string row(const ContentsFile& file) {
    // Stays "LSN -" for a file with no first sector; otherwise it becomes, say, "LSN 150, 300
    // sectors".
    char where[64] = "LSN -";
    if (file.firstLsn)
        std::snprintf(where, sizeof where, "LSN %" PRId64 ", %" PRId64 " sectors", *file.firstLsn,
                      file.sectors);
    const std::size_t chapters = file.chapters.size();
    // Fields are joined by two spaces so scripts can split them; the count takes the singular only
    // for exactly 1.
    return printablePath(file.name) + "  " + file.kindText() + "  " +
           playTimeText(file.facts.playTime) + "  " + pictureSize(file.facts) + "  " +
           std::to_string(file.size()) + " bytes  " + where + "  " + std::to_string(chapters) +
           (chapters == 1 ? " chapter" : " chapters");
}

std::string chapterRow(const ContentsChapter& chapter) {
    std::string line = "    chapter " + std::to_string(chapter.number) + " at " +
                       (chapter.playsAt ? playTimeText(*chapter.playsAt) : "-");
    if (chapter.lsn)
        line += ", LSN " + std::to_string(*chapter.lsn);
    return line;
}
} // namespace

std::vector<std::string> contentsLines(const DiscContents& contents) {
    std::vector<std::string> lines{kindOfDisc(contents.outcome.disc)};
    for (const ContentsFile& file : contents.files) {
        lines.push_back(row(file));
        // One chapter says nothing beyond the row's count, so chapter rows follow only when there
        // are two or more.
        if (file.chapters.size() > 1)
            for (const ContentsChapter& chapter : file.chapters)
                lines.push_back(chapterRow(chapter));
    }
    return lines;
}

} // namespace tarnwick
