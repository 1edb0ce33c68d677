// mossgrove-save as a user runs it.
#include <gtest/gtest.h>

#include "engine/serialization/nrbf/TestFiles.h"

namespace nrbf_test {
namespace {

// Strips line ends at the very end only, so texts with and without a final newline compare equal.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

TEST(MossgroveSaveDump, PrintsAMonoWrittenSaveAsOneJsonLine) {
    // stderr is merged in, so a stray warning would spoil the comparison as well.
    const RunResult run = RunProgram({NRBF_TOOL, "dump", (FixturesDir() / "save.bin").string()}, true);
    ASSERT_EQ(run.status, 0) << run.output;
    // The first newline must also be the last character.
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line";
    EXPECT_EQ(Trimmed(run.output), Trimmed(ReadText(FixturesDir() / "save.json")));
}

TEST(MossgroveSaveDump, ExitsWithTwoAndOneLineOnABadFile) {
    const auto dir = TempDir("nrbf-tool");
    const auto garbage = dir / "garbage.dat";
    WriteBytes(garbage, {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'});
    auto save = ReadBytes(FixturesDir() / "save.bin");
    // Half a real save starts with a proper header, so it gets further into the reader than the
    // garbage, whose first byte is already wrong.
    save.resize(save.size() / 2);
    const auto truncated = dir / "truncated.dat";
    WriteBytes(truncated, save);
    // The third file is never created, so a failure to open must be reported in the same form as a
    // failure to read.
    for (const auto& file : {garbage, truncated, dir / "missing.dat"}) {
        SCOPED_TRACE(file.filename().string());
        const RunResult run = RunProgram({NRBF_TOOL, "dump", file.string()}, true);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.output.starts_with("mossgrove-save: " + file.string() + ": ")) << run.output;
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace nrbf_test
