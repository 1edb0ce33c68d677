/*
 * Checks how a number of seconds splits into whole minutes and seconds and prints as text, with
 * one table row per case.
 */
#include "game/flow/GameTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Mossgrove::Game::GameTime;

namespace {

struct Case {
    const char* name;
    float seconds;
    int minutes;
    int secs;
    const char* text;
};

class GameTimeText : public ::testing::TestWithParam<Case> {};

TEST_P(GameTimeText, MinutesSecondsAndText) {
    const Case& c = GetParam();
    GameTime t(c.seconds);
    EXPECT_EQ(t.Minutes(), c.minutes);
    EXPECT_EQ(t.Seconds(), c.secs);
    EXPECT_EQ(t.ToString(), c.text);
}

// Expected seconds when the value does not fit an int, such as 3e9. The trailing underscore avoids
// the standard INT_MIN macro.
constexpr int INT_MIN_ = std::numeric_limits<int>::min();

// 65.9 is cut to 65, which is 1 minute and 5 seconds. Minutes never roll over into hours, so 3600
// reads 60:00. The lambda names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameTimeText,
    ::testing::Values(
        Case{"TruncatesFractions", 65.9f, 1, 5, "1:05"}, Case{"UnderAMinute", 9.f, 0, 9, "0:09"},
        Case{"JustUnderAMinute", 59.99f, 0, 59, "0:59"}, Case{"TenMinutes", 600.f, 10, 0, "10:00"},
        Case{"LastSecondOfTheHour", 3599.f, 59, 59, "59:59"}, Case{"NoHours", 3600.f, 60, 0, "60:00"},
        // Negative: no minutes, and the zero goes in front of the minus sign.
        Case{"Negative", -1.5f, 0, -1, "0:0-1"}, Case{"NegativeMinute", -75.f, 0, -75, "0:0-75"},
        Case{"NotANumber", std::nanf(""), 0, INT_MIN_, "0:0-2147483648"},
        Case{"Infinite", std::numeric_limits<float>::infinity(), 0, INT_MIN_, "0:0-2147483648"},
        Case{"TooLargeForAnInt", 3e9f, 0, INT_MIN_, "0:0-2147483648"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
