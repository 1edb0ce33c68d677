/*
 * Checks the engine's file-backed services: saved settings, atomic file writes, the data folder
 * with its log, and the filter on addresses to open. Each test gets its own temporary data folder
 * from the fixture, and Reload makes the settings store forget its memory so that the next read
 * comes from disk. The data path, settings, log and write hook are shared by the whole process, so
 * the tests put back what they change.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
        // The process id and test name keep parallel runs out of each other's folder. Leftovers
        // are deleted before the path is set, and Reload comes after it, so settings from an
        // earlier folder can't leak in.
        dir = fs::temp_directory_path() / ("engine-platform-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        Application::SetDataPath(dir.string());
        PlayerPrefs::Reload();
        Debug::SetQuiet(true);
    }
    // The order matters: path, settings and log move away from the folder first, and only then is
    // it deleted.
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
    // A stored value of another type counts as missing, so the caller's fallback 7 comes back and
    // not 0.25 cut down to 0.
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
    // Broken JSON, valid JSON that isn't an object, and bytes that aren't text must end the same
    // way.
    for (const char* junk : {"{not json", "[1,2,3]", "\xff\xfe\x00garbage"}) {
        fs::create_directories(dir);
        std::ofstream(dir / "settings.json", std::ios::binary) << junk;
        PlayerPrefs::Reload();
        // The capture starts after Reload and still expects the line, so the file is parsed at the
        // first GetInt. The second GetInt must not complain again.
        enginetest::LogCapture log;
        EXPECT_EQ(PlayerPrefs::GetInt("indQual", 2), 2);
        EXPECT_EQ(PlayerPrefs::GetInt("other", 3), 3);
        EXPECT_EQ(log.lines.size(), 1u) << junk;
        PlayerPrefs::SetInt("indQual", 1);  // the store works again after the bad file
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("indQual"), 1);
    }
}

TEST_F(Platform, AtomicWriteKeepsTheOldFileWhenTheWriteFails) {
    fs::create_directories(dir);
    std::string path = (dir / "save.dat").string();
    ASSERT_TRUE(WriteFileAtomically(path, "old contents"));
    // A hook returning false makes the write fail. It stays installed until replaced, so it is
    // cleared before the checks.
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
    // The fixture deleted this folder, so finding it here means the engine made it.
    EXPECT_TRUE(fs::is_directory(dir));
    // Moves the log into this test's folder before anything is written.
    Debug::ReopenFile();
    Debug::Log("<b>hello</b> log");
    std::string text;
    ASSERT_TRUE(ReadWholeFile((dir / "log.txt").string(), text));
    EXPECT_NE(text.find("hello log"), std::string::npos);  // the text of the markup, not its tags
    EXPECT_EQ(text.find("<b>"), std::string::npos);
}

TEST_F(Platform, OpenUrlRefusesNonWebSchemes) {
    // OpenURL still returns its verdict on the address while opening is switched off, so a refusal
    // can be told from an acceptance.
    Application::SetOpenUrlEnabled(false);
    EXPECT_TRUE(Application::OpenURL("https://example.org/?q=a;b"));
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(Application::OpenURL("$(reboot)"));
}

}  // namespace
