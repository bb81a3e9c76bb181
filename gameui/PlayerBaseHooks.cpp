// The player base's answers from the play layer (base/BaseHooks.h), set once
// at start with the game's types: the end phase's missiles carry its bricks,
// and its need-bricks popup is the popup manager's.

#include <functional>
#include <utility>

#include "base/BaseHooks.h"
#include "base/PlayerBase.h"
#include "combat/endphase/partrocket.h"
#include "engine/core/Debug.h"
#include "engine/core/reflect/Registration.h"
#include "foundation/ui/PopupManager.h"
#include "gameui/PopupNeedBricksPanel.h"

namespace {

// Hands one brick to a missile, which flies it along the points to the base. A mover of another
// type cannot fly, so BuildBase is called directly and the brick still counts.
void FlyBrick(eng::Behaviour& mover, PlayerBase& screen, const std::vector<eng::Vec3>& points) {
  auto* missile = dynamic_cast<partrocket*>(&mover);
  if (!missile) {
    eng::Debug::LogWarning("PlayerBase:: a brick mover is not a missile; the brick arrives at once.");
    screen.BuildBase();
    return;
  }
  // Both fields are set before MoveRocket, so the flight starts out already knowing the screen it
  // serves.
  missile->isPlayerBase = true;
  missile->pBase = &screen;
  missile->MoveRocket(points, nullptr, nullptr);
}

// A mover that is not a partrocket counts as landed, which fits FlyBrick: it never launches such a
// mover.
bool BrickInFlight(const eng::Behaviour& mover) {
  const auto* missile = dynamic_cast<const partrocket*>(&mover);
  return missile && missile->canmove;
}

// Clears the same flag BrickInFlight reads, so the mover counts as landed straight after this
// call.
void StopBrick(eng::Behaviour& mover) {
  if (auto* missile = dynamic_cast<partrocket*>(&mover)) missile->canmove = false;
}

// On false, onClick is dropped without being called, so the caller must go on without an answer.
// On true, the answer arrives later as the enum's number: OfferTaken comes through as 2.
bool OpenNeedBricks(std::function<void(int)> onClick) {
  PopupManager* manager = PopupManager::Instance();
  PopupNeedBricksPanel* popup =
      manager ? manager->Show<PopupNeedBricksPanel>(PopupManager::PopupType::PopupNeedBricks) : nullptr;
  if (!popup) {
    eng::Debug::LogWarning("PlayerBase:: no need-bricks popup in this scene.");
    return false;
  }
  // Assigned anew at each opening, so it replaces a handler left by an earlier one.
  popup->OnClick = [onClick = std::move(onClick)](PopupNeedBricksPanel::OnClickType type) {
    if (onClick) onClick(static_cast<int>(type));
  };
  return true;
}

void SetPlayerBaseHooks() {
  BaseHooks::flyBrick = &FlyBrick;
  BaseHooks::brickInFlight = &BrickInFlight;
  BaseHooks::stopBrick = &StopBrick;
  BaseHooks::openNeedBricks = &OpenNeedBricks;
}

}  // namespace

ENG_REGISTRATION_STEP(&SetPlayerBaseHooks)
