// An ordered list of distinct element indices (selections, hidden sets) that answers "is i
// listed?" with one array read and removes from the middle in amortised O(1), so the views
// and box selection over a hundred thousand vertices stay linear and search nothing. The order
// of insertion is kept.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

class IndexList {
 public:
  // Appends i unless it is listed already; true when it was appended.
  bool add(int32_t i);
  // Removes i, keeping the order of the rest; true when it was listed.
  bool remove(int32_t i);
  bool contains(int32_t i) const {
    if (i >= 0 && static_cast<std::size_t>(i) < slots_.size()) return slots_[i] != 0;
    return !outliers_.empty() && outliers_.count(i) != 0;
  }
  void clear();
  int size() const { return static_cast<int>(order_.size() - holes_); }
  bool empty() const { return size() == 0; }

  // The indices in insertion order.
  const std::vector<int32_t>& items() const;
  int32_t at(int position) const { return items()[position]; }

  // After the elements were renumbered: index i becomes newIndex[i]. Entries whose new index
  // is negative (deleted) or that lie outside the table are dropped; the order is kept.
  void renumber(const std::vector<int32_t>& newIndex);

 private:
  static constexpr int32_t REMOVED = INT32_MIN;
  // Indices below this, or below eight times the count, live in the array; others (negative,
  // or one far-off index) in the map, so a stray index cannot make the array huge.
  static constexpr std::size_t ARRAY_FLOOR = 1 << 20;

  // The slot of i in `order_` plus one, 0 when i is not listed.
  std::size_t slotOf(int32_t i) const;
  void setSlot(int32_t i, std::size_t slot) const;
  void compact() const;

  // `order_` may hold REMOVED holes until the next read of items(); `slots_` and `outliers_`
  // give each listed index's place in `order_`, plus one.
  mutable std::vector<int32_t> order_;
  mutable std::vector<uint32_t> slots_;
  mutable std::unordered_map<int32_t, std::size_t> outliers_;
  mutable std::size_t holes_ = 0;
};
