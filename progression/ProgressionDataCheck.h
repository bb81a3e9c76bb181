#pragma once
// What the data checker verifies of the progression data: a catalogue whose
// card table or an item's price table is empty, and two save stores in one
// scene that would write the same file.

#include <string>
#include <vector>

namespace eng {
class Asset;
}

class ProgressionDataCheck {
 public:
  // Appends a problem line per fault of a loaded asset (`path` names it).
  static void CheckAsset(const eng::Asset& asset, const std::string& path, std::vector<std::string>& problems);
  // Appends a problem line per save file that two stores of the loaded scene
  // share (`scene` names it).
  static void CheckScene(const std::string& scene, std::vector<std::string>& problems);
};
