// What a log line prints: the text of rich-text markup and nothing a terminal would act on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace {

using engine::Debug;

TEST(LogTest, PrintsTheTextOfMarkupAndEscapesWhatATerminalWouldActOn) {
    // Known tags vanish and unknown ones stay, but a tag must also have the right form: color
    // without a value stays while its closing tag goes, and a closing tag with a value stays.
    // Control characters other than newline and tab, and bytes that are not valid UTF-8, are
    // printed one by one as \xhh. The NUL case gives its length because the text would otherwise
    // end at the NUL.
    struct Case {
        std::string given, printed;
    } cases[] = {
        {"<b>File saved at: </b>/data/tovel.dat", "File saved at: /data/tovel.dat"},
        {"<color=#ff0000>low</color> <i>x</i> <size=20>y</size>", "low x y"},
        {"a <unknown> tag and 3 < 4 > 2 stay", "a <unknown> tag and 3 < 4 > 2 stay"},
        {"<color>has no value</color>", "<color>has no value"},
        {"</b=1> stays", "</b=1> stays"},
        {"name \x1b[2J\x1b]0;owned\x07 end", "name \\x1b[2J\\x1b]0;owned\\x07 end"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"two\nlines\tand a tab", "two\nlines\tand a tab"},
        {"Füchsin 🦊 ok", "Füchsin 🦊 ok"},
        {"broken \xC3 utf-8 \xFF\xFE", "broken \\xc3 utf-8 \\xff\\xfe"},
        {"overlong \xC0\xAF and C1 \xC2\x9B", "overlong \\xc0\\xaf and C1 \\xc2\\x9b"},
        {"surrogate \xED\xA0\x80", "surrogate \\xed\\xa0\\x80"},
        {"cut at the end \xE2\x82", "cut at the end \\xe2\\x82"},
    };
    for (const Case& c : cases) EXPECT_EQ(Debug::Printable(c.given), c.printed) << c.printed;
}

TEST(LogTest, TheLogFileGetsThePrintedLineAndListenersTheLineAsGiven) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("mossgrove-log-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // The path has to be set before ReopenFile, so that the log file opens in the temporary
    // directory.
    engine::Application::SetDataPath(dir.string());
    Debug::ReopenFile();
    Debug::SetQuiet(true);
    std::string heard;
    const int id = Debug::AddListener([&](engine::LogLevel, const std::string& m) { heard = m; });
    Debug::LogError("<b>Refused</b> \x1b[31mred");
    // The listener writes to a local variable, so it must be gone before this test returns.
    Debug::RemoveListener(id);
    Debug::SetQuiet(false);
    Debug::ReopenFile();
    engine::Application::SetDataPath("");

    std::ifstream in(dir / "log.txt");
    std::stringstream text;
    text << in.rdbuf();
    // Comparing the whole file also proves that nothing but this one line was written to it.
    EXPECT_EQ(text.str(), "error: Refused \\x1b[31mred\n");
    EXPECT_EQ(heard, "<b>Refused</b> \x1b[31mred");
    std::filesystem::remove_all(dir);
}

}  // namespace
