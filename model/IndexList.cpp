// Ordered index lists with constant-time membership.
#include "model/IndexList.h"

std::size_t IndexList::slotOf(int32_t i) const {
  if (i >= 0 && static_cast<std::size_t>(i) < slots_.size()) return slots_[i];
  auto found = outliers_.find(i);
  return found == outliers_.end() ? 0 : found->second;
}

void IndexList::setSlot(int32_t i, std::size_t slot) const {
  if (i >= 0 && static_cast<std::size_t>(i) < slots_.size()) {
    slots_[i] = static_cast<uint32_t>(slot);
    return;
  }
  const std::size_t wanted = static_cast<std::size_t>(i) + 1;
  if (i >= 0 && (wanted <= ARRAY_FLOOR || wanted <= 8 * (order_.size() + 1))) {
    // Doubling keeps growth amortised O(1) when indices are added in rising order.
    std::size_t grown = slots_.size() * 2;
    slots_.resize(grown > wanted ? grown : wanted, 0);
    slots_[i] = static_cast<uint32_t>(slot);
    // Indices kept in the map that the array now covers move into it.
    for (auto outlier = outliers_.begin(); outlier != outliers_.end();) {
      if (outlier->first >= 0 && static_cast<std::size_t>(outlier->first) < slots_.size()) {
        slots_[outlier->first] = static_cast<uint32_t>(outlier->second);
        outlier = outliers_.erase(outlier);
      } else {
        ++outlier;
      }
    }
    return;
  }
  if (slot == 0) {
    outliers_.erase(i);
  } else {
    outliers_[i] = slot;
  }
}

bool IndexList::add(int32_t i) {
  if (i == REMOVED || slotOf(i) != 0) return false;
  order_.push_back(i);
  setSlot(i, order_.size());
  return true;
}

bool IndexList::remove(int32_t i) {
  std::size_t slot = slotOf(i);
  if (slot == 0) return false;
  order_[slot - 1] = REMOVED;
  setSlot(i, 0);
  ++holes_;
  // Compacting once the holes outnumber the entries keeps removal amortised O(1).
  if (holes_ > order_.size() - holes_) compact();
  return true;
}

void IndexList::clear() {
  // Only the slots in use are reset, so clearing costs what the list holds.
  for (int32_t i : order_) {
    if (i >= 0 && static_cast<std::size_t>(i) < slots_.size()) slots_[i] = 0;
  }
  order_.clear();
  outliers_.clear();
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
    order_[kept++] = i;
    setSlot(i, kept);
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
