#pragma once
// A small boot fixture: the data folder's build list of six scenes, a boot
// scene whose loader goes on to the main menu, and the menu, level and boss
// scenes with the objects a test gives them (the inside of a JSON "objects"
// array each).
//
//   test_support::BootScenes scenes;
//   scenes.menuObjects = R"({"id": "loader", "components": [{"type": "levelloader"}]})";
//   scenes.AddTo(world);
//   world.BootFromData();

#include <string>

namespace eng::testing {
class World;
}

namespace test_support {

struct BootScenes {
  std::string menuObjects;
  std::string levelObjects = R"({"id": "l", "name": "LevelRoot"})";
  std::string bossObjects = R"({"id": "b", "name": "BossRoot"})";

  void AddTo(eng::testing::World& world) const;
};

}  // namespace test_support
