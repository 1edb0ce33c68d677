/*
 * Checks a list that raises Added after Add and Removed after Remove, and stays silent for its
 * other changes. Counted hangs a counter on each event, so a test can set the counts against the
 * contents.
 */
#include "game/utils/ObservableList.h"

#include <gtest/gtest.h>

#include <vector>

using Mossgrove::Utils::ObservableList;

namespace {

struct Counted {
    ObservableList<int> list;
    int added = 0, removed = 0;
    // The handlers capture this, so a Counted has to stay where it was built.
    Counted() {
        list.Added.Add([this] { ++added; });
        list.Removed.Add([this] { ++removed; });
    }
};

TEST(ObservableList, AddAndRemoveRaiseAfterTheChange) {
    Counted c;
    int countSeen = -1;
    c.list.Added.Add([&] { countSeen = c.list.Count(); });
    c.list.Add(4);
    EXPECT_EQ(c.added, 1);
    EXPECT_EQ(countSeen, 1);
    c.list.Add(4);
    EXPECT_TRUE(c.list.Remove(4));  // the first occurrence only
    EXPECT_EQ(c.list.Count(), 1);
    EXPECT_EQ(c.removed, 1);
}

TEST(ObservableList, RemovingAMissingItemStillRaisesRemoved) {
    Counted c;
    c.list.AddRange(std::vector{1, 2});
    EXPECT_FALSE(c.list.Remove(9));
    EXPECT_EQ(c.removed, 1);
    EXPECT_EQ(c.list.items(), (std::vector{1, 2}));
}

TEST(ObservableList, EveryOtherOperationIsSilent) {
    Counted c;
    c.list.AddRange(std::vector{1, 2, 3});  // how a loaded save fills a fresh list
    c.list.Insert(0, 0);
    c.list.RemoveAt(1);
    c.list[0] = 7;
    // Insert gives 0, 1, 2, 3; RemoveAt(1) leaves 0, 2, 3; the assignment turns the leading 0 into
    // 7.
    EXPECT_EQ(c.list.items(), (std::vector{7, 2, 3}));
    EXPECT_EQ(c.list.IndexOf(3), 2);
    EXPECT_TRUE(c.list.Contains(2));
    c.list.Clear();
    EXPECT_EQ(c.added, 0);
    EXPECT_EQ(c.removed, 0);
}

}  // namespace
