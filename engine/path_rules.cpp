// Text rules on paths, by byte: names on old discs are 8-bit text of any code page.
#include "path_rules.h"

#include <algorithm>

namespace tarnwick {

// Every track gets its own number in the name, e.g. track 3 gives "base-3.mpg"; to_string widens
// the byte, so it prints as a number, not a character.
std::string outputName(const std::string& base, bool singleOutput, std::uint8_t track) {
    if (singleOutput)
        return base + ".mpg";
    return base + "-" + std::to_string(track) + ".mpg";
}

bool namesDatFile(const std::string& inputPath) {
    const std::size_t dot = inputPath.rfind('.');
    const std::size_t from = dot == std::string::npos ? 0 : dot + 1;
    // Takes at most three bytes after the last dot (the path's first three when there is none), so
    // "x.DATA" also gives "dat".
    std::string extension = inputPath.substr(from, 3);
    std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return extension == "dat";
}

std::string fileNameWithoutExtension(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    const std::size_t from = slash == std::string::npos ? 0 : slash + 1;
    // A last name without a dot gives an empty result, e.g. "a.b/c".
    if (dot == std::string::npos || dot < from)
        return {};
    return path.substr(from, dot - from);
}

std::string pathWithoutExtension(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // "dir/.cfg" comes back whole, "dir/x.mpg" as "dir/x".
    if (dot == std::string::npos || dot <= nameStart) // a dot-file has no extension
        return path;
    return path.substr(0, dot);
}

} // namespace tarnwick
