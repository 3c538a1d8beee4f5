// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Data file names from sheets: as written, then beside the sheet, then in other letter case.
#include "sheet/data_file_lookup.h"

#include "base/ascii_case.h"
#include "base/file_error.h"
#include "base/utf8_path.h"

namespace tarnwick {

namespace fs = std::filesystem;

namespace {
bool isMissing(std::error_code code) {
    return code == std::errc::no_such_file_or_directory || code == std::errc::not_a_directory;
}

// Whether something is at path; a path that can't be looked at is a failure naming it.
bool isThere(const fs::path& path) {
    std::error_code error;
    if (fs::exists(path, error))
        return true;
    if (error && !isMissing(error))
        throw FileError(utf8Text(path), error);
    return false;
}

// The part after the last "/" or "\".
std::string lastPart(const std::string& name) {
    const std::size_t separator = name.find_last_of("/\\");
    return separator == std::string::npos ? name : name.substr(separator + 1);
}

fs::path folderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}
} // namespace

DataFileLookup::DataFileLookup(const std::string& sheetPath)
    : sheetFolder_(utf8Path(sheetPath).parent_path()) {}

fs::path DataFileLookup::asNamed(const std::string& name) const {
    const fs::path named = utf8Path(name);
    return named.is_absolute() ? named : sheetFolder_ / named;
}

std::optional<std::string> DataFileLookup::find(const std::string& name) {
    const auto [entry, first] = found_.try_emplace(name);
    if (first)
        entry->second = lookUp(name);
    if (!entry->second)
        return std::nullopt;
    return utf8Text(*entry->second);
}

std::string DataFileLookup::require(const std::string& name) {
    if (std::optional<std::string> path = find(name))
        return std::move(*path);
    throw FileError(utf8Text(asNamed(name)),
                    std::make_error_code(std::errc::no_such_file_or_directory));
}

std::optional<fs::path> DataFileLookup::lookUp(const std::string& name) {
    const fs::path named = asNamed(name);
    if (isThere(named))
        return named;
    const std::string part = lastPart(name);
    const fs::path beside = sheetFolder_ / utf8Path(part);
    const bool besideDiffers = !part.empty() && part != name;
    if (besideDiffers && isThere(beside))
        return beside;
    if (std::optional<fs::path> variant = onlyCaseVariant(named))
        return variant;
    if (besideDiffers)
        return onlyCaseVariant(beside);
    return std::nullopt;
}

// The one entry of wanted's folder whose name equals wanted's but for letter case.
std::optional<fs::path> DataFileLookup::onlyCaseVariant(const fs::path& wanted) {
    const std::string name = utf8Text(wanted.filename());
    std::optional<fs::path> found;
    for (const std::string& entry : listing(folderOf(wanted))) {
        if (!sameWord(entry, name))
            continue;
        if (found)
            return std::nullopt;
        found = wanted.parent_path() / utf8Path(entry);
    }
    return found;
}

// The names in folder, read once; a folder that can't be listed offers none.
const std::vector<std::string>& DataFileLookup::listing(const fs::path& folder) {
    const auto [entry, first] = listings_.try_emplace(folder);
    if (!first)
        return entry->second;
    std::error_code error;
    std::vector<std::string> names;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(utf8Text(it->path().filename()));
    if (!error)
        entry->second = std::move(names);
    return entry->second;
}

} // namespace tarnwick
