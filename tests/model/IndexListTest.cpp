// Ordered index lists: order, membership and renumbering.
#include "model/IndexList.h"

#include <gtest/gtest.h>

using Items = std::vector<int32_t>;

TEST(IndexList, KeepsInsertionOrderWithoutDuplicates) {
  IndexList list;
  EXPECT_TRUE(list.add(5));
  EXPECT_FALSE(list.add(5));
  list.add(2);
  list.add(9);
  EXPECT_EQ((Items{5, 2, 9}), list.items());
  EXPECT_TRUE(list.remove(2));
  EXPECT_FALSE(list.remove(2));
  EXPECT_EQ((Items{5, 9}), list.items());
  EXPECT_FALSE(list.contains(2));
  list.add(2);  // listed again, now at the end
  EXPECT_EQ((Items{5, 9, 2}), list.items());
  EXPECT_EQ(9, list.at(1));
  EXPECT_EQ(3, list.size());
}

TEST(IndexList, ManyRemovalsKeepTheRestInOrder) {
  IndexList list;
  for (int i = 0; i < 1000; ++i) list.add(i);
  for (int i = 0; i < 1000; i += 3) list.remove(i);
  Items expected;
  for (int i = 0; i < 1000; ++i) {
    if (i % 3 != 0) expected.push_back(i);
  }
  EXPECT_EQ(expected, list.items());
  for (int i : expected) EXPECT_TRUE(list.contains(i));
  EXPECT_FALSE(list.contains(999));
  list.clear();
  EXPECT_TRUE(list.items().empty());
}

TEST(IndexList, RenumberingForARemovedElementKeepsNamingTheSameElements) {
  IndexList list;
  for (int i : {7, 3, 4, 1}) list.add(i);
  list.renumberForRemoval(3);
  EXPECT_EQ((Items{6, 3, 1}), list.items());
  EXPECT_TRUE(list.contains(6));
  EXPECT_FALSE(list.contains(7));
  list.renumberForRemoval(0);
  EXPECT_EQ((Items{5, 2, 0}), list.items());
}
