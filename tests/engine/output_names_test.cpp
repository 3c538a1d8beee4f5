// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Output names and the text rules on typed paths.
#include "scan/output_names.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// With false the run number is added as "-N.mpg"; with true the number is ignored and only ".mpg"
// is added. The base is used as given, an extension or an empty base included; replacing an empty
// base is left to outputBaseFor.
TEST(PathRules, OutputNames) {
    EXPECT_EQ(outputName("/out/movie", false, 1), "/out/movie-1.mpg");
    EXPECT_EQ(outputName("/out/movie", false, 200), "/out/movie-200.mpg");
    EXPECT_EQ(outputName("/out/movie", true, 7), "/out/movie.mpg");
    EXPECT_EQ(outputName("", false, 1), "-1.mpg");
    EXPECT_EQ(outputName("", true, 1), ".mpg");
    EXPECT_EQ(outputName("movie.mpg", false, 1), "movie.mpg-1.mpg");
}

// The expected results of namesDatFile, fileNameWithoutExtension and pathWithoutExtension for one
// path.
struct TextCase {
    const char* path;
    bool dat;
    const char* stem;
    const char* withoutExtension;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << '"' << c.path << '"';
}

class PathText : public ::testing::TestWithParam<TextCase> {};

// Per the cases, namesDatFile holds for .DAT in any letter case, for .data and for a bare name
// starting with "dat". The stem is the file name before its extension and is empty when the name
// has no dot or starts with one. A dot in a folder name is never taken as an extension.
TEST_P(PathText, DatRuleStemAndDefaultBase) {
    const TextCase& c = GetParam();
    EXPECT_EQ(namesDatFile(c.path), c.dat);
    EXPECT_EQ(fileNameWithoutExtension(c.path), c.stem);
    EXPECT_EQ(pathWithoutExtension(c.path), c.withoutExtension);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathText,
    ::testing::Values(TextCase{"/vcd/MPEGAV/AVSEQ01.DAT", true, "AVSEQ01", "/vcd/MPEGAV/AVSEQ01"},
                      TextCase{"/video/movie.data", true, "movie", "/video/movie"},
                      TextCase{"/video/clip.bin", false, "clip", "/video/clip"},
                      TextCase{"/disc.image/track", false, "", "/disc.image/track"},
                      TextCase{"track.bin", false, "track", "track"},
                      TextCase{"datafile", true, "", "datafile"},
                      TextCase{"/x/Avseq01.dAt", true, "Avseq01", "/x/Avseq01"},
                      TextCase{"/x/.bin", false, "", "/x/.bin"}, TextCase{"", false, "", ""}));

// The typed output, whether it exists as a folder, the fallback base, and the base expected from
// outputBaseFor.
struct OutputCase {
    const char* name;
    const char* output;
    bool isFolder; // exists as a folder
    const char* defaultBase;
    const char* base;
};

void PrintTo(const OutputCase& c, std::ostream* os) {
    *os << c.name;
}

class TypedOutput : public ::testing::TestWithParam<OutputCase> {};

// Per the cases, a trailing slash or an existing folder means a folder: the last name of
// defaultBase goes inside it, and "disc" is used when that base has no name. The root gives
// "/disc" with no doubled slash.
TEST_P(TypedOutput, NamesTheBaseTheUserMeant) {
    const OutputCase& c = GetParam();
    EXPECT_EQ(outputBaseFor(c.output, c.isFolder, c.defaultBase), c.base);
}

// A file name typed or taken with a leading dash gets "disc" in front of it, as "-x" becomes
// "disc-x". A dash at the start of a folder name is left alone.
INSTANTIATE_TEST_SUITE_P(Outputs, TypedOutput,
                         ::testing::Values(OutputCase{.name = "PlainBase",
                                                      .output = "out/movie",
                                                      .isFolder = false,
                                                      .defaultBase = "/in/disc",
                                                      .base = "out/movie"},
                                           OutputCase{.name = "SlashMeansFolder",
                                                      .output = "out/",
                                                      .isFolder = false,
                                                      .defaultBase = "/in/disc",
                                                      .base = "out/disc"},
                                           OutputCase{.name = "ExistingFolder",
                                                      .output = "out",
                                                      .isFolder = true,
                                                      .defaultBase = "/in/disc",
                                                      .base = "out/disc"},
                                           OutputCase{.name = "ExistingFolderWithSlash",
                                                      .output = "/mnt/out/",
                                                      .isFolder = true,
                                                      .defaultBase = "disc",
                                                      .base = "/mnt/out/disc"},
                                           OutputCase{.name = "RootFolder",
                                                      .output = "/",
                                                      .isFolder = true,
                                                      .defaultBase = "/in/disc",
                                                      .base = "/disc"},
                                           OutputCase{.name = "DriveIntoFolder",
                                                      .output = "rips/",
                                                      .isFolder = false,
                                                      .defaultBase = "sr0",
                                                      .base = "rips/sr0"},
                                           OutputCase{.name = "InputWithoutName",
                                                      .output = "out/",
                                                      .isFolder = false,
                                                      .defaultBase = "/in/",
                                                      .base = "out/disc"},
                                           OutputCase{.name = "EmptyBase",
                                                      .output = "",
                                                      .isFolder = false,
                                                      .defaultBase = "",
                                                      .base = "disc"},
                                           OutputCase{.name = "DashName",
                                                      .output = "out/-x",
                                                      .isFolder = false,
                                                      .defaultBase = "/in/disc",
                                                      .base = "out/disc-x"},
                                           OutputCase{.name = "DashInputIntoFolder",
                                                      .output = "out/",
                                                      .isFolder = false,
                                                      .defaultBase = "/in/-1",
                                                      .base = "out/disc-1"},
                                           OutputCase{.name = "DashInFolderNameOnly",
                                                      .output = "-out/movie",
                                                      .isFolder = false,
                                                      .defaultBase = "/in/disc",
                                                      .base = "-out/movie"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Whatever was typed, no file the scan names begins with a dash.
TEST(TypedOutput, NoFileNameBeginsWithADash) {
    // Each output is tried as a file and as a folder with an empty fallback base, so the fallback
    // name must always be filled in.
    for (const char* output : {"", "/", "out/", "-", "x/-", "-1"})
        for (const bool folder : {false, true}) {
            const std::string base = outputBaseFor(output, folder, "");
            // Both the single-file name and itemOutputName's numbered name are checked.
            for (const std::string& name :
                 {outputName(base, false, 1), itemOutputName(base, false, 1)}) {
                // The file name starts after the last slash, or at the first character when there
                // is no slash.
                const std::size_t slash = name.rfind('/');
                EXPECT_NE(name[slash == std::string::npos ? 0 : slash + 1], '-')
                    << '"' << output << "\" gives " << name;
            }
        }
}

} // namespace
} // namespace tarnwick
