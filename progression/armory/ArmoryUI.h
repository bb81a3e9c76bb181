#pragma once
// The armory screen.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "shop/IapCanvas.h"

class ArmoryItem;
class LootManager;

class ArmoryUI : public eng::Behaviour {
 public:
  // The loadout menu.
  eng::Ref<eng::GameObject> menuPanel;
  // The store canvas, with its own menu panel.
  eng::Ref<IapCanvas> iapCanvas;
  eng::Ref<eng::GameObject> eventSystem;  // the UI input object; hidden to block all input
  eng::Ref<LootManager> lootM;
  // The item cards, by item index of their category.
  std::vector<eng::Ref<ArmoryItem>> rocketItems;
  std::vector<eng::Ref<ArmoryItem>> planeItems;
  std::vector<eng::Ref<ArmoryItem>> gunItems;

  // Re-checks the card values of every armory item and of the open item page.
  // The items register with the screen when the armory is built; until then
  // there is nothing to re-check.
  void CheckCardsEconomy();
  // Re-checks the card values of the main-menu items.
  void CheckMenuEconomy();
  // The canvas on this screen's object draws on top (3333) or at its own
  // order (30).
  void SetArmoryUICanvasSortOrder(bool v);
  // Copies `item`'s cards to the other views of the same item, then
  // CheckCardsEconomy.
  void UpdateItemOfUI(ArmoryItem* item);
};
