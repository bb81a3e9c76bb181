#pragma once
// Decides which cards the main menu shows: the armory's loadout cards while
// the upgrade-stats feature is off, the upgrade-stats panel while it is on
// (and the plane-upgrade panel is not open), neither while a run goes on.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class MainMenuCardsVisibilityController : public eng::Behaviour {
 public:
  static inline eng::Ref<MainMenuCardsVisibilityController> Instance;

  eng::Ref<eng::GameObject> _armoryCardsPanel;
  eng::Ref<eng::GameObject> _globalUpgradeStatsPanel;

  void Awake() override;
  void OnDestroy() override;
  void SetVisible(bool show);
};
