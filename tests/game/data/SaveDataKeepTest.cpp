// A save file the game refuses is kept aside before anything can be written over it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/AtomicFile.h"
#include "game/data/save/SaveFixture.h"

namespace {

using savetest::SaveTest;
using savetest::fs::path;

std::vector<path> Kept(const path& dir) {
    std::vector<path> kept;
    for (const auto& e : savetest::fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("tovel.dat.damaged-")) kept.push_back(e.path());
    std::sort(kept.begin(), kept.end());
    return kept;
}

std::string Read(const path& p) {
    std::string s;
    EXPECT_TRUE(engine::ReadWholeFile(p.string(), s)) << p;
    return s;
}

TEST_F(SaveTest, ARefusedSaveSurvivesTheNextSavesUnderItsOwnName) {
    Boot();
    ASSERT_TRUE(save().Save());
    const std::string good = Read(savePath());
    // Eight bytes short, then garbage with a terminal escape in it: two refusals, two copies.
    const std::string damaged[] = {good.substr(0, good.size() - 8), "\x1b[2Jnot a save"};
    for (const std::string& bytes : damaged) {
        ASSERT_TRUE(engine::WriteFileAtomically(savePath().string(), bytes));
        enginetest::LogCapture log;
        save().Load();
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("Refused the save file " + savePath().string()), std::string::npos);
        ASSERT_TRUE(save().Save());  // the fresh save goes where the damaged one was
        ASSERT_TRUE(save().Save());
    }
    const auto kept = Kept(dir);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(Read(kept[0]), damaged[0]);
    EXPECT_EQ(Read(kept[1]), damaged[1]);
    // Both refusals may fall in one second of the clock: the second copy then takes a number.
    if (kept[1].string().starts_with(kept[0].string())) {
        EXPECT_EQ(kept[1].string(), kept[0].string() + "-2");
    }
    EXPECT_EQ(Read(savePath()), good);
}

}  // namespace
