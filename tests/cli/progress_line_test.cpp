// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The progress line on a terminal's error stream: it never reaches an 80-column terminal's last
// column, whose wrap would leave a blank line at every redraw, and it is cleared to nothing.
#include "batch_outputs.h"
#include "cli_options.h"
#include "terminal_host.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>

namespace tarnwick {
namespace {

std::string contentsOf(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;)
        text += static_cast<char>(c);
    return text;
}

TEST(ProgressLine, FitsEightyColumnsAndClearsToNothing) {
    const CliInput input{.path = "/dev/sr0", .outputBase = "sr0", .drive = true};
    const BatchOutputs batch;
    const volatile std::sig_atomic_t interrupted = 0;
    std::FILE* errors = std::tmpfile();
    ASSERT_NE(errors, nullptr);
    const NativeFile noLog;
    {
        TerminalHost host(input, batch, interrupted, noLog, errors, true);
        host.setProgressMaximum(4'000'000'000);
        // A drive's counts as long as they come: the line is cut at 79 columns.
        host.checkIn({.position = 1'234'567'890,
                      .recoveredSectors = 123'456'789'012,
                      .damagedSectors = 987'654'321'098,
                      .fromDrive = true});
        host.scanEnded({});
    }
    const std::string shown = contentsOf(errors);
    std::fclose(errors);
    ASSERT_FALSE(shown.empty());
    ASSERT_EQ(shown.front(), '\r');
    const std::size_t clear = shown.find('\r', 1);
    ASSERT_NE(clear, std::string::npos);
    const std::string line = shown.substr(1, clear - 1);
    EXPECT_LE(line.size(), 79u) << line;
    EXPECT_EQ(line.rfind("[", 0), 0u) << line;
    EXPECT_NE(line.find(" 30%"), std::string::npos) << line;
    // Spaces over exactly that line, and back to its start: no wrap, no blank line.
    EXPECT_EQ(shown.substr(clear), "\r" + std::string(line.size(), ' ') + "\r");
    EXPECT_EQ(shown.find('\n'), std::string::npos);
}

} // namespace
} // namespace tarnwick
