// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Output names and the text rules on typed paths.
#include "scan/output_names.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

TEST(PathRules, OutputNames) {
    EXPECT_EQ(outputName("/out/movie", false, 1), "/out/movie-1.mpg");
    EXPECT_EQ(outputName("/out/movie", false, 200), "/out/movie-200.mpg");
    EXPECT_EQ(outputName("/out/movie", true, 7), "/out/movie.mpg");
    EXPECT_EQ(outputName("", false, 1), "-1.mpg");
    EXPECT_EQ(outputName("", true, 1), ".mpg");
    EXPECT_EQ(outputName("movie.mpg", false, 1), "movie.mpg-1.mpg");
}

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

} // namespace
} // namespace tarnwick
