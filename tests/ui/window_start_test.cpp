// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// tarnwick started where no display can be opened: a plain message and exit status 1, not Qt's
// advice to reinstall and a core dump.
#include "child_process.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

struct NoDisplayCase {
    const char* name;
    std::vector<std::string> environment; // for env(1): -u NAME, or NAME=VALUE
};

void PrintTo(const NoDisplayCase& c, std::ostream* os) {
    *os << c.name;
}

class NoDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplay, SaysTheWindowNeedsOneAndTheCommandLineDoesNot) {
    std::vector<std::string> args{"-u", "DISPLAY",        "-u", "WAYLAND_DISPLAY",
                                  "-u", "QT_QPA_PLATFORM"};
    args.insert(args.end(), GetParam().environment.begin(), GetParam().environment.end());
    args.push_back(TARNWICK_WINDOW);
    const testing::Finished run = testing::runToEnd("/usr/bin/env", args);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("tarnwick: the window needs a display, and none could be opened; "
                           "tarnwick-cli works without one\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("Reinstalling"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Start, NoDisplay,
    ::testing::Values(NoDisplayCase{"NoneNamed", {}},
                      NoDisplayCase{"OneNamedThatIsNotThere", {"DISPLAY=:4711"}},
                      NoDisplayCase{"AWaylandOneThatIsNotThere",
                                    {"WAYLAND_DISPLAY=wayland-4711", "QT_QPA_PLATFORM=wayland"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarnwick
