/*
 * Applies the bomb ordering on creation, at start, and when the remote configuration reports ready
 * while the component is enabled. The later attempts matter because an attempt does nothing until
 * the experiment value can be read. Each attempt works directly on the shared catalogue, and
 * OnDisable removes the subscription that OnEnable made.
 */
#include "progression/ArmoryDataSaver.h"

#include <string>
#include <utility>

#include "engine/scene/Reflection.h"
#include "foundation/switches/GreenBombFeature.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"
#include "progression/ArmoryDataStorage.h"
#include "progression/IapDataSaver.h"

ENG_COMPONENT(ArmoryDataSaver, eng::Behaviour)
ENG_FIELDS(ArmoryDataSaver, armoryData, iapData)

void ArmoryDataSaver::Awake() { ApplyGreenBombOrderIfNeeded(); }

void ArmoryDataSaver::Start() { ApplyGreenBombOrderIfNeeded(); }

void ArmoryDataSaver::OnEnable() {
  OV_RemoteConfigHelper::OnRemoteReady += eng::Bind(this, &ArmoryDataSaver::ApplyGreenBombOrderIfNeeded);
}

void ArmoryDataSaver::OnDisable() {
  OV_RemoteConfigHelper::OnRemoteReady -= eng::Bind(this, &ArmoryDataSaver::ApplyGreenBombOrderIfNeeded);
}

void ArmoryDataSaver::ApplyGreenBombOrderIfNeeded() {
  bool greenFirst = false;
  if (!GreenBombFeature::TryGetEnabled(greenFirst)) return;
  ArmoryDataStorage* catalogue = armoryData.get();
  if (!catalogue || catalogue->rockets.size() < 2) return;
  const bool swapped = GreenBombFeature::EnsureFirstTwoOrderByName(
      &catalogue->rockets, greenFirst,
      [](const eng::Ref<RocketDataClass>& bomb) { return bomb ? bomb->title : std::string(); });
  // Without a swap the numbers already sit at their positions, and exchanging them would misplace
  // them. After a swap, a bomb that brought unlockNo 5 to position 0 gets back the 1 that belongs
  // there.
  if (!swapped) return;
  RocketDataClass* first = catalogue->rockets[0].get();
  RocketDataClass* second = catalogue->rockets[1].get();
  // The positions keep their progression data: swap it back between the two.
  std::swap(first->unlockNo, second->unlockNo);
  std::swap(first->newUnlockLevelNo, second->newUnlockLevelNo);
  std::swap(first->abilities, second->abilities);
  std::swap(first->cashAmount, second->cashAmount);
  std::swap(first->AddCashAmount, second->AddCashAmount);
}
