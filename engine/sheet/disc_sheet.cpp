// Reads the sheet, hands its text to the cue or TOC reader and joins what touches.
#include "sheet/disc_sheet.h"

#include "base/file_error.h"
#include "base/unique_fd.h"
#include "sheet/cue_sheet.h"
#include "sheet/data_file_lookup.h"
#include "sheet/sheet_text.h"
#include "sheet/toc_file.h"

#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace tarnwick {

namespace {
// Sheets are a few kilobytes; anything this large is an image given the wrong name.
constexpr std::size_t kLargestSheet = 1 << 20;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::string_view extensionOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot <= nameStart) // a dot-file has no extension
        return {};
    return std::string_view(path).substr(dot + 1);
}

bool isCueSheet(const std::string& path) {
    return sameWord(extensionOf(path), "cue");
}

std::string sheetText(const std::string& path) {
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd)
        throw FileError::fromErrno(path);
    std::string text(kLargestSheet + 1, '\0');
    std::size_t filled = 0;
    while (filled < text.size()) {
        const ssize_t got = ::read(fd.get(), text.data() + filled, text.size() - filled);
        if (got < 0)
            throw FileError::fromErrno(path);
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > kLargestSheet)
        throw FileError(path, TarnwickErrc::notADiscSheet);
    text.resize(filled);
    if (text.starts_with(kUtf8Mark)) // written by Windows editors
        text.erase(0, kUtf8Mark.size());
    return text;
}

std::vector<TrackStretch> stretchesIn(const std::string& sheetPath) {
    const std::string text = sheetText(sheetPath);
    try {
        return isCueSheet(sheetPath) ? readCueSheet(text) : readTocFile(text);
    } catch (const std::system_error& malformed) {
        throw FileError(sheetPath, malformed.code());
    }
}

// Whether a stretch goes on with the target before it, in its file and on the disc.
bool continues(const ScanTarget& target, const std::string& path, const TrackStretch& stretch) {
    return target.path == path && target.layout == stretch.layout && target.end == stretch.begin &&
           stretch.unstoredBefore == 0 && !stretch.followsLeftOut;
}

// The LSNs of a sheet's stretches: each follows the one before on the disc, behind the
// sectors no file holds; the first track begins at LSN 0.
class LsnChain {
  public:
    // The LSN of the stretch's first sector; none once a track of another kind or a file of
    // unknown size made it impossible to tell.
    std::optional<std::int64_t> next(const std::string& path, const TrackStretch& stretch) {
        if (stretch.followsLeftOut)
            next_.reset();
        const std::optional<std::int64_t> lsn =
            next_ ? std::optional(*next_ + stretch.unstoredBefore) : std::nullopt;
        const std::optional<std::int64_t> end = stretch.end ? stretch.end : sizeOf(path);
        const auto sectorSize = static_cast<std::int64_t>(stretch.layout->sectorSize);
        next_ =
            lsn && end ? std::optional(*lsn + (*end - stretch.begin) / sectorSize) : std::nullopt;
        return lsn;
    }

  private:
    static std::optional<std::int64_t> sizeOf(const std::string& path) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        return error ? std::nullopt : std::optional(static_cast<std::int64_t>(size));
    }

    std::optional<std::int64_t> next_ = 0;
};
} // namespace

bool isDiscSheet(const std::string& path) {
    return isCueSheet(path) || sameWord(extensionOf(path), "toc");
}

std::vector<ScanTarget> readDiscSheet(const std::string& sheetPath) {
    if (!isDiscSheet(sheetPath))
        throw FileError(sheetPath, TarnwickErrc::notADiscSheet);
    std::vector<ScanTarget> targets;
    LsnChain lsns;
    for (const TrackStretch& stretch : stretchesIn(sheetPath)) {
        std::string path = findDataFile(stretch.file, sheetPath);
        const std::optional<std::int64_t> lsn = lsns.next(path, stretch);
        if (!targets.empty() && continues(targets.back(), path, stretch))
            targets.back().end = stretch.end;
        else
            targets.push_back({std::move(path), stretch.layout, stretch.begin, stretch.end, lsn});
    }
    return targets;
}

} // namespace tarnwick
