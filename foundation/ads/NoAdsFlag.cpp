/*
 * The preference is the flag's only state; any value but 1 is off.
 */
#include "foundation/ads/NoAdsFlag.h"

#include "engine/storage/Prefs.h"
#include "foundation/ShopPrefKeys.h"

bool NoAdsFlag::IsOn() { return eng::Prefs::GetInt(ShopPrefKeys::NoAds, 0) == 1; }

void NoAdsFlag::TurnOn() {
  if (IsOn()) return;
  eng::Prefs::SetInt(ShopPrefKeys::NoAds, 1);
}
