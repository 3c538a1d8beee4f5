// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Finds the data files a cue sheet or TOC file names.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

// One lookup serves one sheet: each folder it looks into is listed at most once, however many
// index points name a file, and each name is looked up once.
class DataFileLookup {
  public:
    explicit DataFileLookup(const std::string& sheetPath);

    // The file the sheet means by name, tried in this order:
    //  1. the name as a path: a relative one from the sheet's folder, an absolute one as it is;
    //  2. the name's last part beside the sheet, also after a "\": sheets written on Windows
    //     name C:\VCD\DISC.BIN, and sheets moved with their image name a folder that is gone;
    //  3. the one file whose name differs from 1's or 2's only in letter case, in that one's
    //     folder: sheets written on Windows name DISC.BIN for disc.bin.
    // nullopt when none fits. Throws FileError when a path can't be looked at for a reason other
    // than its not being there (no permission, a symlink loop, a name too long).
    std::optional<std::string> find(const std::string& name);

    // As find, but throws FileError naming the path of 1 when no file fits.
    std::string require(const std::string& name);

    // The path of 1: where the sheet says the file is.
    std::filesystem::path asNamed(const std::string& name) const;

  private:
    std::optional<std::filesystem::path> lookUp(const std::string& name);
    std::optional<std::filesystem::path> onlyCaseVariant(const std::filesystem::path& wanted);
    const std::vector<std::string>& listing(const std::filesystem::path& folder);

    std::filesystem::path sheetFolder_;
    std::map<std::string, std::optional<std::filesystem::path>> found_;
    std::map<std::filesystem::path, std::vector<std::string>> listings_;
};

} // namespace tarnwick
