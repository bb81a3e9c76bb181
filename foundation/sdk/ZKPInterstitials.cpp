/*
 * Shows interstitials and guarantees that each stored continuation is run and forgotten together,
 * through Complete. Show first settles whatever is still pending, then stores the new handler and
 * asks the native side; the handler runs at once on a refusal, otherwise on the close report or
 * when CompletePending is called.
 */
#include "foundation/sdk/ZKPInterstitials.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/device/native/NativeService.h"
#include "foundation/sdk/ZKPCore.h"
#include "foundation/sdk/ZKPRewardedAds.h"

namespace {
struct InterstitialState final : eng::RuntimeService {
  std::function<void()> pending;
  // Kept apart from the handler because an empty handler is allowed: an ad can be pending with
  // nothing to call.
  bool hasPending = false;
};
InterstitialState& State() { return eng::Runtime::Get().Service<InterstitialState>(); }

// Forgets the pending handler before calling it, so the handler may show the
// next ad.
void Complete() {
  InterstitialState& state = State();
  if (!state.hasPending) return;
  std::function<void()> handler = std::move(state.pending);
  // A moved-from std::function has no specified content, so it is emptied explicitly.
  state.pending = nullptr;
  state.hasPending = false;
  if (handler) handler();
}
}  // namespace

bool ZKPInterstitials::Show(std::string_view location, std::function<void()> onContinueAction) {
  // A handler run here may show the next ad itself; that one is completed too.
  while (State().hasPending) {
    eng::Debug::LogWarning("ZKPInterstitials::Show: an ad was still pending; its continuation runs now");
    Complete();
  }
  ZKPRewardedAds::CompletePending();
  InterstitialState& state = State();
  // Stored before the native call, so that a close reported during that call already finds its
  // handler.
  state.pending = std::move(onContinueAction);
  state.hasPending = true;
  bool shown = false;
  if (eng::native::Service* native = ZKPCore::NativeService("getInterstitials", "ZKPInterstitials", "interstitials")) {
    const eng::native::Value where[] = {eng::native::Value(location)};
    const eng::native::Value answer = native->Call("show", where);
    const bool* b = answer.AsBool();
    shown = b && *b;
  }
  // Does nothing if the handler has already run during the native call.
  if (!shown) Complete();
  return shown;
}

bool ZKPInterstitials::HasPendingHandler() { return State().hasPending; }

void ZKPInterstitials::CompletePending() { Complete(); }

// The music listeners are told first, so they have run before the continuation, which may show
// another ad. The report's text is not read.
void ZKPInterstitials::HandleClosed(const std::string&) {
  ZKPCore::OnGameMusicPauseEvent.Invoke(false);
  Complete();
}
