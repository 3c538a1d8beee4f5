// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the sheet, hands its text to the cue or TOC reader and gathers the stretches it names.
#include "sheet/disc_sheet.h"

#include "base/file_error.h"
#include "base/file_extension.h"
#include "base/file_status.h"
#include "base/system_error.h"
#include "sheet/cue_sheet.h"
#include "sheet/data_file_lookup.h"
#include "sheet/data_file_stretches.h"
#include "sheet/sheet_error.h"
#include "sheet/toc_file.h"
#include "source/file_source.h"

#include <array>

namespace tarnwick {

namespace {
// Sheets are a few kilobytes; anything this large is an image given the wrong name.
constexpr std::size_t kLargestSheet = 1 << 20;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool isCueSheet(const std::string& path) {
    return hasExtension(path, "cue");
}

// Opened as images are: a pipe named .cue is refused at once, not waited on.
std::string sheetText(const std::string& path) {
    const InputFile sheet = openInputFile(path);
    std::string text;
    std::array<std::uint8_t, 64 * 1024> chunk;
    for (;;) {
        const IoSlice slice{chunk.data(), chunk.size()};
        const std::int64_t got = sheet.file.readAt({&slice, 1}, std::ssize(text));
        if (got < 0)
            throw FileError(path, systemError(static_cast<int>(-got)));
        if (got == 0)
            break;
        text.append(reinterpret_cast<const char*>(chunk.data()), static_cast<std::size_t>(got));
        if (text.size() > kLargestSheet)
            throw FileError(path, TarnwickErrc::notADiscSheet);
    }
    if (text.starts_with(kUtf8Mark)) // written by Windows editors
        text.erase(0, kUtf8Mark.size());
    return text;
}

std::vector<ScanTarget> stretchesIn(const std::string& sheetPath, std::vector<SheetGap>& gaps) {
    const std::string text = sheetText(sheetPath);
    try {
        return isCueSheet(sheetPath) ? readCueSheet(text, &gaps) : readTocFile(text, &gaps);
    } catch (const SheetError& malformed) {
        throw FileError(sheetPath, malformed.code(), malformed.line());
    }
}

// The LSNs of a sheet's stretches: each follows the one before it on the disc, behind the
// sectors no file holds; the first track begins at LSN 0.
class LsnChain {
  public:
    // The LSN of the stretch's first sector; none once a track of another kind or a file of
    // unknown size made it impossible to tell.
    std::optional<std::int64_t> next(const ScanTarget& stretch, const SheetGap& gap) {
        if (gap.trackLeftOut)
            next_.reset();
        const std::optional<std::int64_t> lsn =
            next_ ? std::optional(*next_ + gap.unstoredSectors) : std::nullopt;
        const std::optional<std::int64_t> end = stretch.end ? stretch.end : sizeOf(stretch.path);
        const auto sectorSize = static_cast<std::int64_t>(stretch.layout->sectorSize);
        next_ =
            lsn && end ? std::optional(*lsn + (*end - stretch.begin) / sectorSize) : std::nullopt;
        return lsn;
    }

  private:
    static std::optional<std::int64_t> sizeOf(const std::string& path) {
        const std::optional<FileStatus> status = statusOf(path);
        if (!status)
            return std::nullopt;
        return status->size;
    }

    std::optional<std::int64_t> next_ = 0;
};

// Each target's LSN, where the stretches it gathers agree on it; joined or overlapping
// stretches that lie apart on the disc (a file the sheet names twice) leave it unknown.
void placeOnDisc(std::vector<ScanTarget>& targets, const std::vector<ScanTarget>& placed) {
    for (ScanTarget& target : targets) {
        const auto size = static_cast<std::int64_t>(target.layout->sectorSize);
        std::optional<std::int64_t> lsn;
        bool agree = true;
        for (const ScanTarget& stretch : placed) {
            const bool inside = stretch.path == target.path && stretch.layout == target.layout &&
                                stretch.begin >= target.begin &&
                                (!target.end || stretch.begin < *target.end);
            if (!inside)
                continue;
            const std::int64_t into = stretch.begin - target.begin;
            const std::optional<std::int64_t> atBegin =
                stretch.firstLsn && into % size == 0
                    ? std::optional(*stretch.firstLsn - into / size)
                    : std::nullopt;
            agree = agree && atBegin && (!lsn || lsn == atBegin);
            lsn = atBegin;
        }
        target.firstLsn = agree ? lsn : std::nullopt;
    }
}
} // namespace

bool isDiscSheet(const std::string& path) {
    return isCueSheet(path) || hasExtension(path, "toc");
}

std::vector<ScanTarget> readDiscSheet(const std::string& sheetPath) {
    if (!isDiscSheet(sheetPath))
        throw FileError(sheetPath, TarnwickErrc::notADiscSheet);
    DataFileLookup lookup(sheetPath);
    DataFileStretches stretches;
    std::vector<SheetGap> gaps;
    std::vector<ScanTarget> named = stretchesIn(sheetPath, gaps);
    std::vector<ScanTarget> placed;
    LsnChain lsns;
    for (std::size_t i = 0; i < named.size(); ++i) {
        ScanTarget& stretch = named[i];
        stretch.path = lookup.require(stretch.path);
        stretch.firstLsn = lsns.next(stretch, gaps[i]);
        const FileIdentity file = existingStatusOf(stretch.path).identity;
        placed.push_back(stretch);
        stretches.add(std::move(stretch), file);
    }
    std::vector<ScanTarget> targets = stretches.targets();
    placeOnDisc(targets, placed);
    return targets;
}

} // namespace tarnwick
