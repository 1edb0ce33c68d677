#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "EngineTest.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlayerPrefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class Platform : public ::testing::Test {
protected:
    Platform() {
        dir = fs::temp_directory_path() / ("engine-platform-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        Application::SetDataPath(dir.string());
        PlayerPrefs::Reload();
        Debug::SetQuiet(true);
    }
    ~Platform() override {
        Application::SetDataPath("");
        PlayerPrefs::Reload();
        Debug::ReopenFile();
        fs::remove_all(dir);
        Debug::SetQuiet(false);
    }
    fs::path dir;
};

TEST_F(Platform, SettingsSurviveARestart) {
    PlayerPrefs::SetInt("sndState", 1);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetString("name", "Лиса 🦊");
    PlayerPrefs::Reload();  // as if the game started again
    EXPECT_EQ(PlayerPrefs::GetInt("sndState"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Лиса 🦊");
    EXPECT_EQ(PlayerPrefs::GetInt("volume", 7), 7);  // a float key is not an int
    EXPECT_TRUE(PlayerPrefs::HasKey("name"));
    PlayerPrefs::DeleteKey("name");
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("sndState"));
}

TEST_F(Platform, CorruptSettingsFileGivesDefaultsAndOneLogLine) {
    for (const char* junk : {"{not json", "[1,2,3]", "\xff\xfe\x00garbage"}) {
        fs::create_directories(dir);
        std::ofstream(dir / "settings.json", std::ios::binary) << junk;
        PlayerPrefs::Reload();
        enginetest::LogCapture log;
        EXPECT_EQ(PlayerPrefs::GetInt("indQual", 2), 2);
        EXPECT_EQ(PlayerPrefs::GetInt("other", 3), 3);
        EXPECT_EQ(log.lines.size(), 1u) << junk;
        PlayerPrefs::SetInt("indQual", 1);  // the store works again after the bad file
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("indQual"), 1);
    }
}

TEST_F(Platform, DeeplyNestedSettingIsDroppedByNameAndTheRestKept) {
    // Deep enough to overflow the stack of any recursive writer or printer.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    for (const std::string& text : {R"({"indQual": 1, "junk": )" + deep + R"(, "name": "fox"})",
                                    R"({"indQual": 1, "junk": {"a": )" + deep + R"(}, "name": "fox"})"}) {
        fs::create_directories(dir);
        std::ofstream(dir / "settings.json", std::ios::binary) << text;
        PlayerPrefs::Reload();
        enginetest::LogCapture log;
        EXPECT_EQ(PlayerPrefs::GetInt("indQual"), 1);
        EXPECT_EQ(PlayerPrefs::GetString("name"), "fox");
        EXPECT_FALSE(PlayerPrefs::HasKey("junk"));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("'junk'"), std::string::npos) << log.lines[0];
        PlayerPrefs::SetInt("indQual", 2);  // writing back neither crashes nor keeps the damage
        std::string back;
        ASSERT_TRUE(ReadWholeFile((dir / "settings.json").string(), back));
        EXPECT_LT(back.size(), 200u);
    }
}

TEST_F(Platform, AtomicWriteKeepsTheOldFileWhenTheWriteFails) {
    fs::create_directories(dir);
    std::string path = (dir / "save.dat").string();
    ASSERT_TRUE(WriteFileAtomically(path, "old contents"));
    SetAtomicWriteFaultHook([](std::size_t) { return false; });
    std::string err;
    EXPECT_FALSE(WriteFileAtomically(path, std::string(100000, 'x'), &err));
    SetAtomicWriteFaultHook(nullptr);
    EXPECT_FALSE(err.empty());
    std::string back;
    ASSERT_TRUE(ReadWholeFile(path, back));
    EXPECT_EQ(back, "old contents");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(Platform, DataFolderIsCreatedAndHoldsTheLog) {
    std::string p = Application::persistentDataPath();
    EXPECT_EQ(p, dir.string());
    EXPECT_TRUE(fs::is_directory(dir));
    Debug::ReopenFile();
    Debug::Log("<b>hello</b> log");
    std::string text;
    ASSERT_TRUE(ReadWholeFile((dir / "log.txt").string(), text));
    EXPECT_NE(text.find("hello log"), std::string::npos);  // the text of the markup, not its tags
    EXPECT_EQ(text.find("<b>"), std::string::npos);
}

TEST_F(Platform, OpenUrlRefusesNonWebSchemes) {
    Application::SetOpenUrlEnabled(false);
    EXPECT_TRUE(Application::OpenURL("https://example.org/?q=a;b"));
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(Application::OpenURL("$(reboot)"));
}

TEST(WebAddress, OnlyWellFormedHttpAddressesPass) {
    for (const char* ok :
         {"https://example.org", "http://example.org/", "HTTPS://Example.org/a/b?x=1&y=%2F#top",
          "https://shop.example.org:8443/path;p?q=a+b", "https://example.org/~me/(1)"})
        EXPECT_TRUE(Application::IsWebAddress(ok)) << ok;
    const std::string longest = "https://example.org/" + std::string(3000, 'a');
    for (const std::string bad : {"",
                                  "example.org",
                                  "ftp://example.org",
                                  "file:///etc/passwd",
                                  "javascript:alert(1)",
                                  "mailto:a@example.org",
                                  "https://",
                                  "https:///path",
                                  "https://.example.org",
                                  "https://exa mple.org",
                                  "https://example.org/a b",
                                  "https://example.org/\n--x",
                                  "https://example.org/\r",
                                  "https://example.org/\x1b[2J",
                                  "https://example.org/\t",
                                  "https://example.org/%zz",
                                  "https://example.org/%4",
                                  "https://example.org:/",
                                  "https://example.org:123456/",
                                  "https://example.org\"quoted\"",
                                  "https://ex\xc3\xa9.org",
                                  "https://example.org/<script>",
                                  "https://user@example.org",
                                  "-https://example.org"})
        EXPECT_FALSE(Application::IsWebAddress(bad)) << bad;
    EXPECT_FALSE(Application::IsWebAddress(longest));
    EXPECT_FALSE(Application::IsWebAddress(std::string("https://example.org/\0x", 22)));
}

// Children of this process that have ended but were never waited for.
int Zombies() {
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "stat");
        std::string line;
        if (!in || !std::getline(in, line)) continue;
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 2));
        char state = 0;
        int ppid = 0;
        rest >> state >> ppid;
        if (state == 'Z' && ppid == ::getpid()) ++count;
    }
    return count;
}

TEST_F(Platform, OpenUrlLeavesNoZombieBehind) {
    Application::SetOpenUrlEnabled(true);
    Application::SetUrlOpener("true");  // ends at once, as xdg-open does once the browser runs
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Application::OpenURL("https://example.org/" + std::to_string(i)));
    int left = -1;
    for (int tries = 0; tries < 200 && left != 0; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        left = Zombies();
    }
    Application::SetUrlOpener("");
    Application::SetOpenUrlEnabled(false);
    EXPECT_EQ(left, 0);
}

}  // namespace
