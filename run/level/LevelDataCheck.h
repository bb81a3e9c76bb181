#pragma once
// What the data checker verifies of the level records and the bomb-drop
// levels of the upgrade-stats mode: rows and gates that
// exist, gate values that cannot turn an increase into a decrease or divide
// by zero, and, in a level scene, that every record's indexes (background,
// drop row, gates per row) fit the scene's lists and templates.

#include <string>
#include <vector>

namespace eng {
class Asset;
}

class LevelDataCheck {
 public:
  // Appends a problem line per fault of a loaded level record.
  static void CheckAsset(const eng::Asset& asset, const std::string& path, std::vector<std::string>& problems);
  // Appends a problem line per record of the loaded scene's layout whose
  // indexes do not fit the scene.
  static void CheckScene(const std::string& scene, std::vector<std::string>& problems);
};
