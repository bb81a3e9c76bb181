#pragma once
// Reads of editor-set lists at an index computed at run time. A bad index
// (negative, past the end, or an empty slot) is logged with the list's name
// and the read gives none, so the caller skips its step.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"

class CheckedIndex {
 public:
  // The element at index, or nullptr after a warning.
  template <class T>
  static T* At(std::vector<T>& list, int index, std::string_view listName, eng::Object* context = nullptr) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
      Warn(listName, index, list.size(), context);
      return nullptr;
    }
    return &list[static_cast<std::size_t>(index)];
  }
  template <class T>
  static const T* At(const std::vector<T>& list, int index, std::string_view listName, eng::Object* context = nullptr) {
    return At(const_cast<std::vector<T>&>(list), index, listName, context);
  }
  // The referenced object at index (lists of Ref<T>), or nullptr after a
  // warning; an empty slot is logged too.
  template <class R>
  static auto* Get(const std::vector<R>& list, int index, std::string_view listName, eng::Object* context = nullptr) {
    const R* slot = At(list, index, listName, context);
    if (slot && !*slot) {
      eng::Debug::LogWarning(std::string(listName) + ": entry " + std::to_string(index) + " is empty", context);
      return static_cast<decltype(slot->get())>(nullptr);
    }
    return slot ? slot->get() : nullptr;
  }

 private:
  static void Warn(std::string_view listName, int index, std::size_t size, eng::Object* context) {
    eng::Debug::LogWarning(
        std::string(listName) + ": index " + std::to_string(index) + " is outside the list of " + std::to_string(size),
        context);
  }
};
