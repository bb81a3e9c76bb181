#pragma once
// Paying for a reward with a skip ticket or a rewarded video: the one rule
// every reward button follows. A held ticket pays at once (one ticket is
// spent, the reward is earned, game time runs again and the spend badge
// plays at the button); without a ticket the rewarded video plays and the
// reward is earned only when it was watched to its end. A scene without a
// ticket hub offers neither, and the press does nothing.
//
// What differs between the buttons is a parameter of the request: the
// placement the ticket or video is booked under, what happens when the
// reward is earned, what happens when it is declined, and where the badge
// plays. The admanager pays through this with the scene's wallet and its
// video; tests pay through it with their own.

#include <functional>
#include <optional>
#include <string>

#include "foundation/GameHooks.h"

namespace eng {
class GameObject;
}

namespace RewardPayment {

// What paid for an earned reward.
enum class Means { Ticket, Video };

// What the press led to at once.
enum class Route {
  Nothing,  // no ticket hub: nothing is spent, shown or called
  Ticket,   // a ticket was spent and the reward earned
  Video,    // the video was asked for; the request hears of it when it closes
  NoVideo,  // no ticket and no video ready: neither callback runs
};

// What the scene offers to pay with.
struct Ways {
  // The scene's skip tickets; none when the scene has no ticket hub.
  std::optional<GameHooks::TicketWallet> wallet;
  // Asks for the rewarded video at `placement`. `onClosed` gets whether the
  // video was watched to its end (false at once when it could not be shown).
  // Returns false when no video could be asked for; `onClosed` then never
  // runs.
  std::function<bool(const std::string& placement, std::function<void(bool watched)> onClosed)> playVideo;
};

// One reward button's differences.
struct Request {
  // The placement the ticket or the video is booked under.
  std::string placement;
  // The reward was earned, by a ticket or by a watched video.
  std::function<void(Means)> onEarned;
  // The video was closed before its end or could not be shown.
  std::function<void()> onDeclined;
  // Where the ticket's spend badge plays (the camera's badge when
  // `cameraBadge`); may be none.
  eng::GameObject* badgeMarker = nullptr;
  bool cameraBadge = false;
};

// Pays for `request` with a ticket when one is held, else with the video.
Route Pay(const Ways& ways, Request request);

// Whether the scene's wallet holds a ticket, so that a reward button shows
// the ticket in place of the video's icon; false without a ticket hub.
[[nodiscard]] bool SceneHoldsTicket();

// The scene's wallet through the game's hook; none without a ticket hub.
[[nodiscard]] std::optional<GameHooks::TicketWallet> SceneWallet();

}  // namespace RewardPayment
