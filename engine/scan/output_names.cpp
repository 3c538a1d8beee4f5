// Text rules on paths, by byte: names on old discs are 8-bit text of any code page.
#include "scan/output_names.h"

#include <algorithm>

namespace tarnwick {

namespace {
// Where the file name begins after the last "/", and where its last "." stands (npos when the
// file name has none).
struct FileName {
    std::size_t start;
    std::size_t dot;
};

FileName fileNameIn(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    return {start, dot == std::string::npos || dot < start ? std::string::npos : dot};
}
} // namespace

std::string outputName(const std::string& base, bool singleOutput, unsigned track) {
    if (singleOutput)
        return base + ".mpg";
    return base + "-" + std::to_string(track) + ".mpg";
}

std::string itemOutputName(const std::string& base, bool singleOutput, unsigned item) {
    if (singleOutput)
        return base + ".mpg";
    std::string number = std::to_string(item);
    return base + "-item" + std::string(number.size() < 4 ? 4 - number.size() : 0, '0') + number +
           ".mpg";
}

bool namesDatFile(const std::string& inputPath) {
    const std::size_t dot = inputPath.rfind('.');
    const std::size_t from = dot == std::string::npos ? 0 : dot + 1;
    std::string extension = inputPath.substr(from, 3);
    std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return extension == "dat";
}

std::string fileNameWithoutExtension(const std::string& path) {
    const FileName name = fileNameIn(path);
    if (name.dot == std::string::npos)
        return {};
    return path.substr(name.start, name.dot - name.start);
}

std::string pathWithoutExtension(const std::string& path) {
    const FileName name = fileNameIn(path);
    if (name.dot == std::string::npos || name.dot == name.start) // a dot-file has no extension
        return path;
    return path.substr(0, name.dot);
}

} // namespace tarnwick
