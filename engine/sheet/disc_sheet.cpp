// Reads the sheet, hands its text to the cue or TOC reader and gathers the stretches it names.
#include "sheet/disc_sheet.h"

#include "base/file_error.h"
#include "base/file_extension.h"
#include "base/unique_fd.h"
#include "sheet/cue_sheet.h"
#include "sheet/data_file_lookup.h"
#include "sheet/data_file_stretches.h"
#include "sheet/sheet_error.h"
#include "sheet/toc_file.h"
#include "source/file_source.h"

#include <array>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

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
    struct stat status {};
    const UniqueFd fd = openInputFile(path, status);
    std::string text;
    std::array<char, 64 * 1024> chunk;
    for (;;) {
        const ssize_t got = ::read(fd.get(), chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw FileError::fromErrno(path);
        if (got == 0)
            break;
        text.append(chunk.data(), static_cast<std::size_t>(got));
        if (text.size() > kLargestSheet)
            throw FileError(path, TarnwickErrc::notADiscSheet);
    }
    if (text.starts_with(kUtf8Mark)) // written by Windows editors
        text.erase(0, kUtf8Mark.size());
    return text;
}

std::vector<ScanTarget> stretchesIn(const std::string& sheetPath) {
    const std::string text = sheetText(sheetPath);
    try {
        return isCueSheet(sheetPath) ? readCueSheet(text) : readTocFile(text);
    } catch (const SheetError& malformed) {
        throw FileError(sheetPath, malformed.code(), malformed.line());
    }
}

FileIdentity identityOfFile(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        throw FileError::fromErrno(path);
    return identityOf(status);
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
    for (ScanTarget& stretch : stretchesIn(sheetPath)) {
        stretch.path = lookup.require(stretch.path);
        const FileIdentity file = identityOfFile(stretch.path);
        stretches.add(std::move(stretch), file);
    }
    return stretches.targets();
}

} // namespace tarnwick
