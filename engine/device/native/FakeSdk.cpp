/*
 * Answers native service calls from scriptable fields and sends reports back as messages to a
 * named game object. A call enters through Handle, which logs it, passes it to the handler for its
 * getter and traces the answer. Obtaining analytics or showing an ad only marks work as pending;
 * Tick counts frames, queues the report when it is due and then delivers the queue. Methods that a
 * handler does not know fall through to the answers table.
 */
#include "engine/device/native/FakeSdk.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogTail.h"
#include "engine/core/Value.h"
#include "engine/device/native/NativeCore.h"

namespace eng::native {

namespace {
// These names select the handler and also form the prefix of the logged calls and of the keys in
// the answers table.
constexpr std::string_view kAnalytics = "getAnalytics";
constexpr std::string_view kBanners = "getBanners";
constexpr std::string_view kRewarded = "getRewardedAds";
constexpr std::string_view kInterstitials = "getInterstitials";
constexpr std::string_view kPrivacy = "getPrivacySettings";

std::string CallText(std::string_view getter, std::string_view method, std::span<const Value> args) {
  std::string s;
  s.append(getter).append(".").append(method).append("(");
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) s += ", ";
    s += args[i].ToText();
  }
  s += ")";
  return s;
}

const std::string* StringArg(std::span<const Value> args, std::size_t i) {
  return i < args.size() ? args[i].AsString() : nullptr;
}
}  // namespace

// Decides only which trace a call goes to; it is logged in calls either way. Every banner method
// counts as asking, even show and hide, which set bannerVisible. Getters not named here count only
// for "shouldSuggest".
bool FakeSdk::OnlyAsks(std::string_view getter, std::string_view method) {
  if (getter == kBanners) return true;
  if (getter == kAnalytics) return method == "getStringValue";
  if (getter == kRewarded || getter == kInterstitials) return method == "isReady";
  if (getter == kPrivacy) return method == "getConsentStr" || method == "shouldShowAgeGate";
  return method == "shouldSuggest";
}

FakeSdk::FakeSdk()
    : remoteValues(Core::LaunchRemoteValues()),
      otherServices{"getRateUs", "getPromotions", "getGameServices", "getAgeGate"} {}

FakeSdk& FakeSdk::Get() { return Runtime::Get().Service<FakeSdk>(); }

bool FakeSdk::HasService(std::string_view g) const {
  return g == kAnalytics || g == kBanners || g == kRewarded || g == kInterstitials || g == kPrivacy ||
         otherServices.count(std::string(g)) > 0;
}

// Obtaining analytics again changes nothing: the flag stays set, and Tick ignores it once
// fetchDone_ is true.
void FakeSdk::ServiceObtained(std::string_view getter) {
  // The SDK starts its remote fetch when its analytics side starts.
  if (getter == kAnalytics) fetchRequested_ = true;
}

// The call is logged before it is answered, so calls made while nativeAvailable is false are still
// recorded. Tracing comes last because the line includes the answer.
Value FakeSdk::Handle(std::string_view getter, std::string_view method, std::span<const Value> args) {
  std::string text = CallText(getter, method, args);
  // Trimming before the append keeps the newest entry from being dropped.
  KeepTail(calls, kKeptEntries);
  calls.push_back(text);
  Value answer;
  if (!nativeAvailable) {
    answer = Value();  // a service kept from before the native side went away answers nothing
  } else if (getter == kAnalytics) {
    answer = Analytics(method, args);
  } else if (getter == kBanners) {
    answer = Banners(method);
  } else if (getter == kRewarded) {
    answer = Rewarded(method);
  } else if (getter == kInterstitials) {
    answer = Interstitials(method);
  } else if (getter == kPrivacy) {
    answer = Privacy(method, args);
  } else {
    answer = Answer(getter, method);
  }
  if (OnlyAsks(getter, method)) {
    if (Core::TracingAsks()) Core::TraceAsk("native " + text + " -> " + answer.ToText());
  } else if (Core::Tracing()) {
    Core::Trace("native " + text + " -> " + answer.ToText());
  }
  return answer;
}

// Looks up the joined key, for example "getRateUs.show"; a missing entry gives an empty Value.
Value FakeSdk::Answer(std::string_view getter, std::string_view method) const {
  std::string key;
  key.append(getter).append(".").append(method);
  auto it = answers.find(key);
  return it == answers.end() ? Value() : it->second;
}

void FakeSdk::BadArguments(std::string_view getter, std::string_view method, std::string_view expected) {
  std::string msg = "Native call ";
  msg.append(getter).append(".").append(method).append(": expected (").append(expected).append("); call skipped");
  Debug::LogWarning(msg);
}

Value FakeSdk::Analytics(std::string_view method, std::span<const Value> args) {
  if (method == "logEvent") {
    // All five arguments must have the right type before anything is stored, since the pointers
    // are dereferenced below. A bad call adds no event, only a warning.
    if (args.size() != 5 || !args[0].AsInt() || !args[1].AsString() || !args[2].AsString() || !args[3].AsBool() ||
        !args[4].AsBool()) {
      BadArguments(kAnalytics, method, "targets, event name, parameters JSON, timed, internal");
      return Value();
    }
    KeepTail(events, kKeptEntries);
    events.push_back(
        {*args[0].AsInt(), *args[1].AsString(), *args[2].AsString(), *args[3].AsBool(), *args[4].AsBool()});
    return Value();
  }
  if (method == "getStringValue") {
    const std::string* key = StringArg(args, 0);
    if (!key || args.size() != 1) {
      BadArguments(kAnalytics, method, "key");
      return Value();
    }
    auto it = remoteValues.find(*key);
    // An unknown key answers with an empty Value, which is distinct from a key whose stored text
    // is empty.
    return it == remoteValues.end() ? Value() : Value(it->second);
  }
  return Answer(kAnalytics, method);
}

Value FakeSdk::Banners(std::string_view method) {
  if (method == "show" || method == "hide") {
    // A refused call leaves the flag as it was, so hide with bannerAnswer false keeps a visible
    // banner visible.
    if (bannerAnswer) bannerVisible = method == "show";
    return bannerAnswer;
  }
  return Answer(kBanners, method);
}

Value FakeSdk::Rewarded(std::string_view method) {
  if (method == "isReady") return rewardedReady;
  if (method == "show") {
    // Only a granted show puts an ad on screen. Both ad kinds share one pending slot, so a second
    // show before the close replaces the first and restarts the frame count.
    if (rewardShown) {
      pendingAd_ = AdKind::Rewarded;
      adFramesWaited_ = 0;
    }
    return rewardShown;
  }
  return Answer(kRewarded, method);
}

Value FakeSdk::Interstitials(std::string_view method) {
  if (method == "show") {
    if (interstitialShown) {
      pendingAd_ = AdKind::Interstitial;
      adFramesWaited_ = 0;
    }
    return interstitialShown;
  }
  return Answer(kInterstitials, method);
}

Value FakeSdk::Privacy(std::string_view method, std::span<const Value> args) {
  if (method == "getConsentStr") return consent;
  if (method == "setConsent") {
    // Only the first argument is read, and without a string there the stored consent stays as it
    // is.
    const std::string* name = StringArg(args, 0);
    if (!name) {
      BadArguments(kPrivacy, method, "consent name");
      return Value();
    }
    consent = *name;
    return Value();
  }
  if (method == "showPrivacySettings") {
    ++privacySettingsShown;
    return Value();
  }
  if (method == "forgetUser") {
    ++forgetUserCalls;
    return Value();
  }
  if (method == "setAge") {
    const std::int64_t* a = args.empty() ? nullptr : args[0].AsInt();
    if (!a) {
      BadArguments(kPrivacy, method, "age");
      return Value();
    }
    age = *a;
    return Value();
  }
  if (method == "shouldShowAgeGate") return shouldShowAgeGate;
  return Answer(kPrivacy, method);
}

// Sets fetchDone_ so that Tick will not complete the fetch a second time. The values are marked
// changed before the message is queued, so a receiver that reads them on arrival does not get what
// was kept earlier. fetchSucceeded is read now, not at delivery.
void FakeSdk::CompleteFetchNow() {
  fetchDone_ = true;
  remoteValues.MarkChanged();
  Queue(hostObjectName, fetchCompletedMethod,
        std::string("{\"fetchSucceeded\":") + (fetchSucceeded ? "true" : "false") + "}");
}

// The slot is cleared first, so a second call returns false and queues nothing. shouldReward
// matters only for rewarded ads; an interstitial sends an empty object.
bool FakeSdk::CloseAdNow(bool shouldReward) {
  const AdKind kind = pendingAd_;
  pendingAd_ = AdKind::None;
  if (kind == AdKind::Rewarded)
    Queue(hostObjectName, rewardedClosedMethod,
          std::string("{\"shouldReward\":") + (shouldReward ? "true" : "false") + "}");
  else if (kind == AdKind::Interstitial)
    Queue(hostObjectName, interstitialClosedMethod, "{}");
  return kind != AdKind::None;
}

void FakeSdk::Queue(std::string object, std::string method, std::string json) {
  queue_.push_back({std::move(object), std::move(method), std::move(json)});
}

// Reports that fall due are queued before the queue is taken, so they go out in the same call.
// With adCloseAfterFrames = 2, the first Tick after show counts 1 and the second counts 2, closes
// the ad and delivers the message.
void FakeSdk::Tick() {
  // The increment stands last so that short-circuiting stops the count while no fetch is waiting
  // or the delay is negative. A delay of 0 acts like 1, as the count is already 1 at the first
  // comparison.
  if (fetchRequested_ && !fetchDone_ && fetchCompletesAfterFrames >= 0 &&
      ++fetchFramesWaited_ >= fetchCompletesAfterFrames)
    CompleteFetchNow();
  if (pendingAd_ != AdKind::None && adCloseAfterFrames >= 0 && ++adFramesWaited_ >= adCloseAfterFrames)
    CloseAdNow(pendingAd_ == AdKind::Rewarded ? rewardEarned : true);

  // Messages sent while these are delivered wait for the next frame.
  std::vector<Queued> batch;
  batch.swap(queue_);
  for (auto& m : batch) {
    bool received = false;
    if (GameObject* host = GameObject::Find(m.object)) {
      // Receivers are collected before any call, because a handler may add or remove components
      // while the list would still be iterated.
      std::vector<Behaviour*> receivers;
      for (const auto& c : host->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->HasMethod(m.method)) receivers.push_back(b);
      Ref<GameObject> alive = host;
      for (Behaviour* b : receivers) {
        // Tested before each call, since an earlier receiver may have destroyed the host.
        if (!alive) break;
        // The call stands left of the "or", so every receiver runs even after one has accepted the
        // message.
        received = b->CallMethod(m.method, eng::Value(m.json)) || received;
      }
    }
    Core::Trace("native message " + m.object + "." + m.method + " " + m.json + (received ? "" : " (no receiver)"));
    // Undelivered messages are recorded too, with received false; they are not queued again.
    KeepTail(messages, kKeptEntries);
    messages.push_back({m.object, m.method, m.json, received});
  }
}

}  // namespace eng::native
