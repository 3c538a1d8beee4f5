// Sheets are known by their first bytes, or by their extension when they hold text.
#include "probe/sheet_advice.h"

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
    const char* extension;
    std::string_view signature; // how the sheet begins; empty when no fixed text does
    const char* imageExtension; // of the image saved under the sheet's name; nullptr: the
                                // sheet names its image inside
};

constexpr std::array kSheets{
    SheetKind{"a CloneCD sheet", ".ccd", "[CloneCD]", ".img"},
    SheetKind{"an Alcohol 120% sheet", ".mds", "MEDIA DESCRIPTOR", ".mdf"},
    SheetKind{"a cue sheet", ".cue", "", nullptr},
    SheetKind{"a cdrdao TOC file", ".toc", "", nullptr},
};

// Enough of a sheet to find the line that names its image.
constexpr std::size_t kTextLooked = 16 * 1024;

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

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
    return lowerCase(fs::path(path).extension().string()) == kind.extension && looksLikeText(text);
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
        keyword = lowerCase(keyword);
        if (keyword != "file" && keyword != "datafile")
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

// The file in the sheet's folder whose name matches the last part of name (sheets written on
// Windows may give a path with backslashes), without regard to case, as it is spelt on disk.
std::optional<std::string> fileBeside(const std::string& sheetPath, const std::string& name) {
    const std::size_t slash = name.find_last_of("/\\");
    const std::string wanted =
        lowerCase(slash == std::string::npos ? name : name.substr(slash + 1));
    fs::path folder = fs::path(sheetPath).parent_path();
    if (folder.empty())
        folder = ".";
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string found = it->path().filename().string();
        if (lowerCase(found) == wanted && !it->is_directory(error))
            return found;
    }
    return std::nullopt;
}

// CloneCD and Alcohol 120% save the image under the sheet's name; cue sheets and TOC files
// name theirs inside.
std::string adviceFor(const SheetKind& kind, const std::string& path, std::string_view text) {
    const std::string opening = std::string("it is ") + kind.description + "; ";
    const std::vector<std::string> named =
        kind.imageExtension ? std::vector{fs::path(path).stem().string() + kind.imageExtension}
                            : imagesNamedIn(text);
    std::vector<std::string> found;
    for (const std::string& name : named) {
        if (auto onDisk = fileBeside(path, name))
            found.push_back(*onDisk);
    }
    if (found.size() == 1)
        return opening + "choose its image " + found.front() + " instead";
    if (found.size() > 1)
        return opening + "choose one of its images instead: " + listed(found);
    if (kind.imageExtension)
        return opening + "choose the " + kind.imageExtension + " file saved with it instead";
    if (named.size() == 1)
        return opening + "the image it names, " + named.front() + ", is not in its folder";
    if (named.size() > 1)
        return opening + "the images it names (" + listed(named) + ") are not in its folder";
    return opening + "choose the image saved with it instead";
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
