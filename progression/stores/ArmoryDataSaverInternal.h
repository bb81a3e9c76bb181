#pragma once
// Helpers the ArmoryDataSaver source files share; included by those files only.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "foundation/remoteconfig/ABmanager.h"

namespace armory_data_saver {

// Lists grow on a read or write past their end (premium planes added after a
// file was made); an index this large is a fault of the caller, not an item.
constexpr int kMaxGrowIndex = 10000;

inline const ABmanager* AB() { return ABmanager::Instance.get(); }

inline bool EquipLockLevels() {
  const ABmanager* ab = AB();
  return ab && ab->EquipLockLevelsEnabled();
}

inline int EcoSet() {
  const ABmanager* ab = AB();
  return ab ? ab->EcoSet() : 2;
}

template <class T>
bool Fit(std::vector<T>& list, int size, T fill) {
  if (size <= static_cast<int>(list.size())) return false;
  list.resize(static_cast<std::size_t>(size), fill);
  return true;
}

template <class T>
bool InRange(const std::vector<T>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size());
}

// Grows the list so that index i exists; false for an index that cannot be an
// item.
template <class T>
bool Reach(std::vector<T>& list, int i, T fill) {
  if (i < 0 || i > kMaxGrowIndex) return false;
  Fit(list, i + 1, fill);
  return true;
}

}  // namespace armory_data_saver
