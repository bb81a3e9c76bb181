#include "engine/device/native/NativeCore.h"

#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/device/native/FakeSdk.h"
#include "engine/time/FrameHooks.h"

namespace eng::native {

namespace {
// The remote values the bridge has read in this run, kept until the native
// side's values change (an edit or a completed fetch), so that a value the
// game asks for every frame crosses to the native side once.
struct RemoteAnswers final : RuntimeService {
  std::uint64_t edits = 0;
  bool valid = false;
  std::map<std::string, Value, std::less<>> byKey;
};

// A process-lifetime service object: it holds only its getter name and
// forwards each call to the current run's native side.
class ForwardingService final : public Service {
 public:
  explicit ForwardingService(std::string getter) : getter_(std::move(getter)) {}
  using Service::Call;
  Value Call(std::string_view method, std::span<const Value> args) override {
    FakeSdk& sdk = FakeSdk::Get();
    const std::string* key = args.size() == 1 ? args[0].AsString() : nullptr;
    if (!key || !sdk.nativeAvailable || getter_ != "getAnalytics" || method != "getStringValue")
      return sdk.Handle(getter_, method, args);
    RemoteAnswers& cache = Runtime::Get().Service<RemoteAnswers>();
    if (!cache.valid || cache.edits != sdk.remoteValues.edits()) {
      cache.byKey.clear();
      cache.edits = sdk.remoteValues.edits();
      cache.valid = true;
    }
    if (auto it = cache.byKey.find(*key); it != cache.byKey.end()) return it->second;
    Value answer = sdk.Handle(getter_, method, args);
    cache.byKey.emplace(*key, answer);
    return answer;
  }

 private:
  std::string getter_;
};

struct ProcessConfig {
  std::function<void(std::string_view)> trace;
  std::function<void(std::string_view)> askTrace;
  std::map<std::string, std::string> launchRemoteValues;
  std::map<std::string, std::unique_ptr<ForwardingService>, std::less<>> services;
};
ProcessConfig& Config() {
  static ProcessConfig c;
  return c;
}
}  // namespace

Service* Core::Get(std::string_view getterName) {
  FakeSdk& sdk = FakeSdk::Get();
  if (!sdk.nativeAvailable || !sdk.HasService(getterName)) return nullptr;
  sdk.ServiceObtained(getterName);
  auto& services = Config().services;
  auto it = services.find(getterName);
  if (it == services.end())
    it = services.emplace(std::string(getterName), std::make_unique<ForwardingService>(std::string(getterName))).first;
  return it->second.get();
}

std::string Core::HostObjectName() { return FakeSdk::Get().hostObjectName; }

void Core::SendMessage(std::string_view hostObjectName, std::string_view method, std::string_view jsonText) {
  FakeSdk::Get().Queue(std::string(hostObjectName), std::string(method), std::string(jsonText));
}

void Core::DeliverMessages() { FakeSdk::Get().Tick(); }

void Core::SetTrace(std::function<void(std::string_view)> sink) { Config().trace = std::move(sink); }

void Core::SetAskTrace(std::function<void(std::string_view)> sink) { Config().askTrace = std::move(sink); }

void Core::Trace(std::string_view line) {
  if (Config().trace) Config().trace(line);
}

void Core::TraceAsk(std::string_view line) {
  if (Config().askTrace) Config().askTrace(line);
}

bool Core::Tracing() { return static_cast<bool>(Config().trace); }
bool Core::TracingAsks() { return static_cast<bool>(Config().askTrace); }

void Core::SetLaunchRemoteValues(std::map<std::string, std::string> values) {
  Config().launchRemoteValues = std::move(values);
}
const std::map<std::string, std::string>& Core::LaunchRemoteValues() { return Config().launchRemoteValues; }

}  // namespace eng::native

// Native reports reach the game before input and Update.
ENG_FRAME_HOOK(eng::FramePoint::BeforeUpdate, 10, [] { eng::native::Core::DeliverMessages(); })
