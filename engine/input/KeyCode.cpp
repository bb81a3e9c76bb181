/*
 * Converts between key codes and their names through one table indexed by the enum's value, so
 * both directions agree.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace eng {

namespace {
// Must list the names in the enum's order: A is 1, Alpha0 is 27. A key added to the enum needs its
// name at the same place, or later keys get wrong names.
constexpr std::array<std::string_view, static_cast<int>(KeyCode::Count)> kNames = {
    "None",       "A",           "B",
    "C",          "D",           "E",
    "F",          "G",           "H",
    "I",          "J",           "K",
    "L",          "M",           "N",
    "O",          "P",           "Q",
    "R",          "S",           "T",
    "U",          "V",           "W",
    "X",          "Y",           "Z",
    "Alpha0",     "Alpha1",      "Alpha2",
    "Alpha3",     "Alpha4",      "Alpha5",
    "Alpha6",     "Alpha7",      "Alpha8",
    "Alpha9",     "Space",       "Return",
    "Escape",     "Backspace",   "Tab",
    "Delete",     "UpArrow",     "DownArrow",
    "LeftArrow",  "RightArrow",  "LeftShift",
    "RightShift", "LeftControl", "RightControl",
    "LeftAlt",    "RightAlt",    "F1",
    "F2",         "F3",          "F4",
    "F5",         "F6",          "F7",
    "F8",         "F9",          "F10",
    "F11",        "F12"};
}  // namespace

std::string_view KeyCodeName(KeyCode k) {
  int i = static_cast<int>(k);
  // Count and values outside the enum give an empty view.
  return i >= 0 && i < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(i)] : std::string_view();
}

// The match is exact, including case: "Space" is found, "space" is not. "None" returns
// KeyCode::None, not an empty optional.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<KeyCode>(i);
  return std::nullopt;
}

}  // namespace eng
