// bombrun: the game. It boots the data folder's build index 0 and steps
// frames of 1/60 s: in a window at 60 frames per second of real time when a
// display is present, else (or with --headless) as fast as it can. With
// --screenshot it draws the last frame offscreen into a PNG.

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/FireModeTrace.h"
#include "app/FrontEndModule.h"
#include "app/GameTypes.h"
#include "app/GateReport.h"
#include "app/InputScript.h"
#include "app/RunnerOptions.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/device/FakeClock.h"
#include "engine/device/WallClock.h"
#include "engine/device/native/FakeSdk.h"
#include "engine/device/native/NativeCore.h"
#include "engine/device/native/RemoteValuesFile.h"
#include "engine/input/InputInjector.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/File.h"
#include "engine/storage/StorageTrace.h"
#include "engine/time/Time.h"
#include "engine/ui/events/UiPointer.h"
#include "engine/ui/widgets/InputField.h"

namespace {

void Trace(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Clicks the active object at a path through the UI's event system, as a
// finger on its centre would.
bool ClickButton(const std::string& path) { return eng::UiPointer::ClickPath(path); }

// Selects the active text field at a path and types the text in place of
// what it held, through the input as a keyboard would (the window's typed
// text takes the same way): the field receives it in the coming frame.
bool TypeText(const std::string& path, const std::string& text) {
  eng::GameObject* go = eng::GameObject::Find(path);
  eng::InputField* field = go ? go->GetComponent<eng::InputField>() : nullptr;
  if (!field || !go->activeInHierarchy()) return false;
  field->set_text("");
  if (!eng::UiPointer::Focus(field)) return false;
  eng::InputInjector().TypeText(text);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bombrun::RegisterGameTypes();
  std::vector<std::string> args(argv + 1, argv + argc);
  bombrun::RunnerOptions opt;
  std::string error;
  if (!bombrun::ParseOptions(args, opt, error)) {
    std::fprintf(stderr, "bombrun: %s\n%s", error.c_str(), bombrun::UsageText().c_str());
    return 2;
  }
  if (opt.help) {
    std::fputs(bombrun::UsageText().c_str(), stdout);
    return 0;
  }
  if (opt.gateReport)
    return bombrun::RunGateReport(
        opt.assetsDir, opt.gateReportConfig.empty() ? bombrun::kDefaultGateReportConfig : opt.gateReportConfig);
  // The window (or the offscreen picture of --screenshot). Made before the
  // engine so that it outlives the engine's run, which owns its sound
  // backend.
  const bool screenshot = !opt.screenshotFile.empty();
  std::unique_ptr<bombrun::FrontEndModule> module;
  std::unique_ptr<frontend::FrontEnd> window;
  if (screenshot || !opt.headless) {
    frontend::FrontEndOptions fo;
    fo.offscreen = screenshot;
    fo.assetsDir = opt.assetsDir;
    module = bombrun::FrontEndModule::TryLoad(error);
    if (module) window = module->Create(fo);
    if (window && !window->Open(error)) window.reset();
    if (!window) {
      if (screenshot) {
        std::fprintf(stderr, "bombrun: cannot take a screenshot: %s\n", error.c_str());
        return 1;
      }
      std::fprintf(stderr, "bombrun: %s; running headless\n", error.c_str());
    }
  }

  std::vector<bombrun::InputEvent> script;
  if (!opt.inputFile.empty()) {
    std::string text;
    if (const eng::FileRead read = eng::File::Read(opt.inputFile, text, bombrun::kMaxInputScriptBytes); !read) {
      std::fprintf(stderr, "bombrun: cannot read input script %s: %s\n", opt.inputFile.c_str(), read.reason.c_str());
      return 2;
    }
    if (!bombrun::ParseInputScript(text, script, error)) {
      std::fprintf(stderr, "bombrun: %s\n", error.c_str());
      return 2;
    }
  }
  if (!opt.remoteFile.empty()) {
    // The native side serves these as its remote-configuration values.
    std::map<std::string, std::string> values;
    if (!eng::native::RemoteValuesFile::Load(opt.remoteFile, values, error)) {
      std::fprintf(stderr, "bombrun: %s\n", error.c_str());
      return 2;
    }
    eng::native::Core::SetLaunchRemoteValues(std::move(values));
  }
  if (opt.trace) {
    eng::native::Core::SetTrace([](std::string_view line) { Trace(std::string(line)); });
    if (opt.traceNative) eng::native::Core::SetAskTrace([](std::string_view line) { Trace(std::string(line)); });
    eng::StorageTrace::SetSink([](std::string_view line) { Trace(std::string(line)); });
  }

  eng::Engine engine;
  if (window) window->AttachAudio();
  if (opt.trace) {
    eng::SceneManager::sceneLoaded.Add(
        [](eng::Scene s) { Trace("scene-load index=" + std::to_string(s.buildIndex()) + " name=" + s.name()); });
  }
  eng::EngineConfig cfg;
  cfg.dataDir = opt.assetsDir;
  cfg.dataRoot = opt.dataRoot;
  cfg.seed = opt.seed;
  if (!engine.Boot(cfg)) {
    if (!engine.bootError().empty())
      std::fprintf(stderr, "bombrun: %s\n", engine.bootError().c_str());
    else
      std::fprintf(stderr, "bombrun: cannot boot the data folder %s\n", opt.assetsDir.c_str());
    return 1;
  }

  // The device as the script tells it: fetch, videos, interstitials, the
  // wall clock and focus.
  eng::native::FakeSdk& sdk = eng::native::FakeSdk::Get();
  if (opt.fetchNever) sdk.fetchCompletesAfterFrames = -1;
  bool scriptMovesClock = false;
  for (const auto& e : script) scriptMovesClock |= e.action == "clock";
  eng::FakeClock* clock = nullptr;
  if (!opt.clock.empty() || scriptMovesClock) {
    const std::int64_t realNow = eng::WallClock::UtcUnixSeconds();
    clock = &eng::WallClock::UseFake();
    if (!opt.clock.empty()) {
      int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
      std::sscanf(opt.clock.c_str(), "%d-%d-%dT%d:%d:%d", &y, &mo, &d, &h, &mi, &se);
      clock->SetLocal(y, mo, d, h, mi, se);
    } else {
      clock->SetUnixSeconds(realNow);
    }
  }
  auto device = [&](const bombrun::InputEvent& e) {
    bombrun::ApplyDeviceReport(e, sdk, [&] { return clock; });
    if (e.action == "pause") {
      engine.SetFocus(false);
      engine.SetPause(true);
    } else if (e.action == "resume") {
      engine.SetPause(false);
      engine.SetFocus(true);
    }
  };

  const float dt = 1.f / 60;
  long long frames = opt.frames ? *opt.frames : -1;
  if (opt.seconds) frames = static_cast<long long>(*opt.seconds * 60 + 0.5);
  bombrun::InputScriptPlayer player(std::move(script), ClickButton);
  player.SetDeviceHandler(device);
  player.SetTypeHandler(TypeText);
  eng::InputInjector input;
  const bool windowed = window && !screenshot;
  bombrun::FireModeTrace fireModeTrace;
  for (long long f = 0; (frames < 0 || f < frames) && !engine.quitting(); ++f) {
    if (windowed && !window->PollEvents(input)) break;
    player.Apply((f + 1) * static_cast<double>(dt), input);
    engine.Frame(dt);
    if (opt.trace)
      if (const std::string line = fireModeTrace.Poll(); !line.empty()) Trace(line);
    if (clock) clock->Advance(dt);
    if (windowed) {
      window->DrawFrame();
      window->WaitForNextFrame();
    }
  }
  int rc = 0;
  if (screenshot) {
    window->DrawFrame();
    if (!window->SaveScreenshot(opt.screenshotFile, error)) {
      std::fprintf(stderr, "bombrun: %s\n", error.c_str());
      rc = 1;
    }
  }
  engine.Quit();
  return rc;
}
