// Ordered index lists: order, membership and renumbering.
#include <gtest/gtest.h>

#include "model/IndexList.h"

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

// The table that deleting one element of `count` gives: later indices move down by one.
std::vector<int32_t> removing(int32_t removed, int count) {
  std::vector<int32_t> newIndex(count);
  for (int32_t i = 0; i < count; ++i) newIndex[i] = i < removed ? i : (i == removed ? -1 : i - 1);
  return newIndex;
}

TEST(IndexList, RenumberingForARemovedElementKeepsNamingTheSameElements) {
  IndexList list;
  for (int i : {7, 3, 4, 1}) list.add(i);
  list.renumber(removing(3, 8));
  EXPECT_EQ((Items{6, 3, 1}), list.items());
  EXPECT_TRUE(list.contains(6));
  EXPECT_FALSE(list.contains(7));
  list.renumber(removing(0, 7));
  EXPECT_EQ((Items{5, 2, 0}), list.items());
}

TEST(IndexList, RenumberingDropsRemovedAndUnknownIndicesAndKeepsOrder) {
  // Old elements 0..5; 1 and 4 were deleted.
  const std::vector<int32_t> newIndex = {0, -1, 1, 2, -1, 3};
  IndexList list;
  for (int32_t i : {5, 1, 9, 2, 0, -3, 4}) list.add(i);
  list.renumber(newIndex);
  EXPECT_EQ((std::vector<int32_t>{3, 1, 0}), list.items());
  EXPECT_TRUE(list.contains(3));
  EXPECT_FALSE(list.contains(5));
}

// Indices far beyond the others are kept aside instead of in the array, and stay found when the
// array later grows over them.
TEST(IndexList, FarAndNegativeIndicesAreFoundAndKeepTheirPlace) {
  IndexList list;
  const Items far = {-7, 2000000000, 5000000, 3};
  for (int32_t i : far) list.add(i);
  for (int32_t i = 0; i < 700000; i += 1000) list.add(i + 1);
  for (int32_t i : far) EXPECT_TRUE(list.contains(i)) << i;
  EXPECT_FALSE(list.contains(5000001));
  EXPECT_FALSE(list.contains(-8));
  EXPECT_TRUE(list.remove(5000000));
  EXPECT_FALSE(list.contains(5000000));
  EXPECT_EQ((Items{-7, 2000000000, 3, 1, 1001}),
            Items(list.items().begin(), list.items().begin() + 5));
  list.clear();
  for (int32_t i : far) EXPECT_FALSE(list.contains(i));
  EXPECT_TRUE(list.add(2000000000));
  EXPECT_EQ(1, list.size());

  // Set aside while the list is short, then covered by the array once it is long.
  list.clear();
  list.add(3000000);
  for (int32_t i = 0; i < 400000; ++i) list.add(i);
  list.add(3000001);
  EXPECT_TRUE(list.contains(3000000));
  EXPECT_TRUE(list.remove(3000000));
  EXPECT_FALSE(list.contains(3000000));
  EXPECT_EQ(400001, list.size());
}
