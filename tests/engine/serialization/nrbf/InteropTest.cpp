// Mono's BinaryFormatter is the reference: for every case our reader reads its file, our
// writer produces the same bytes from the same graph, and Mono reads our file back.
#include <gtest/gtest.h>

#include "engine/serialization/nrbf/InteropCases.h"
#include "engine/serialization/nrbf/TestFiles.h"

namespace nrbf_test {
namespace {

using namespace engine::nrbf;

// Loads what Mono made for the current case: the raw file, and a JSON view of its values to
// compare with what a reader finds.
class Interop : public ::testing::TestWithParam<InteropCase> {
protected:
    void SetUp() override {
        const std::string missing = PeerUnavailable();
        // A missing Mono fails the test instead of skipping it, and FAIL returns before the files
        // are read.
        if (!missing.empty()) FAIL() << "MS-NRBF interop needs Mono: " << missing;
        monoBytes_ = ReadBytes(MonoCasesDir() / (GetParam().name + ".bin"));
        // ordered_json keeps members in file order, so comparing the dumps checks their order as
        // well as their values.
        monoView_ = nlohmann::ordered_json::parse(ReadText(MonoCasesDir() / (GetParam().name + ".json")));
    }

    std::vector<std::uint8_t> monoBytes_;
    nlohmann::ordered_json monoView_;
};

TEST_P(Interop, ReaderReadsEveryValueMonoWrote) {
    EXPECT_EQ(ToJson(Read(monoBytes_)).dump(), monoView_.dump());
}

TEST_P(Interop, WriterMatchesMonoByteForByte) {
    const auto ours = Write(GetParam().build());
    // Comparing inside EXPECT_TRUE keeps a failure down to the described difference instead of a
    // print of both byte vectors.
    EXPECT_TRUE(ours == monoBytes_) << DescribeDifference(monoBytes_, ours);
}

TEST_P(Interop, RewritingWhatWasReadGivesTheSameBytes) {
    // No builder takes part here, so anything the reader loses or reorders shows up as changed
    // bytes.
    const auto again = Write(Read(monoBytes_));
    EXPECT_TRUE(again == monoBytes_) << DescribeDifference(monoBytes_, again);
}

TEST_P(Interop, MonoReadsOurFileBack) {
    const auto dir = TempDir("nrbf-" + GetParam().name);
    const auto file = dir / "ours.bin";
    WriteBytes(file, Write(GetParam().build()));
    const RunResult read = RunProgram({MonoPath(), PeerPath(), "read", file.string()});
    // Removed before the checks, because a failing ASSERT returns at once and would leave the
    // directory behind.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(read.status, 0) << read.output;
    // Checked apart from the exit status, and before parsing, which would throw on text that is
    // not JSON.
    ASSERT_FALSE(read.output.starts_with("ERROR")) << read.output;
    EXPECT_EQ(nlohmann::ordered_json::parse(read.output).dump(), monoView_.dump());
}

INSTANTIATE_TEST_SUITE_P(Cases, Interop, ::testing::ValuesIn(InteropCases()),
                         [](const auto& info) { return info.param.name; });

// The committed fixtures (fuzzing seeds, tool tests, benchmark) must stay what Mono writes.
TEST(InteropFixtures, MatchWhatMonoWritesNow) {
    const std::string missing = PeerUnavailable();
    if (!missing.empty()) FAIL() << "MS-NRBF interop needs Mono: " << missing;
    for (const auto& entry : std::filesystem::directory_iterator(FixturesDir())) {
        // Only .bin files are compared, and those starting with bad_ are left out.
        if (entry.path().extension() != ".bin" || entry.path().stem().string().starts_with("bad_")) continue;
        SCOPED_TRACE(entry.path().filename().string());
        const auto mono = MonoCasesDir() / entry.path().filename();
        ASSERT_TRUE(std::filesystem::exists(mono)) << "no Mono case of that name";
        const auto expected = ReadBytes(mono);
        const auto fixture = ReadBytes(entry.path());
        EXPECT_TRUE(fixture == expected) << DescribeDifference(expected, fixture);
    }
}

}  // namespace
}  // namespace nrbf_test
