/*
 * Gives a test a booted engine and drives it by hand. The constructor hooks the log and boots; the
 * test then supplies a scene through Load, or files through AddFile followed by BootFromData, and
 * steps the engine with Frames or Seconds. Calls for UI, audio, device state and contacts forward
 * to services reached through static accessors, while the captured log, the load errors and the
 * scripted random source belong to this object.
 */
#include "engine/testing/World.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioService.h"
#include "engine/core/Runtime.h"
#include "engine/device/WallClock.h"
#include "engine/math/random/Random.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/json/Json.h"
#include "engine/testing/CameraTesting.h"
#include "engine/testing/PhysicsTesting.h"
#include "engine/ui/events/UiPointer.h"
#include "engine/ui/widgets/InputField.h"

namespace eng::testing {

EngineConfig World::DefaultConfig() {
  EngineConfig cfg;
  cfg.dataDir = "";  // virtual files only, unless a test passes a folder
  cfg.inMemoryPrefs = true;
  cfg.asyncLoadFrames = 0;
  cfg.loadBootScene = false;
  return cfg;
}

World::World(EngineConfig cfg) {
  logListener_ = Listener<std::string, std::string, LogType>([this](std::string msg, std::string, LogType t) {
    logs_.push_back({t, std::move(msg)});
  });
  Debug::logEnabled = true;
  Debug::SetSink({});
  // Added before the engine is created and booted, so messages logged during Boot land in logs_
  // too.
  Debug::logMessageReceived.Add(logListener_);
  engine_ = std::make_unique<Engine>();
  if (cfg.dataDir.empty()) cfg.dataDir = "/nonexistent-bombrun-test-data";
  engine_->Boot(cfg);
  Random::Use(&random_);
}

World::~World() {
  Random::Use(nullptr);
  // The engine goes while the listener is still attached and logs_ is alive. Left to member
  // destruction it would go last, since engine_ is declared first.
  engine_.reset();
  Debug::logMessageReceived.Remove(logListener_);
  Debug::ResetSink();
}

FakeClock& World::clock() { return WallClock::UseFake(); }
native::FakeSdk& World::sdk() { return native::FakeSdk::Get(); }
void World::SetReachability(NetworkReachability r) { Reachability::Set(r); }
const std::vector<HapticRecord>& World::haptics() const { return Haptics::Log(); }

const std::vector<AudioLogEntry>& World::audio() const { return AudioService::Get().log(); }

bool World::Click(std::string_view objectPath) { return UiPointer::Click(FindObject(objectPath)); }
bool World::PointerDown(Vec2 screen, int pointerId) { return UiPointer::Down(screen, pointerId); }
bool World::PointerUp(Vec2 screen, int pointerId) { return UiPointer::Up(screen, pointerId); }
bool World::Type(std::string_view objectPath, std::string_view text) {
  return UiPointer::Type(Find<InputField>(objectPath), text);
}
void World::RecordContacts() { testing::RecordContacts(true); }
std::vector<std::string> World::contacts() const { return testing::ContactTexts(); }
Vec3 World::cameraPosition() const { return testing::camera::MainCameraPosition(); }

void World::AddFile(std::string relativePath, std::string text) {
  AssetDatabase::Get().AddVirtualFile(std::move(relativePath), std::move(text));
}

bool World::BootFromData() {
  // Works on a copy and changes only loadBootScene, so the second Boot of the same engine keeps
  // the other settings.
  EngineConfig cfg = engine_->config();
  cfg.loadBootScene = true;
  return engine_->Boot(cfg);
}

Scene World::Load(std::string_view sceneJson) {
  Runtime& rt = Runtime::Get();
  // Ids are gathered first so that no scene is unloaded while rt.scenes() is being walked. This
  // happens before parsing: invalid JSON still costs the old scenes.
  std::vector<int> old;
  for (const auto& s : rt.scenes())
    if (s.id != rt.persistentSceneId()) old.push_back(s.id);
  for (int id : old) rt.UnloadScene(id);
  lastLoadErrors_.clear();
  nlohmann::json doc;
  if (!json::Parse(sceneJson, doc)) {
    lastLoadErrors_.push_back("inline scene: not valid JSON");
    Debug::LogError(lastLoadErrors_.back());
    return Scene();
  }
  LoadResult r = SceneLoader::LoadScene(doc, "inline scene", "Test", -1);
  lastLoadErrors_ = r.errors;
  return Scene(r.sceneId);
}

void World::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) engine_->Frame(dt);
}

void World::Seconds(float s, float dt) {
  // The 1e-6 slack absorbs rounding: for 0.5 s from zero, a sum of 0.4999999 after 30 frames ends
  // the loop instead of adding a 31st. Each frame must advance unscaled time, or the loop does not
  // end.
  const double end = Time::unscaledTimeAsDouble() + s;
  while (Time::unscaledTimeAsDouble() < end - 1e-6) engine_->Frame(dt);
}

std::vector<std::string> World::LogTexts() const {
  std::vector<std::string> out;
  for (const auto& l : logs_) out.push_back(l.text);
  return out;
}

std::vector<std::string> World::LogTexts(LogType type) const {
  std::vector<std::string> out;
  for (const auto& l : logs_)
    if (l.type == type) out.push_back(l.text);
  return out;
}

GameObject* World::FindObject(std::string_view path) const {
  if (path.empty()) return nullptr;
  const bool fromRoot = path.front() == '/';
  if (fromRoot) path.remove_prefix(1);
  // "/A/B/C" gives first "A" and rest "B/C"; "A" alone leaves rest empty and matches the object
  // itself. When several objects are named "A", one without the remaining path is passed over and
  // the next is tried.
  std::string_view first = path.substr(0, path.find('/'));
  std::string_view rest = path.size() > first.size() ? path.substr(first.size() + 1) : std::string_view{};
  Runtime& rt = Runtime::Get();
  for (GameObject* go : fromRoot ? rt.RootGameObjects(false) : rt.GameObjects(false)) {
    if (go->name() != first) continue;
    if (rest.empty()) return go;
    if (Transform* t = go->transform()->Find(rest)) return t->gameObject();
  }
  return nullptr;
}

}  // namespace eng::testing
