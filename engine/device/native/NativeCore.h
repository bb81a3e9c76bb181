#pragma once
// The native core: hands out service objects by getter name and carries the
// native side's reports back to the game as messages. A message names an
// object and a method; it is queued and delivered on the main thread at the
// frame's BeforeUpdate point (order 10), by calling the method by name, with
// the message's JSON text as its one string argument, on each behaviour of
// that active object which has it.
//
// The headless build's native side is the scriptable FakeSdk.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/device/native/NativeService.h"

namespace eng::native {

class Core {
 public:
  // "getAnalytics", "getBanners", "getRewardedAds", "getInterstitials",
  // "getPrivacySettings" and the fake's other services; nullptr when there is
  // no native implementation. The objects live for the whole process, so a
  // game-side class may keep the pointer.
  static Service* Get(std::string_view getterName);
  static void SendMessage(std::string_view hostObjectName, std::string_view method, std::string_view jsonText);
  // The name of the scene object the native side reports to (the SDK fixes it).
  static std::string HostObjectName();

  // Delivers the queued messages (the frame hook calls it).
  static void DeliverMessages();

  // Process-wide: where the trace lines go (the runner's --trace). Each named
  // call gives one line "native <getter>.<method>(<args>) -> <answer>", each
  // delivered message "native message <object>.<method> <json>". The calls
  // that only ask (FakeSdk::OnlyAsks: remote values, "isReady", banners,
  // consent) go to a sink of their own (the runner's --trace-native).
  static void SetTrace(std::function<void(std::string_view)> sink);
  static void SetAskTrace(std::function<void(std::string_view)> sink);
  static void Trace(std::string_view line);
  static void TraceAsk(std::string_view line);
  static bool Tracing();
  static bool TracingAsks();

  // Process-wide: the remote values every new run's fake starts with (the
  // runner's --remote file).
  static void SetLaunchRemoteValues(std::map<std::string, std::string> values);
  static const std::map<std::string, std::string>& LaunchRemoteValues();
};

}  // namespace eng::native
