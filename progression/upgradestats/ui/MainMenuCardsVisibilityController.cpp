/*
 * Switches the menu's two card groups through one call, SetVisible. Hiding turns both off; showing
 * picks one by the feature switch and lets an open plane-upgrade panel hold back the stats panel.
 * The choice is made at the moment of the call, so a later change of either condition needs
 * another call to take effect.
 */
#include "progression/upgradestats/ui/MainMenuCardsVisibilityController.h"

#include "engine/scene/Reflection.h"
#include "foundation/GameHooks.h"
#include "foundation/events/FirstInstance.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "progression/upgradestats/ui/GlobalUpgradeStatsPanelUI.h"

ENG_COMPONENT(MainMenuCardsVisibilityController, eng::Behaviour)
ENG_FIELDS(MainMenuCardsVisibilityController, _armoryCardsPanel, _globalUpgradeStatsPanel)
ENG_METHODS(MainMenuCardsVisibilityController, SetVisible)

void MainMenuCardsVisibilityController::Awake() {
  // A live controller keeps the place; one of an unloaded scene reads as none.
  FirstInstance::Register(Instance, this);
}

void MainMenuCardsVisibilityController::OnDestroy() {
  // Only the registered controller clears the place; a duplicate being destroyed leaves the
  // registered one reachable.
  if (Instance.get() == this) Instance = nullptr;
}

void MainMenuCardsVisibilityController::SetVisible(bool show) {
  eng::GameObject* armoryCards = _armoryCardsPanel.get();
  eng::GameObject* statsPanel = _globalUpgradeStatsPanel.get();
  if (!show) {
    if (armoryCards) armoryCards->SetActive(false);
    if (statsPanel) statsPanel->SetActive(false);
    return;
  }
  // The hook may be unset, which counts as no panel open.
  const bool suppressed = GameHooks::planeUpgradePanelOpen && GameHooks::planeUpgradePanelOpen();
  const bool enabled = UpgradeStatsManager::IsFeatureEnabled();
  // This depends on the feature alone: while the plane-upgrade panel holds back the stats, the
  // armory cards do not take their place.
  if (armoryCards) armoryCards->SetActive(!enabled);
  if (!statsPanel) return;
  const bool showStats = enabled && !suppressed;
  statsPanel->SetActive(showStats);
  if (showStats)
    if (auto* panel = statsPanel->GetComponent<GlobalUpgradeStatsPanelUI>()) panel->RefreshAllCards();
}
