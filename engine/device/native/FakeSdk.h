#pragma once
// The headless native side: answers the named calls of the native services
// and sends the native reports (remote fetch completed, rewarded video
// closed, interstitial closed) as messages. Tests and the runner script it.
// One per run: FakeSdk::Get().

#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/device/native/NativeValue.h"
#include "engine/device/native/RemoteValueMap.h"

namespace eng::native {

struct LoggedEvent {
  std::int64_t targets = 0;
  std::string name;
  std::string parameters;  // JSON text, as the game sent it
  bool timed = false;
  bool internal = false;
  bool operator==(const LoggedEvent&) const = default;
};

struct DeliveredMessage {
  std::string object, method, json;
  bool received = false;  // false when no active object of that name had the method
  bool operator==(const DeliveredMessage&) const = default;
};

class FakeSdk final : public RuntimeService {
 public:
  FakeSdk();
  static FakeSdk& Get();

  // False models "no native implementation": Core::Get answers nullptr.
  bool nativeAvailable = true;

  // Remote configuration. "getStringValue" answers from here at any time; the
  // fetch starts when analytics is first obtained and its completion message
  // comes after `fetchCompletesAfterFrames` frames (negative: only on
  // CompleteFetchNow). The native bridge keeps what it read until these
  // values are edited or a fetch completes.
  RemoteValueMap remoteValues;
  int fetchCompletesAfterFrames = 1;
  bool fetchSucceeded = true;

  // Ads. "isReady" answers rewardedReady; "show" answers rewardShown (or
  // interstitialShown) and, when true, the close message comes after
  // `adCloseAfterFrames` frames (negative: only on CloseAdNow).
  bool rewardedReady = true;
  bool rewardShown = true;
  bool rewardEarned = true;
  int adCloseAfterFrames = 2;
  bool interstitialShown = true;

  // Banners: "show" and "hide" answer this and set bannerVisible.
  bool bannerAnswer = true;
  bool bannerVisible = false;

  // Privacy.
  std::string consent = "UNKNOWN";
  bool shouldShowAgeGate = false;
  std::int64_t age = -1;
  int privacySettingsShown = 0;
  int forgetUserCalls = 0;

  // Where the reports go: the SDK's host object and its receiving methods.
  std::string hostObjectName = "NativeSdk";
  std::string fetchCompletedMethod = "OnRemoteFetchCompleted";
  std::string rewardedClosedMethod = "OnRewardedClosed";
  std::string interstitialClosedMethod = "OnInterstitialClosed";

  // Further services without behaviour of their own (rate-us, promotions,
  // game services, age gate): their calls are recorded and answered from
  // `answers`, keyed "getter.method" (none when absent). The same table
  // answers methods of the five main services that they do not know.
  std::set<std::string> otherServices;
  std::map<std::string, Value> answers;

  // What the game did, oldest first. Each log keeps a bounded tail, so that a
  // run of hours stays flat: once it holds 2 * kKeptEntries entries, all but
  // the last kKeptEntries are dropped.
  static constexpr std::size_t kKeptEntries = 1024;
  std::vector<LoggedEvent> events;         // each "logEvent"
  std::vector<std::string> calls;          // each named call: getter.method(args)
  std::vector<DeliveredMessage> messages;  // each delivered message

  // A call that only asks (remote values, "isReady", banners, consent): the
  // trace shows it only when asked to (Core::SetAskTrace).
  static bool OnlyAsks(std::string_view getter, std::string_view method);

  // Queues the fetch-completed message now (delivered at the next BeforeUpdate).
  void CompleteFetchNow();
  // Closes the ad on screen now; false when none is showing.
  bool CloseAdNow(bool shouldReward);
  bool adShowing() const { return pendingAd_ != AdKind::None; }
  bool fetchCompleted() const { return fetchDone_; }

  // The core's side.
  bool HasService(std::string_view getter) const;
  void ServiceObtained(std::string_view getter);
  Value Handle(std::string_view getter, std::string_view method, std::span<const Value> args);
  void Queue(std::string object, std::string method, std::string json);
  void Tick();

 private:
  enum class AdKind { None, Rewarded, Interstitial };
  Value Analytics(std::string_view method, std::span<const Value> args);
  Value Banners(std::string_view method);
  Value Rewarded(std::string_view method);
  Value Interstitials(std::string_view method);
  Value Privacy(std::string_view method, std::span<const Value> args);
  Value Answer(std::string_view getter, std::string_view method) const;
  void BadArguments(std::string_view getter, std::string_view method, std::string_view expected);

  bool fetchRequested_ = false, fetchDone_ = false;
  int fetchFramesWaited_ = 0;
  AdKind pendingAd_ = AdKind::None;
  int adFramesWaited_ = 0;
  struct Queued {
    std::string object, method, json;
  };
  std::vector<Queued> queue_;
};

}  // namespace eng::native
