#include "engine/loop/Engine.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/reflect/Registration.h"
#include "engine/device/OpenedUrls.h"
#include "engine/loop/Application.h"
#include "engine/math/random/Random.h"
#include "engine/math/scalar/FloatEnvironment.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/SaveFile.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameHooks.h"

namespace eng {

namespace {
Engine*& CurrentSlot() {
  static Engine* current = nullptr;
  return current;
}

// data/tags.json: {"tags": [...], "layers": {"8": "pieces"}}
void LoadProjectTables() {
  nlohmann::json doc;
  std::string error;
  if (!AssetDatabase::Get().ReadJson("tags.json", doc, error)) return;
  std::vector<std::string> errors;
  if (doc.contains("tags") && doc["tags"].is_array())
    for (const auto& t : doc["tags"])
      if (t.is_string()) Tags::Declare(t.get<std::string>());
  if (doc.contains("layers")) Layers::Declare(doc["layers"], errors, "tags.json");
  for (const auto& e : errors) Debug::LogError(e);
}
}  // namespace

Engine::Engine() {
  Runtime::Reset();
  CurrentSlot() = this;
  RegisterEngineTypes();
  Scheduler::InstallHooks();
  // The headless build opens no browser; a desktop build may install its own
  // handler after this.
  Application::SetUrlHandler(&OpenedUrls::Open);
}

Engine::~Engine() {
  Prefs::Use(nullptr);
  Runtime::Reset();
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
  if (!tempRoot_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(tempRoot_, ec);
  }
}

Engine* Engine::Current() { return CurrentSlot(); }

// The player's data folder: held by this instance alone, read even when it
// cannot be written (then nothing is saved in this run).
bool Engine::OpenPlayerData(const std::string& root) {
  const std::string persistent = root + "/persistent";
  Directory::CreateDirectory(root);
  if (!folderLock_ && Directory::Exists(root)) {
    std::string reason;
    switch (DataFolderLock::TryAcquire(root, folderLock_, reason)) {
      case DataFolderLock::Result::Held: break;
      case DataFolderLock::Result::InUse:
        bootError_ = "the data folder '" + root + "' is in use by another instance of the game";
        Debug::LogError(bootError_);
        return false;
      case DataFolderLock::Result::Failed:
        Debug::LogWarning("cannot lock the data folder '" + root + "': " + reason);
        break;
    }
  }
  const bool readOnly = Directory::Exists(root) && !Directory::IsWritable(root);
  if (readOnly) Debug::LogWarning("the data folder '" + root + "' is read-only: nothing will be saved in this run");
  SaveFile::BeginRun(readOnly);
  if (!readOnly) {
    Directory::CreateDirectory(persistent);
    // Left by a game killed mid-write; no write of this instance is under way.
    File::RemoveStaleTemporaries(persistent);
  }
  Application::SetPaths(persistent, cfg_.dataDir);

  // Booting a second time keeps the preferences already open.
  if (!prefs_)
    prefs_ = cfg_.inMemoryPrefs ? PrefsStore::OpenInMemory() : PrefsStore::OpenFile(root + "/prefs.sqlite3", readOnly);
  Prefs::Use(prefs_.get());
  return true;
}

bool Engine::Boot(const EngineConfig& cfg) {
  cfg_ = cfg;
  if (FlushToZeroIsOn()) Debug::LogError("Denormal floats are flushed to zero; float comparisons will be wrong.");

  std::string root = cfg.dataRoot;
  if (root.empty() && !tempRoot_.empty()) root = tempRoot_;
  if (root.empty()) {
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    std::string pattern = (base / "bombrun-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) {
      tempRoot_ = made;
      root = tempRoot_;
    } else {
      root = ".";
    }
  }
  if (!OpenPlayerData(root)) return false;

  Random::InitState(static_cast<int>(cfg.seed));
  AssetDatabase::Get().SetDataDir(cfg.dataDir);
  SceneFlow::Get().asyncLoadFrames = cfg.asyncLoadFrames;
  LoadProjectTables();

  // build.json: a non-empty array of scene paths. Without a boot scene to
  // load (tests, the data checker) a missing list is no error here.
  nlohmann::json build;
  std::string error;
  std::vector<std::string> list;
  const bool read = AssetDatabase::Get().ReadJson("build.json", build, error);
  if (read) {
    if (build.is_array())
      for (const auto& p : build)
        if (p.is_string()) list.push_back(p.get<std::string>());
    if (list.empty() || list.size() != build.size()) error = "build.json: expected an array of scene paths";
  }
  if (!error.empty() && (read || cfg.loadBootScene)) {
    Debug::LogError(error);
    if (cfg.loadBootScene) {
      bootError_ = "cannot boot the data folder " + cfg.dataDir + ": " + error;
      return false;
    }
  }
  BuildSettings::SetBuildList(std::move(list));
  if (prefs_ && prefs_->WaitingForDatabase()) {
    // The player's progress is locked by another program: the game starts
    // once it is read (Frame retries), never on defaults.
    startPending_ = true;
    return true;
  }
  return StartGame();
}

bool Engine::StartGame() {
  startPending_ = false;
  Startup::RunAll();
  if (cfg_.loadBootScene && !BuildSettings::BuildList().empty()) return SceneFlow::Get().LoadNow(0);
  return true;
}

bool Engine::RetryLockedPrefs() {
  // A few attempts a second, counted in frames so a run stays reproducible.
  constexpr long long kFramesBetweenAttempts = 15;
  if (++waitedFrames_ % kFramesBetweenAttempts != 0) return false;
  if (!prefs_->TryOpenAgain()) return false;
  StartGame();
  return true;
}

void Engine::Frame(float realDeltaSeconds) {
  if (quit_) return;
  if (startPending_) RetryLockedPrefs();
  Runtime& rt = Runtime::Get();
  Clock& clock = Clock::Get();
  const double dt = realDeltaSeconds > 0 ? realDeltaSeconds : 0;

  // 1. Clocks. They move on before the scene swap, so that waits and calls
  // begun in a new scene's Awake count from this frame and never fire in it.
  clock.unscaledDeltaTime = dt;
  clock.deltaTime = std::min(dt, clock.maximumDeltaTime) * clock.timeScale;
  clock.time += clock.deltaTime;
  clock.unscaledTime += dt;
  clock.frameCount += 1;
  rt.SetGameTime(clock.time);

  // 0. A pending scene swap: nothing of the old scene runs in this frame.
  SceneFlow::Get().BeginFrame();

  // 2. Start.
  rt.RunStarts();

  // 3. Physics steps.
  fixedAccumulator_ += clock.deltaTime;
  while (fixedAccumulator_ >= clock.fixedDeltaTime - Clock::kTolerance && clock.fixedDeltaTime > 0) {
    fixedAccumulator_ -= clock.fixedDeltaTime;
    clock.fixedTime += clock.fixedDeltaTime;
    clock.fixedStepCount += 1;
    clock.inFixedStep = true;
    rt.ForEachRunning(FrameCallback::FixedUpdate, [](Behaviour* b) { b->FixedUpdate(); });
    FrameHooks::Run(FramePoint::AfterFixedUpdate);
    clock.inFixedStep = false;
    Scheduler::Get().RunFixed();
  }

  // 4. Native messages, input, application events.
  FrameHooks::Run(FramePoint::BeforeUpdate);
  DeliverAppEvents();

  // 5. Update.
  rt.ForEachRunning(FrameCallback::Update, [](Behaviour* b) { b->Update(); });

  // 6. Delayed calls and routine wake-ups.
  Scheduler::Get().RunDue();

  // 7. Tweens.  8. Animators, particles, audio.
  FrameHooks::Run(FramePoint::Tweens);
  FrameHooks::Run(FramePoint::Simulate);

  // 9. LateUpdate, late tweens, camera rig.
  rt.ForEachRunning(FrameCallback::LateUpdate, [](Behaviour* b) { b->LateUpdate(); });
  FrameHooks::Run(FramePoint::AfterLateUpdate);

  // 10. OnGUI and rendering.
  rt.ForEachRunning(FrameCallback::OnGUI, [](Behaviour* b) { b->OnGUI(); });
  FrameHooks::Run(FramePoint::Render);

  // 11. End of frame.
  rt.ProcessDestroys(clock.time);
  FrameHooks::Run(FramePoint::EndOfFrame);
  // Preference writes a locked database turned away (never waited on).
  if (prefs_) prefs_->RetryPending();
}

void Engine::DeliverAppEvents() {
  if (focusPending_) {
    focusPending_ = false;
    bool v = focusValue_;
    Runtime::Get().ForEachActive(FrameCallback::OnApplicationFocus, [v](Behaviour* b) { b->OnApplicationFocus(v); });
  }
  if (pausePending_) {
    pausePending_ = false;
    bool v = pauseValue_;
    Runtime::Get().ForEachActive(FrameCallback::OnApplicationPause, [v](Behaviour* b) { b->OnApplicationPause(v); });
  }
}

void Engine::SetFocus(bool hasFocus) {
  focusPending_ = true;
  focusValue_ = hasFocus;
}
void Engine::SetPause(bool paused) {
  pausePending_ = true;
  pauseValue_ = paused;
}

void Engine::Quit() {
  if (quit_) return;
  Runtime::Get().ForEachActive(FrameCallback::OnApplicationQuit, [](Behaviour* b) { b->OnApplicationQuit(); });
  Prefs::Save();
  quit_ = true;
}

}  // namespace eng
