#pragma once
// The world every test builds: an engine with in-memory preferences, a fresh
// temporary player-data folder, scripted random numbers, no boot scene and
// background loads that swap at the next frame. Scenes come from inline JSON
// or from the data folder; the log is captured, not printed.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/IAudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/device/FakeClock.h"
#include "engine/device/Haptics.h"
#include "engine/device/Reachability.h"
#include "engine/device/native/FakeSdk.h"
#include "engine/input/InputInjector.h"
#include "engine/loop/Engine.h"
#include "engine/math/random/ScriptedRandom.h"
#include "engine/math/vector/Vec2.h"
#include "engine/math/vector/Vec3.h"
#include "engine/time/Time.h"

namespace eng::testing {

struct LogLine {
  LogType type;
  std::string text;
  bool operator==(const LogLine&) const = default;
};

class World {
 public:
  // cfg.dataDir defaults to an empty folder of virtual files; pass the
  // project's data folder to test real scenes.
  explicit World(EngineConfig cfg = DefaultConfig());
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static EngineConfig DefaultConfig();

  // Builds a scene from inline JSON (same format as the scene files) and
  // makes it the active scene; the previous scenes are unloaded. Load errors
  // are in logs() (and in lastLoadErrors()).
  Scene Load(std::string_view sceneJson);
  // A data file given in code: "templates/row.tpl.json", "assets/x.asset.json",
  // "resources/Audio/AudioLibrary.asset.json", "build.json", "scenes/A.scene.json".
  void AddFile(std::string relativePath, std::string text);
  // Reads build.json and loads build index 0, as the game does at boot.
  bool BootFromData();

  void Frames(int n, float dt = 1.f / 60);
  // Steps frames until `s` seconds of unscaled time have passed.
  void Seconds(float s, float dt = 1.f / 60);

  Engine& engine() { return *engine_; }
  ScriptedRandom& random() { return random_; }
  // The run's fake wall clock (installed on first use).
  FakeClock& clock();
  // The scriptable native SDK side: remote values, fetch completion, ads,
  // consent, and the log of the calls the game made.
  native::FakeSdk& sdk();
  void SetReachability(NetworkReachability r);
  const std::vector<HapticRecord>& haptics() const;
  // Touches, mouse and keys; what is injected is seen from the next frame on.
  InputInjector& input() { return input_; }
  // Every play, one-shot, stop and pause of the run's audio sources.
  const std::vector<AudioLogEntry>& audio() const;

  // UI: a press and release at the centre of the object's rectangle, through
  // the event system (so whatever lies on top receives it). False when the
  // object is not found or has no rectangle on screen.
  bool Click(std::string_view objectPath);
  bool PointerDown(Vec2 screen, int pointerId = 0);
  bool PointerUp(Vec2 screen, int pointerId = 0);
  // Selects the input field at the path and types into it.
  bool Type(std::string_view objectPath, std::string_view text);
  // Trigger contacts from now on, as "Enter <receiver><-<other>" lines in order.
  void RecordContacts();
  std::vector<std::string> contacts() const;
  // Where the main camera sees from (after the camera rig ran).
  Vec3 cameraPosition() const;

  const std::vector<LogLine>& logs() const { return logs_; }
  std::vector<std::string> LogTexts() const;
  std::vector<std::string> LogTexts(LogType type) const;
  void ClearLogs() { logs_.clear(); }
  const std::vector<std::string>& lastLoadErrors() const { return lastLoadErrors_; }

  // An object by name or path ("/Root/Child" from a root, "Root/Child"),
  // inactive ones included; with T, its first component of type T.
  GameObject* FindObject(std::string_view path) const;
  template <class T>
  T* Find(std::string_view objectPath) const {
    GameObject* go = FindObject(objectPath);
    if constexpr (std::is_same_v<T, GameObject>)
      return go;
    else
      return go ? go->GetComponent<T>() : nullptr;
  }

 private:
  std::unique_ptr<Engine> engine_;
  ScriptedRandom random_;
  InputInjector input_;
  std::vector<LogLine> logs_;
  std::vector<std::string> lastLoadErrors_;
  Listener<std::string, std::string, LogType> logListener_;
};

}  // namespace eng::testing

namespace eng {
namespace test = testing;
}
