// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Text rules on paths, by byte: names on old discs are 8-bit text of any code page.
#include "scan/output_names.h"

#include "base/ascii_case.h"
#include "base/file_extension.h"

namespace tarnwick {

std::string outputName(const std::string& base, bool singleOutput, unsigned track) {
    if (singleOutput)
        return base + ".mpg";
    return base + "-" + std::to_string(track) + ".mpg";
}

std::string itemOutputName(const std::string& base, bool singleOutput, unsigned item) {
    if (singleOutput)
        return base + ".mpg";
    std::string number = std::to_string(item);
    // Item numbers are zero-padded to four digits: item 7 gives base-item0007.mpg, and a number of
    // five or more digits stays as it is.
    return base + "-item" + std::string(number.size() < 4 ? 4 - number.size() : 0, '0') + number +
           ".mpg";
}

std::string chapterOutputName(const std::string& base, unsigned track, unsigned chapter) {
    const std::string number = std::to_string(chapter);
    // Only the chapter is padded, to two digits: track 2, chapter 3 gives base-2-chapter03.mpg.
    return base + "-" + std::to_string(track) + "-chapter" + (number.size() < 2 ? "0" : "") +
           number + ".mpg";
}

bool namesDatFile(const std::string& inputPath) {
    const std::size_t dot = inputPath.rfind('.');
    const std::size_t from = dot == std::string::npos ? 0 : dot + 1;
    // The first three bytes after the last dot are compared in ASCII lower case, so .DAT and .dat
    // both match.
    return asciiLower(inputPath.substr(from, 3)) == "dat";
}

std::string fileNameWithoutExtension(const std::string& path) {
    const std::size_t dot = extensionDotIn(path);
    // A path without an extension gives an empty name; otherwise the name runs from after the last
    // '/' to the dot, so /in/disc.bin gives disc.
    if (dot == std::string::npos)
        return {};
    const std::size_t slash = path.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(start, dot - start);
}

std::string pathWithoutExtension(const std::string& path) {
    return std::string(withoutExtension(path));
}

namespace {
constexpr const char* kUnnamed = "disc";

std::string withUsableName(const std::string& base) {
    const std::size_t slash = base.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    // A base whose last part is empty or starts with '-' gets "disc" put before that part: out/
    // becomes out/disc and out/-1 becomes out/disc-1.
    if (start == base.size() || base[start] == '-')
        return base.substr(0, start) + kUnnamed + base.substr(start);
    return base;
}
} // namespace

std::string outputBaseFor(const std::string& output, bool isFolder,
                          const std::string& defaultBase) {
    // An output that is not a folder and has no trailing '/' is the base itself, so an empty
    // output becomes "disc".
    if (!isFolder && (output.empty() || output.back() != '/'))
        return withUsableName(output);
    const std::size_t slash = defaultBase.rfind('/');
    const std::string name =
        slash == std::string::npos ? defaultBase : defaultBase.substr(slash + 1);
    // Otherwise the last part of defaultBase goes into the folder: output rips with defaultBase
    // /in/movie gives rips/movie.
    const std::string folder = output.empty() || output.back() == '/' ? output : output + "/";
    return withUsableName(folder + name);
}

} // namespace tarnwick
