/*
 * Computes a bomb's power at an item level and lists the entry's fields for reflection.
 */
#include "progression/catalogue/RocketDataClass.h"

#include "base/PlayerBase.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/scene/Reflection.h"
#include "foundation/GameHooks.h"
#include "foundation/remoteconfig/ABmanager.h"

ENG_ASSET(RocketDataClass, eng::Asset)
ENG_FIELDS(RocketDataClass, title, displayName, Img, description, unlockNo, newUnlockLevelNo, abilities, AddCashAmount,
           cashAmount)

int RocketDataClass::RocketAbilities::GetPower(int level, int powerUpgrade) const {
  // Power 100 at level 3 with a step of 100 gives 400; the saturating steps keep huge levels from
  // overflowing.
  const int p = eng::RtMath::SaturatingAdd(power, eng::RtMath::SaturatingMul(level, powerUpgrade));
  const ABmanager* ab = ABmanager::Instance.get();
  // Without the A/B holder the plain sum is returned and the player-base level is not read.
  if (!ab || !ab->base_start_power_eb() || GameHooks::LevelIndex() < 7) return p;
  const float factor =
      ab->base_start_power_base_eb() + ab->base_start_power_step_eb() * static_cast<float>(PlayerBase::GetBaseLevel());
  const float scaled = factor * static_cast<float>(p);
  return eng::RtMath::ToIntChecked(eng::RtMath::Round(static_cast<double>(scaled)));
}
