/*
 * Reads an input script, and optionally a set of remote values, from the source tree's data folder
 * and replays the script against a test world one frame at a time. The constructor does the
 * parsing and wires the script player to the world; Boot then loads the game, and PlayUntil
 * alternates script input with single frames. Remote values go into the fake SDK before Boot, so
 * they are in place when the game starts.
 */
#include "tests/support/ScriptedWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "app/InputScript.h"
#include "engine/device/native/FakeSdk.h"
#include "engine/device/native/RemoteValuesFile.h"
#include "engine/ui/events/UiPointer.h"
#include "tests/support/ProjectData.h"

namespace test_support {

struct ScriptedWorld::Player {
  bombrun::InputScriptPlayer script;
};

namespace {

std::string ReadData(const std::string& name) {
  std::ifstream in(std::string(BOMBRUN_SOURCE_DIR) + "/data/" + name);
  EXPECT_TRUE(in.good()) << "cannot read data/" << name;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ScriptedWorld::ScriptedWorld(const std::string& script, const std::string& remote)
    : world_(std::make_unique<eng::testing::World>(ProjectDataConfig())) {
  if (!remote.empty()) {
    std::map<std::string, std::string> values;
    std::string error;
    EXPECT_TRUE(eng::native::RemoteValuesFile::Parse(ReadData(remote), values, error)) << remote << ": " << error;
    for (auto& [key, value] : values) world_->sdk().remoteValues[key] = value;
  }
  std::vector<bombrun::InputEvent> events;
  std::string error;
  EXPECT_TRUE(bombrun::ParseInputScript(ReadData(script), events, error)) << script << ": " << error;
  // The device handler keeps this raw pointer; it stays valid because player_ is declared after
  // world_ and so is destroyed first.
  eng::testing::World* world = world_.get();
  player_ = std::make_unique<Player>(Player{bombrun::InputScriptPlayer(
      std::move(events), [](const std::string& path) { return eng::UiPointer::ClickPath(path); })});
  player_->script.SetDeviceHandler([world](const bombrun::InputEvent& e) {
    bombrun::ApplyDeviceReport(e, world->sdk(), [world] { return &world->clock(); });
  });
}

ScriptedWorld::~ScriptedWorld() = default;

bool ScriptedWorld::Boot() { return world_->BootFromData(); }

void ScriptedWorld::PlayUntil(double seconds, const std::function<void()>& eachFrame) {
  while (now() < seconds) {
    // Counting first puts the first input at 1/60 s, not 0. `seconds` is measured from the start
    // of the run, so PlayUntil(2) after PlayUntil(1) steps 60 more frames.
    ++frame_;
    player_->script.Apply(now(), world_->input());
    world_->Frames(1);
    if (eachFrame) eachFrame();
  }
}

}  // namespace test_support
