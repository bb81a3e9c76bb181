/*
 * Pay settles a request in a fixed order: no wallet ends it, a held ticket is spent at once, and
 * otherwise the video is tried. The ticket path finishes before Pay returns, while the video path
 * leaves the outcome to a closure that owns the request's callbacks.
 */
#include "foundation/ads/RewardPayment.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Time.h"

namespace RewardPayment {

namespace {
// A wallet whose hasTicket is unset counts as holding none, which leads to the video.
bool Holds(const GameHooks::TicketWallet& wallet) { return wallet.hasTicket && wallet.hasTicket(); }
}  // namespace

Route Pay(const Ways& ways, Request request) {
  if (!ways.wallet) return Route::Nothing;
  const GameHooks::TicketWallet& wallet = *ways.wallet;
  if (!Holds(wallet)) {
    if (!ways.playVideo) return Route::NoVideo;
    auto onClosed = [onEarned = std::move(request.onEarned), onDeclined = std::move(request.onDeclined)](bool watched) {
      if (watched) {
        if (onEarned) onEarned(Means::Video);
      } else if (onDeclined) {
        onDeclined();
      }
    };
    // onClosed may already have run when this returns, so Route::Video does not mean the outcome
    // is still open.
    return ways.playVideo(request.placement, std::move(onClosed)) ? Route::Video : Route::NoVideo;
  }
  // The earned reward may destroy the button; the badge then plays nowhere.
  eng::Ref<eng::GameObject> marker = request.badgeMarker;
  if (wallet.spend) wallet.spend(request.placement);
  if (request.onEarned) request.onEarned(Means::Ticket);
  // A caller's pause does not outlast a reward paid at once.
  eng::Time::set_timeScale(1);
  if (wallet.playSpendBadge) wallet.playSpendBadge(marker.get(), request.cameraBadge);
  return Route::Ticket;
}

std::optional<GameHooks::TicketWallet> SceneWallet() {
  return GameHooks::sceneTicketWallet ? GameHooks::sceneTicketWallet() : std::nullopt;
}

bool SceneHoldsTicket() {
  const std::optional<GameHooks::TicketWallet> wallet = SceneWallet();
  return wallet && Holds(*wallet);
}

}  // namespace RewardPayment
