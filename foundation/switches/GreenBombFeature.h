#pragma once
// Which of the first two bomb types comes first: the fire bomb or the green
// (gas) bomb, by the remote experiment "ex_green_bomb". Lists indexed by bomb
// type are authored in one order; their owners ask this class to swap the
// first two entries when the authored order does not match the experiment.
// Entries are recognised by their names, so any list of named entries works.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class GreenBombFeature {
 public:
  GreenBombFeature() = delete;

  enum class BombIdentity { Unknown = 0, Fire = 1, Green = 2 };

  // Whether the experiment value could be read (from the A/B value holder,
  // else from the remote configuration helper), and the value.
  static bool TryGetEnabled(bool& enabled);

  static BombIdentity IdentifyBomb(std::string_view name);
  // Lower-cased, only letters and digits kept.
  static std::string NormalizeBombKey(std::string_view name);

  // Puts the first two entries of `list` in the wanted order when they are a
  // fire bomb and a green bomb (by the names `nameSelector` gives); returns
  // whether it swapped. Absent list or selector, fewer than two entries,
  // unrecognised or twin identities: nothing changes.
  template <class List>
  static bool EnsureFirstTwoOrderByName(
      List* list, bool greenFirst, const std::function<std::string(const typename List::value_type&)>& nameSelector) {
    if (!list || list->size() < 2 || !nameSelector) return false;
    if (!NeedsSwap(IdentifyBomb(nameSelector((*list)[0])), IdentifyBomb(nameSelector((*list)[1])), greenFirst))
      return false;
    using std::swap;
    swap((*list)[0], (*list)[1]);
    return true;
  }

  // Swaps the first two elements of an array of two or more; nothing otherwise.
  template <class T>
  static void SwapFirstTwo(std::vector<T>* array) {
    if (!array || array->size() < 2) return;
    using std::swap;
    swap((*array)[0], (*array)[1]);
  }

  // For a list authored green bomb first and not reordered: with the fire
  // bomb first wanted, indexes 0 and 1 trade places; others stay.
  static int ResolveFirstTwoIndexForGreenFirstDefault(int index, bool greenFirst);

 private:
  // True when (first, second) is a fire/green pair in the wrong order.
  static bool NeedsSwap(BombIdentity first, BombIdentity second, bool greenFirst);
};
