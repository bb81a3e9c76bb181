/*
 * Writes the build list and four scene files into the world's data; Base and Attack are listed but
 * get no file here.
 */
#include "tests/support/BootScenes.h"

#include "engine/testing/World.h"

namespace test_support {

void BootScenes::AddTo(eng::testing::World& world) const {
  world.AddFile("build.json", R"(["scenes/Boot.scene.json", "scenes/Level.scene.json", "scenes/Boss.scene.json",
                                 "scenes/Base.scene.json", "scenes/Attack.scene.json", "scenes/MainMenu.scene.json"])");
  world.AddFile("scenes/Boot.scene.json", R"({"objects": [{"id": "boot", "components": [{"type": "LoadScene"}]}]})");
  // The text goes in unchecked, so several objects need commas between them; an empty string gives
  // an empty scene.
  world.AddFile("scenes/MainMenu.scene.json", R"({"objects": [)" + menuObjects + "]}");
  world.AddFile("scenes/Level.scene.json", R"({"objects": [)" + levelObjects + "]}");
  world.AddFile("scenes/Boss.scene.json", R"({"objects": [)" + bossObjects + "]}");
}

}  // namespace test_support
