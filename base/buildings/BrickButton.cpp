/*
 * Passes presses to the player base screen: the brick count at press time decides between throwing
 * and asking for more, and a release calls StopShoot in either case.
 */
#include "base/buildings/BrickButton.h"

#include "base/PlayerBase.h"
#include "engine/scene/Reflection.h"

ENG_COMPONENT(BrickButton, eng::Behaviour)
ENG_FIELDS(BrickButton, pB)

void BrickButton::OnPointerDown(const eng::PointerEventData&) {
  PlayerBase* screen = pB.get();
  if (!screen) return;
  if (screen->brickNoPref > 0)
    screen->StartShoot();
  else
    screen->NeedMoreBricks();
}

void BrickButton::OnPointerUp(const eng::PointerEventData&) {
  if (PlayerBase* screen = pB.get()) screen->StopShoot(false);
}
