#pragma once
// The store canvas.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class ArmoryUI;

class IapCanvas : public eng::Behaviour {
 public:
  // The store's part of the main menu.
  eng::Ref<eng::GameObject> menuPanel;
  eng::Ref<ArmoryUI> armoryUI;

  // Re-checks the price state of each extra-card tile when the extra-card
  // offers are on. There are no tiles until the store deals them.
  void CheckCardsEconomy();
  // Switches off the armory's input while a card burst of `count` particles
  // flies from `Pos`; `addVal` is not used and nothing is credited here.
  void RewardCards(eng::RectTransform* Pos, int addVal, int count);
};
