// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// How paths typed by the user become output names: the rules both hosts share.
#pragma once

#include <cstdint>
#include <string>

namespace tarnwick {

// base-<track>.mpg, or base.mpg when every run goes to one file.
std::string outputName(const std::string& base, bool singleOutput, unsigned track);
// base-itemNNNN.mpg for a disc's segment play item, NNNN its number in four digits.
std::string itemOutputName(const std::string& base, bool singleOutput, unsigned item);
// base-<track>-chapterNN.mpg for a chapter of a track split at its entry points, NN its place
// among them in at least two digits.
std::string chapterOutputName(const std::string& base, unsigned track, unsigned chapter);

// A .DAT file holds one track, so all its runs go to one file. The three characters after the
// last "." decide, lower-cased (so movie.data counts, and so does a name without any "." that
// begins with "dat").
bool namesDatFile(const std::string& inputPath);

// The file name between the last "/" and the last "."; empty when the last "." is not in the
// file name. Pre-fills the output dialog.
std::string fileNameWithoutExtension(const std::string& path);

// The input path without its extension, in the input's folder: the default output base.
std::string pathWithoutExtension(const std::string& path);

// The base an output typed by the user means. A folder (isFolder: it exists as one; or the text
// ends with "/") holds files named after the input: defaultBase's name in it. Any other text
// is the base itself. A base whose name is empty or begins with "-" is given a name that
// cannot be taken for an option or hidden in a listing: "disc", or "disc" before the dash.
std::string outputBaseFor(const std::string& output, bool isFolder, const std::string& defaultBase);

} // namespace tarnwick
