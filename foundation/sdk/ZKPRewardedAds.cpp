/*
 * Runs one rewarded video at a time through the native ads service and reports its outcome to a
 * single stored handler. Show settles what is still pending, stores the new handler and starts the
 * video; HandleClosed later reads the report and ends in Complete. The refused, replaced and
 * closed cases all finish through Complete, which empties the shared state before it calls out.
 */
#include "foundation/sdk/ZKPRewardedAds.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Runtime.h"
#include "engine/device/native/NativeService.h"
#include "engine/storage/json/Json.h"
#include "foundation/sdk/ZKPCore.h"
#include "foundation/sdk/ZKPInterstitials.h"

namespace {
struct RewardedState final : eng::RuntimeService {
  std::function<void(bool)> pending;
  // Kept apart from the handler because an empty handler is allowed: a video can be pending with
  // nothing to call.
  bool hasPending = false;
};
RewardedState& State() { return eng::Runtime::Get().Service<RewardedState>(); }

eng::native::Service* Native() { return ZKPCore::NativeService("getRewardedAds", "ZKPRewardedAds", "rewarded ads"); }

// Forgets the pending handler before calling it, so the handler may show the
// next video.
void Complete(bool shouldReward) {
  RewardedState& state = State();
  if (!state.hasPending) return;
  std::function<void(bool)> handler = std::move(state.pending);
  state.pending = nullptr;
  state.hasPending = false;
  if (handler) handler(shouldReward);
}
}  // namespace

bool ZKPRewardedAds::IsReady() {
  eng::native::Service* native = Native();
  if (!native) return false;
  const eng::native::Value answer = native->Call("isReady");
  const bool* ready = answer.AsBool();
  return ready && *ready;
}

bool ZKPRewardedAds::Show(std::string_view location, std::function<void(bool)> onResultAction) {
  // A handler run here may show the next ad itself; that one is completed too.
  while (State().hasPending) {
    eng::Debug::LogWarning("ZKPRewardedAds::Show: a video was still pending; its handler gets no reward");
    Complete(false);
  }
  ZKPInterstitials::CompletePending();
  RewardedState& state = State();
  // The handler is in place before the native call, so a close report that comes during the call
  // can reach it.
  state.pending = std::move(onResultAction);
  state.hasPending = true;
  bool shown = false;
  if (eng::native::Service* native = Native()) {
    const eng::native::Value where[] = {eng::native::Value(location)};
    const eng::native::Value answer = native->Call("show", where);
    const bool* b = answer.AsBool();
    shown = b && *b;
  }
  if (!shown) Complete(false);
  return shown;
}

bool ZKPRewardedAds::HasPendingHandler() { return State().hasPending; }

void ZKPRewardedAds::CompletePending() { Complete(false); }

void ZKPRewardedAds::HandleClosed(const std::string& json) {
  bool shouldReward = false;
  eng::JsonValue report;
  // Checked from left to right, so the key is read only from a parsed object.
  // {"shouldReward":true} rewards; {"shouldReward":1} is not a boolean and gives no reward.
  if (eng::json::Parse(json, report) && report.is_object() && report.contains("shouldReward") &&
      report["shouldReward"].is_boolean()) {
    shouldReward = report["shouldReward"].get<bool>();
  } else {
    eng::Debug::LogWarning("ZKPRewardedAds: close report without a boolean shouldReward; no reward given");
  }
  // Raised for unreadable reports too, and before the handler, which may start another video.
  ZKPCore::OnGameMusicPauseEvent.Invoke(false);
  Complete(shouldReward);
}
