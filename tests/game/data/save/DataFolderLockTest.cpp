// The running game's lock on its data folder: taken and given back, and a lock left by a game
// that is gone (killed, crashed, its process id handed to another program) holds nothing.
#include "game/data/save/DataFolderLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using Mossgrove::Data::Save::DataFolderLock;

std::string OwnName() {
    std::ifstream in("/proc/self/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

// The id of a process that has come and gone.
long DeadPid() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return static_cast<long>(child);
}

TEST(DataFolderLock, HeldWhileTakenAndGoneWhenGivenBack) {
    enginetest::TempDir folder{"mossgrove-lock"};
    const std::string dir = folder.path.string();
    EXPECT_FALSE(DataFolderLock::Holder(dir));
    {
        DataFolderLock lock;
        std::string why;
        ASSERT_TRUE(lock.Acquire(dir, &why)) << why;
        EXPECT_TRUE(fs::exists(DataFolderLock::PathIn(dir)));
        EXPECT_EQ(DataFolderLock::Holder(dir), static_cast<long>(getpid()));
    }
    EXPECT_FALSE(fs::exists(DataFolderLock::PathIn(dir)));
    EXPECT_FALSE(DataFolderLock::Holder(dir));
}

TEST(DataFolderLock, AStaleOrForeignLockHoldsNothingAndIsTakenOver) {
    enginetest::TempDir folder{"mossgrove-lock"};
    const std::string dir = folder.path.string();
    struct Case {
        const char* what;
        std::string contents;
    };
    const Case cases[] = {
        {"its game is gone", std::to_string(DeadPid()) + " " + OwnName() + "\n"},
        {"its id now names another program", std::to_string(getpid()) + " not-the-game\n"},
        {"not a lock", "locked\n"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(DataFolderLock::PathIn(dir)) << c.contents;
        EXPECT_FALSE(DataFolderLock::Holder(dir));
        DataFolderLock lock;
        std::string why;
        EXPECT_TRUE(lock.Acquire(dir, &why)) << why;
        EXPECT_EQ(DataFolderLock::Holder(dir), static_cast<long>(getpid()));
    }
}

TEST(DataFolderLock, ALockOfARunningProgramIsNotTakenNorRemoved) {
    enginetest::TempDir folder{"mossgrove-lock"};
    const std::string dir = folder.path.string();
    // The parent of this test: running, and its own name in the lock.
    const long parent = static_cast<long>(getppid());
    std::string name;
    std::getline(std::ifstream("/proc/" + std::to_string(parent) + "/comm"), name);
    std::ofstream(DataFolderLock::PathIn(dir)) << parent << " " << name << "\n";
    ASSERT_EQ(DataFolderLock::Holder(dir), parent);
    DataFolderLock lock;
    std::string why;
    EXPECT_FALSE(lock.Acquire(dir, &why));
    EXPECT_NE(why.find(std::to_string(parent)), std::string::npos) << why;
    lock.Release();
    EXPECT_EQ(DataFolderLock::Holder(dir), parent) << "another's lock stays";
}

}  // namespace
