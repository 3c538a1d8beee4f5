// Finds the data file a cue sheet or TOC file names.
#pragma once

#include <string>

namespace tarnwick {

// Relative names are taken from the sheet's folder, absolute names as they are. When no file
// has the name but exactly one file in that folder has it in other letter case, that file is
// meant: sheets written on Windows name DISC.BIN for disc.bin. Throws FileError naming the
// path as resolved when no file fits.
std::string findDataFile(const std::string& name, const std::string& sheetPath);

} // namespace tarnwick
