// A save that fails reaches the player: a banner with the reason, once per cause.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/data/save/SaveFixture.h"
#include "game/flow/SaveAlert.h"

namespace {

using namespace Mossgrove;

class SaveAlertTest : public savetest::SaveTest {
protected:
    // The failure record is static and outlives a test, so it is reset here and again in the
    // destructor. The alert is built after Boot and gets one frame before a test looks at it.
    SaveAlertTest() {
        Data::SaveData::ResetFailures();
        Boot();
        alert.Reset(Game::SaveAlert::Build());
        Step();
    }
    ~SaveAlertTest() override { Data::SaveData::ResetFailures(); }
    std::string shown() { return alert->showing() ? alert->text->text : std::string(); }

    engine::Ref<Game::SaveAlert> alert;
};

TEST_F(SaveAlertTest, AFailedSaveIsShownOncePerCauseAndCountedButNeverLoggedAsSaved) {
    EXPECT_FALSE(alert->showing());
    // A directory under the temporary file's name makes opening that file for writing fail.
    savetest::fs::create_directories(dir / "tovel.dat.tmp");  // the write cannot even start
    enginetest::LogCapture log;
    EXPECT_FALSE(save().Save());
    EXPECT_FALSE(log.Contains("File saved at"));
    EXPECT_EQ(shown(), "Progress could not be saved: cannot create " + (dir / "tovel.dat.tmp").string() +
                           ": Is a directory");
    EXPECT_EQ(Data::SaveData::FailureCount(), 1);

    // Counts 60 frames to the second, plus one to get past the end of the display time.
    StepFrames(static_cast<int>(Game::SaveAlert::SHOW_SECONDS * 60.f) + 1);
    EXPECT_FALSE(alert->showing());
    EXPECT_FALSE(save().Save());  // the same cause again: counted, not shown again
    EXPECT_FALSE(alert->showing());
    EXPECT_EQ(Data::SaveData::FailureCount(), 2);

    savetest::fs::remove(dir / "tovel.dat.tmp");
    savetest::fs::remove_all(dir);
    savetest::fs::create_directories(dir);
    // Now the temporary name is free but a directory holds the final name, so the write gets
    // further and the rename fails: a different reason, hence a new banner.
    savetest::fs::create_directories(dir / "tovel.dat");  // a new cause: shown
    EXPECT_FALSE(save().Save());
    EXPECT_NE(shown().find("rename to " + (dir / "tovel.dat").string()), std::string::npos) << shown();

    savetest::fs::remove_all(dir / "tovel.dat");
    // Emptied so that the comparison below proves the success line is the only one logged by this
    // save.
    log.lines.clear();
    EXPECT_TRUE(save().Save());
    EXPECT_EQ(log.lines, std::vector<std::string>{"<b>File saved at: </b>" + (dir / "tovel.dat").string()});
    EXPECT_EQ(Data::SaveData::FailureCount(), 3) << "a later success does not undo a lost save";
}

}  // namespace
