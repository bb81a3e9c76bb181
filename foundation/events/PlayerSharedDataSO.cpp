/*
 * Stores each new speed before raising its event, so a listener that reads the getter sees the
 * value it was passed, and listeners of the other two speeds are not called.
 */
#include "foundation/events/PlayerSharedDataSO.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(PlayerSharedDataSO, eng::Asset)
ENG_FIELDS(PlayerSharedDataSO, _currentSpeed, _defaultFlySpeed, _bgMoveSpeed)

void PlayerSharedDataSO::CurrentSpeedUpdate(float currentSpeed) {
  _currentSpeed = currentSpeed;
  OnCurrentSpeedUpdate.Invoke(currentSpeed);
}

void PlayerSharedDataSO::DefaultFlySpeedUpdated(float speed) {
  _defaultFlySpeed = speed;
  OnDefaultFlySpeedUpdated.Invoke(speed);
}

void PlayerSharedDataSO::BgMoveSpeedUpdated(float bgMoveSpeed) {
  _bgMoveSpeed = bgMoveSpeed;
  OnBgMoveSpeedUpdated.Invoke(bgMoveSpeed);
}
