// The command line refuses what the game cannot run with, and says why in plain words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace {

using mossgrove::AppOptions;

// What one run of the parser left behind: the options if accepted, the exit code and the text
// written to stderr.
struct Parsed {
    std::optional<AppOptions> options;
    // Starts at a value the refusal test does not expect, so a parser that never sets it cannot
    // pass by chance.
    int exitCode = -1;
    std::string err;
};

Parsed Parse(std::vector<std::string> args) {
    // The program name takes argv[0]. It goes in before the pointers below are taken, because
    // inserting moves the strings they would point to.
    args.insert(args.begin(), "mossgrove");
    std::vector<char*> argv;
    // The pointers lead into args, a copy owned by this function, so they hold only until it
    // returns.
    for (auto& a : args) argv.push_back(a.data());
    Parsed p;
    ::testing::internal::CaptureStderr();
    p.options = mossgrove::ParseOptions(static_cast<int>(argv.size()), argv.data(), &p.exitCode);
    p.err = ::testing::internal::GetCapturedStderr();
    return p;
}

TEST(AppOptionsTest, RefusesNumbersTheGameCannotRunWithInPlainWords) {
    struct Case {
        std::vector<std::string> args;
        // Only a part of the expected output: it is searched for in stderr, so a case may leave
        // out the end of the message, as the one for 1e999 does.
        std::string message;
    } cases[] = {
        {{"--seconds", "nan"}, "--seconds: must be a finite number, not 'nan'"},
        {{"--seconds", "-inf"}, "--seconds: must be a finite number, not '-inf'"},
        {{"--seconds", "1e999"}, "--seconds: must be a finite number"},
        {{"--seconds", "-0.5"}, "--seconds: must be at least 0"},
        {{"--seconds", "3s"}, "--seconds: must be a number, not '3s'"},
        {{"--frames", "0"}, "--frames: must be at least 1"},
        {{"--frames", "2.5"}, "--frames: must be a whole number"},
        {{"--width", "63"}, "--width: must be at least 64"},
        {{"--height", "20000"}, "--height: must be at most 16384"},
        {{"--autopilot-show", "pause@-1"}, "--autopilot-show: the time after @ must be at least 0"},
        {{"--autopilot-show", "death@nan"}, "--autopilot-show: the time after @ must be a finite number"},
        {{"--autopilot-show", "settings"},
         "expected one of pause@SECONDS, death@SECONDS, settings@SECONDS, video@SECONDS, levelup@SECONDS, "
         "shop@SECONDS, quest@SECONDS, win@SECONDS"},
        {{"--autopilot-show", "store@3"},
         "expected one of pause@SECONDS, death@SECONDS, settings@SECONDS, video@SECONDS, levelup@SECONDS, "
         "shop@SECONDS, quest@SECONDS, win@SECONDS"},
    };
    for (const Case& c : cases) {
        const Parsed p = Parse(c.args);
        // All cases share the same checks, so the trace names the arguments that failed. It reads
        // two of them, so each case needs at least two.
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        EXPECT_FALSE(p.options);
        // Every refusal must end with exit code 2 as well as a message.
        EXPECT_EQ(p.exitCode, 2);
        EXPECT_NE(p.err.find(c.message), std::string::npos) << p.err;
    }
}

TEST(AppOptionsTest, AcceptsTheEdgesOfEachRange) {
    // The accepted side of the limits refused above: width 64 passes where 63 fails, and frames 1
    // where 0 fails. Height 16384 is the largest allowed.
    const Parsed p = Parse({"--seconds", "0", "--frames", "1", "--width", "64", "--height", "16384",
                            "--autopilot", "--autopilot-show", "settings@0"});
    // Stops the test here on a refusal, since the lines below read through the optional.
    ASSERT_TRUE(p.options) << p.err;
    EXPECT_EQ(p.options->seconds, 0.f);
    EXPECT_EQ(p.options->frames, 1);
    EXPECT_EQ(p.options->width, 64);
    EXPECT_EQ(p.options->height, 16384);
    EXPECT_EQ(p.options->autopilotShow, "settings@0");
    // Each show is parsed without --autopilot, so the option must be accepted by itself.
    for (const char* show : {"levelup@2.5", "shop@3", "race@1", "trail@2", "balloon@3", "night@4"})
        EXPECT_TRUE(Parse({"--autopilot-show", show}).options) << show;

    // With no --seconds given, the autopilot sets a run of 60 seconds; the explicit 0 in the first
    // call had to survive the same flag.
    const Parsed defaults = Parse({"--autopilot"});
    ASSERT_TRUE(defaults.options);
    EXPECT_EQ(defaults.options->seconds, 60.f) << "the scripted player plays a minute";
}

}  // namespace
