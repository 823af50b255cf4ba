// An ordered list of distinct element indices (selections, hidden sets) that answers "is i
// listed?" in O(1) and removes from the middle in amortised O(1), so box selection over a
// hundred thousand vertices stays linear. The order of insertion is kept.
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
  bool contains(int32_t i) const { return positions_.count(i) != 0; }
  void clear();
  int size() const { return static_cast<int>(positions_.size()); }
  bool empty() const { return positions_.empty(); }

  // The indices in insertion order.
  const std::vector<int32_t>& items() const;
  int32_t at(int position) const { return items()[position]; }

  // After the elements were renumbered: index i becomes newIndex[i]. Entries whose new index
  // is negative (deleted) or that lie outside the table are dropped; the order is kept.
  void renumber(const std::vector<int32_t>& newIndex);

 private:
  static constexpr int32_t REMOVED = INT32_MIN;
  void compact() const;

  // `order_` may hold REMOVED holes until the next read of items(); `positions_` maps each
  // listed index to its slot in `order_`.
  mutable std::vector<int32_t> order_;
  mutable std::unordered_map<int32_t, std::size_t> positions_;
  mutable std::size_t holes_ = 0;
};
