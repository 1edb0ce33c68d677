/*
 * Checks a generator that hands out an enum's values in a cycle, and the conversion between enum
 * values and their names. Both draw on the EnumTraits specializations below, which have to be
 * declared before the first use that needs them.
 */
#include "game/utils/EnumGenerator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
enum class Three { A, B, C };
enum class One { Only };
}  // namespace

template <>
struct Mossgrove::Utils::EnumTraits<Three> {
    static constexpr std::array values{Three::A, Three::B, Three::C};
    // Entry i names values[i], so the two arrays must keep the same length and order.
    static constexpr std::array<std::string_view, 3> names{"A", "B", "C"};
};
template <>
struct Mossgrove::Utils::EnumTraits<One> {
    static constexpr std::array values{One::Only};
    static constexpr std::array<std::string_view, 1> names{"Only"};
};

namespace {

using Mossgrove::Utils::EnumGenerator;

TEST(EnumGenerator, CyclesInDeclarationOrderStartingWithTheFirst) {
    EnumGenerator<Three> gen;
    std::vector<Three> got;
    // Five draws from three values pass the end once, so the last two are A and B again.
    for (int i = 0; i < 5; ++i) got.push_back(gen.GetNext());
    EXPECT_EQ(got, (std::vector{Three::A, Three::B, Three::C, Three::A, Three::B}));
}

TEST(EnumGenerator, ASingleValueEveryTime) {
    EnumGenerator<One> gen;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(gen.GetNext(), One::Only);
}

TEST(EnumGenerator, EnumeratesOncePassOverTheValues) {
    EnumGenerator<Three> gen;
    gen.GetNext();  // iterating does not depend on the cursor
    std::vector<Three> seen(gen.begin(), gen.end());
    EXPECT_EQ(seen, (std::vector{Three::A, Three::B, Three::C}));
    // The call before the loop took A; B comes next because copying the range left the cursor
    // alone.
    EXPECT_EQ(gen.GetNext(), Three::B);
}

TEST(EnumTraits, NamesRoundTripCaseSensitively) {
    EXPECT_EQ(Mossgrove::Utils::EnumName(Three::C), "C");
    EXPECT_EQ(Mossgrove::Utils::EnumParse<Three>("B"), Three::B);
    EXPECT_FALSE(Mossgrove::Utils::EnumParse<Three>("b").has_value());
}

}  // namespace
