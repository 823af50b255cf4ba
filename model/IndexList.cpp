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

void IndexList::renumberForRemoval(int32_t removed) {
  remove(removed);
  compact();
  positions_.clear();
  for (std::size_t slot = 0; slot < order_.size(); ++slot) {
    if (order_[slot] > removed) --order_[slot];
    positions_.emplace(order_[slot], slot);
  }
}
