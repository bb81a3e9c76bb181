#pragma once
// What the data checker verifies of the base metagame's data: timer periods
// that are not above zero (an attack or a cooldown every frame), empty
// opponent names or flags, attack spawn ranges whose minimum lies above
// their maximum, and a negative attacker delay.

#include <string>
#include <vector>

namespace eng {
class Asset;
}

class BaseDataCheck {
 public:
  // Appends a problem line per fault of a loaded asset (`path` names it).
  static void CheckAsset(const eng::Asset& asset, const std::string& path, std::vector<std::string>& problems);
};
