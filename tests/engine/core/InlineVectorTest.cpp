#include "engine/core/InlineVector.h"

#include <gtest/gtest.h>

namespace {

// Growing past the inline room moves everything to the heap; copies and clearing keep it right.
TEST(InlineVector, KeepsItsValuesInsideAndBeyondItsRoom) {
    for (int count : {0, 1, 3, 4, 5, 9}) {
        engine::InlineVector<int, 4> v;
        for (int i = 0; i < count; ++i) v.push_back(i * 10);
        engine::InlineVector<int, 4> copy = v;
        v.push_back(-1);  // the copy is its own
        ASSERT_EQ(copy.size(), static_cast<std::size_t>(count)) << count;
        int expected = 0;
        for (int x : copy) EXPECT_EQ(x, expected++ * 10) << count;
        EXPECT_EQ(v[static_cast<std::size_t>(count)], -1);
        v.clear();
        EXPECT_TRUE(v.empty());
        v.push_back(7);
        EXPECT_EQ(v[0], 7);
    }
}

}  // namespace
