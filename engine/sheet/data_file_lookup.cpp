// Data file names from sheets: the sheet's folder first, then the one name that differs in case.
#include "sheet/data_file_lookup.h"

#include "base/file_error.h"
#include "sheet/sheet_text.h"

#include <filesystem>
#include <optional>

namespace tarnwick {

namespace fs = std::filesystem;

namespace {
bool isMissing(std::error_code code) {
    return code == std::errc::no_such_file_or_directory || code == std::errc::not_a_directory;
}

// The one entry of the folder whose name equals the wanted one but for letter case.
std::optional<fs::path> onlyCaseVariant(const fs::path& wanted) {
    const fs::path folder = wanted.has_parent_path() ? wanted.parent_path() : fs::path(".");
    const std::string name = wanted.filename().string();
    std::error_code error;
    std::optional<fs::path> found;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (!sameWord(entry->path().filename().string(), name))
            continue;
        if (found)
            return std::nullopt;
        found = wanted.parent_path() / entry->path().filename();
    }
    return error ? std::nullopt : found;
}
} // namespace

std::string findDataFile(const std::string& name, const std::string& sheetPath) {
    const fs::path named =
        fs::path(name).is_absolute() ? fs::path(name) : fs::path(sheetPath).parent_path() / name;
    std::error_code error;
    if (fs::exists(named, error))
        return named.string();
    if (error && !isMissing(error))
        throw FileError(named.string(), error);
    if (const std::optional<fs::path> variant = onlyCaseVariant(named))
        return variant->string();
    throw FileError(named.string(), std::make_error_code(std::errc::no_such_file_or_directory));
}

} // namespace tarnwick
