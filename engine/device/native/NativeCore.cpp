#include "engine/device/native/NativeCore.h"

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/device/native/FakeSdk.h"
#include "engine/time/FrameHooks.h"

namespace eng::native {

namespace {
// A process-lifetime service object: it holds only its getter name and
// forwards each call to the current run's native side.
class ForwardingService final : public Service {
 public:
  explicit ForwardingService(std::string getter) : getter_(std::move(getter)) {}
  using Service::Call;
  Value Call(std::string_view method, std::span<const Value> args) override {
    return FakeSdk::Get().Handle(getter_, method, args);
  }

 private:
  std::string getter_;
};

struct ProcessConfig {
  std::function<void(std::string_view)> trace;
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

void Core::Trace(std::string_view line) {
  if (Config().trace) Config().trace(line);
}

void Core::SetLaunchRemoteValues(std::map<std::string, std::string> values) {
  Config().launchRemoteValues = std::move(values);
}
const std::map<std::string, std::string>& Core::LaunchRemoteValues() { return Config().launchRemoteValues; }

}  // namespace eng::native

// Native reports reach the game before input and Update.
ENG_FRAME_HOOK(eng::FramePoint::BeforeUpdate, 10, [] { eng::native::Core::DeliverMessages(); })
