// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Sheets are known by their first bytes, or by their extension when they hold text.
#include "probe/sheet_advice.h"

#include "base/ascii_case.h"
#include "base/file_error.h"
#include "base/file_extension.h"
#include "base/file_status.h"
#include "base/utf8_path.h"
#include "sheet/data_file_lookup.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <vector>

namespace tarnwick {

namespace {
namespace fs = std::filesystem;

struct SheetKind {
    const char* description;
    const char* extension;      // without its "."
    std::string_view signature; // how the sheet begins; empty when no fixed text does
    const char* imageExtension; // of the image saved under the sheet's name; nullptr: the
                                // sheet names its image inside
};

constexpr std::array kSheets{
    SheetKind{"a CloneCD sheet", "ccd", "[CloneCD]", ".img"},
    SheetKind{"an Alcohol 120% sheet", "mds", "MEDIA DESCRIPTOR", ".mdf"},
    SheetKind{"a cue sheet", "cue", "", nullptr},
    SheetKind{"a cdrdao TOC file", "toc", "", nullptr},
};

// Enough of a sheet to find the line that names its image.
constexpr std::size_t kTextLooked = 16 * 1024;

std::string_view textOf(std::span<const std::uint8_t> head) {
    const auto size = std::min(head.size(), kTextLooked);
    return {reinterpret_cast<const char*>(head.data()), size};
}

bool looksLikeText(std::string_view text) {
    return !text.empty() && text.find('\0') == std::string_view::npos;
}

bool isSheetOfKind(const SheetKind& kind, const std::string& path, std::string_view text) {
    if (!kind.signature.empty() && text.starts_with(kind.signature))
        return true;
    return hasExtension(path, kind.extension) && looksLikeText(text);
}

// The files a cue sheet's FILE lines or a TOC file's FILE and DATAFILE lines name, each once.
std::vector<std::string> imagesNamedIn(std::string_view text) {
    std::vector<std::string> names;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (!sameWord(keyword, "file") && !sameWord(keyword, "datafile"))
            continue;
        words >> std::ws;
        std::string name;
        if (words.peek() == '"')
            std::getline(words.ignore(), name, '"');
        else
            words >> name;
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

std::string listed(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

// An image the sheet names, as the scan would find it, and whether it is the sheet itself.
struct Found {
    std::string shown; // as the user finds it from the sheet's folder
    bool isSheet = false;
};

// The file the scan would take for name; no folder, nothing that can't be looked at.
std::optional<Found> imageFor(DataFileLookup& lookup, const std::string& sheetPath,
                              const std::string& name) {
    std::optional<std::string> path;
    try {
        path = lookup.find(name);
    } catch (const FileError&) {
        return std::nullopt;
    }
    std::error_code error;
    if (!path || fs::is_directory(utf8Path(*path), error))
        return std::nullopt;
    const fs::path relative = utf8Path(*path).lexically_relative(utf8Path(sheetPath).parent_path());
    const bool inSheetFolder = !relative.empty() && *relative.begin() != "..";
    const std::optional<FileIdentity> image = identityOf(*path);
    return Found{inSheetFolder ? utf8Text(relative) : *path,
                 image && image == identityOf(sheetPath)};
}

// The image saved under the sheet's own name, with the image's extension.
std::string imageNamedLike(const std::string& sheetPath, const char* imageExtension) {
    const std::string_view withoutIt = withoutExtension(sheetPath);
    const std::size_t slash = withoutIt.rfind('/');
    return std::string(slash == std::string_view::npos ? withoutIt : withoutIt.substr(slash + 1)) +
           imageExtension;
}

// CloneCD and Alcohol 120% save the image under the sheet's name; cue sheets and TOC files
// name theirs inside.
std::string adviceFor(const SheetKind& kind, const std::string& path, std::string_view text) {
    const std::string opening = std::string("it is ") + kind.description;
    const std::vector<std::string> named =
        kind.imageExtension ? std::vector{imageNamedLike(path, kind.imageExtension)}
                            : imagesNamedIn(text);
    DataFileLookup lookup(path);
    std::vector<std::string> found;
    for (const std::string& name : named) {
        const std::optional<Found> image = imageFor(lookup, path, name);
        if (image && image->isSheet)
            return opening + " that names itself as its image";
        if (image && std::find(found.begin(), found.end(), image->shown) == found.end())
            found.push_back(image->shown);
    }
    if (found.size() == 1)
        return opening + "; choose its image " + found.front() + " instead";
    if (found.size() > 1)
        return opening + "; choose one of its images instead: " + listed(found);
    if (kind.imageExtension)
        return opening + "; choose the " + kind.imageExtension + " file saved with it instead";
    if (named.size() == 1)
        return opening + "; the image it names, " + named.front() + ", is not in its folder";
    if (named.size() > 1)
        return opening + "; the images it names (" + listed(named) + ") are not in its folder";
    return opening + "; choose the image saved with it instead";
}
} // namespace

std::optional<std::string> sheetAdvice(const std::string& path,
                                       std::span<const std::uint8_t> head) {
    const std::string_view text = textOf(head);
    for (const SheetKind& kind : kSheets) {
        if (isSheetOfKind(kind, path, text))
            return adviceFor(kind, path, text);
    }
    return std::nullopt;
}

} // namespace tarnwick
