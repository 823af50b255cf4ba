// Ordered index lists with constant-time membership.
#include "model/IndexList.h"

bool IndexList::add(int32_t i) {
  if (i == REMOVED || !positions_.emplace(i, order_.size()).second) return false;
  order_.push_back(i);
  return true;
}

bool IndexList::remove(int32_t i) {
  auto found = positions_.find(i);
  if (found == positions_.end()) return false;
  order_[found->second] = REMOVED;
  positions_.erase(found);
  ++holes_;
  // Compacting once the holes outnumber the entries keeps removal amortised O(1).
  if (holes_ > positions_.size()) compact();
  return true;
}

void IndexList::clear() {
  order_.clear();
  positions_.clear();
  holes_ = 0;
}

const std::vector<int32_t>& IndexList::items() const {
  if (holes_ != 0) compact();
  return order_;
}

void IndexList::compact() const {
  std::size_t kept = 0;
  for (int32_t i : order_) {
    if (i == REMOVED) continue;
    positions_[i] = kept;
    order_[kept++] = i;
  }
  order_.resize(kept);
  holes_ = 0;
}

void IndexList::renumber(const std::vector<int32_t>& newIndex) {
  if (empty()) return;
  const std::vector<int32_t> old = items();
  clear();
  for (int32_t i : old) {
    if (i < 0 || i >= static_cast<int32_t>(newIndex.size()) || newIndex[i] < 0) continue;
    add(newIndex[i]);
  }
}
