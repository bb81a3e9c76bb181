#pragma once
// Plays one of data/'s example input scripts inside a test world of the
// project's own data, frame by frame as the headless runner does, so that a
// test can look at the game's state (objects, sounds, haptics) while a player
// goes through the run the script describes.
//
//   test_support::ScriptedWorld run("bossdeath.input.txt", "bossdeath.remote.json");
//   ASSERT_TRUE(run.Boot());
//   run.PlayUntil(20, [&] { ... each frame ... });

#include <functional>
#include <memory>
#include <string>

#include "engine/testing/World.h"

namespace test_support {

class ScriptedWorld {
 public:
  // `script` is a file name under data/; it must parse. `remote`, when
  // given, names a JSON object of remote values under data/ (as the
  // runner's --remote reads it).
  explicit ScriptedWorld(const std::string& script, const std::string& remote = "");
  ~ScriptedWorld();

  eng::testing::World& world() { return *world_; }
  // Boots the shipped build list (true when it loaded).
  bool Boot();
  // Steps frames of 1/60 s, feeding the script's due events first, until
  // `seconds` of the run have passed; `eachFrame` runs after every frame.
  void PlayUntil(double seconds, const std::function<void()>& eachFrame = {});
  double now() const { return frame_ / 60.0; }

 private:
  struct Player;
  std::unique_ptr<eng::testing::World> world_;
  std::unique_ptr<Player> player_;
  long long frame_ = 0;
};

}  // namespace test_support
