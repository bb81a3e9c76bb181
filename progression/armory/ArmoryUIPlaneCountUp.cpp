// The armory screen's hand-over of a plane upgrade's ability count-up: the
// card keeps the old and the new values here when it levels a plane up, and
// the page plays the count-up when the preview stage swaps that plane's model.
#include <algorithm>

#include "progression/armory/ArmoryUI.h"
#include "progression/armory/ui/ArmoryItemPanel.h"

void ArmoryUI::PreparePlaneAbilityUpgradeAnimation(int plane, const std::vector<float>* from,
                                                   const std::vector<float>* to) {
  if (!from || !to) return;
  const std::size_t n = std::min(from->size(), to->size());
  if (n == 0) return;
  _pendingPlaneUpgradeFrom.assign(from->begin(), from->begin() + static_cast<std::ptrdiff_t>(n));
  _pendingPlaneUpgradeTo.assign(to->begin(), to->begin() + static_cast<std::ptrdiff_t>(n));
  _pendingPlaneUpgradeNext.clear();
  _pendingPlaneUpgradeIndex = plane;
}

void ArmoryUI::UpdatePlaneAbilityUpgradeNextValues(int plane, const std::vector<float>* next) {
  if (plane != _pendingPlaneUpgradeIndex || !next) return;
  const std::size_t n = std::min(next->size(), _pendingPlaneUpgradeTo.size());
  if (n == 0) return;
  _pendingPlaneUpgradeNext.assign(next->begin(), next->begin() + static_cast<std::ptrdiff_t>(n));
}

void ArmoryUI::TryPlayPlaneAbilityUpgradeAnimation(int plane) {
  if (plane < 0 || plane != _pendingPlaneUpgradeIndex) return;
  ArmoryItemPanel* page = armoryItem.get();
  if (page && page->gameObject()->activeInHierarchy())
    page->PlayAbilityUpgradeSequence(&_pendingPlaneUpgradeFrom, &_pendingPlaneUpgradeTo,
                                     _pendingPlaneUpgradeNext.empty() ? nullptr : &_pendingPlaneUpgradeNext);
  ClearPendingPlaneAbilityAnimation();
}

void ArmoryUI::ClearPendingPlaneAbilityAnimation() {
  _pendingPlaneUpgradeFrom.clear();
  _pendingPlaneUpgradeTo.clear();
  _pendingPlaneUpgradeNext.clear();
  _pendingPlaneUpgradeIndex = -1;
}
