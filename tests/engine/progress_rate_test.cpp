// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Speed and time left as both hosts show them beside the bar.
#include "scan/progress_rate.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using Seconds = std::chrono::duration<double>;

// Bytes reached and the end position, seconds elapsed, and the expected megabytes per second and
// whole seconds left.
struct RateCase {
    const char* name;
    std::int64_t position;
    std::int64_t end;
    double elapsed;
    std::optional<double> megabytesPerSecond; // none: nothing shown yet
    std::int64_t secondsLeft;
};

void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.name;
}

class Rate : public ::testing::TestWithParam<RateCase> {};

TEST_P(Rate, ShownOnceASecondHasTold) {
    const RateCase& c = GetParam();
    const auto rate = progressRate(0, c.position, c.end, Seconds(c.elapsed));
    ASSERT_EQ(rate.has_value(), c.megabytesPerSecond.has_value());
    if (!rate)
        return;
    EXPECT_DOUBLE_EQ(rate->megabytesPerSecond, *c.megabytesPerSecond);
    EXPECT_EQ(rate->secondsLeft, c.secondsLeft);
}

// Megabytes are 10^6 bytes. LeftRoundedUp: 3e6 bytes in 2 s gives 1.5 MB/s, and 7e6 bytes left
// take 4.67 s, shown as 5. PastTwoGibibytes: 2e9 / 100 gives 20 MB/s and 3e9 / 2e7 gives 150 s,
// numbers that do not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Progress, Rate,
    ::testing::Values(RateCase{"BeforeASecond", 5'000'000, 10'000'000, 0.9, std::nullopt, 0},
                      RateCase{"NothingReadYet", 0, 10'000'000, 3.0, std::nullopt, 0},
                      RateCase{"Halfway", 5'000'000, 10'000'000, 1.0, 5.0, 1},
                      RateCase{"LeftRoundedUp", 3'000'000, 10'000'000, 2.0, 1.5, 5},
                      RateCase{"AtTheEnd", 10'000'000, 10'000'000, 4.0, 2.5, 0},
                      RateCase{"PastTwoGibibytes", 2'000'000'000, 5'000'000'000, 100.0, 20.0, 150}),
    [](const auto& info) { return std::string(info.param.name); });

// Minutes and seconds under an hour; from 3600 on, hours are added, unpadded, with minutes padded
// to two digits.
TEST(Rate, DurationText) {
    EXPECT_EQ(durationText(0), "0:00");
    EXPECT_EQ(durationText(65), "1:05");
    EXPECT_EQ(durationText(3599), "59:59");
    EXPECT_EQ(durationText(3600), "1:00:00");
    EXPECT_EQ(durationText(36061), "10:01:01");
}

} // namespace
} // namespace tarnwick
