#pragma once
// The loot crate manager of the level scene's armory screen. This form
// shows the crate screen of a kind and leaves it for the level flow (its
// continue and armory buttons); preparing, opening and dealing the cards
// come with the loot crates.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ArmoryDataSaver;
class ArmoryUI;

class LootManager : public eng::Behaviour {
 public:
  // Crate kinds; the value indexes the crate tables.
  enum class crates {
    Default = 0,
    LootBox = 1,
    BadAssLootBox = 2,
    SuperLootBox = 3,
    UltimateLootBox = 4,
    halfLootBox = 5
  };

  eng::Ref<ArmoryUI> armorUI;
  eng::Ref<ArmoryDataSaver> armorySave;
  eng::Ref<eng::GameObject> crateScreen;      // the crate screen
  eng::Ref<eng::GameObject> buttonContainer;  // its buttons, enabled 0.5 s after it opens
  // Run when a crate opened from the shop is closed with its continue button;
  // kept after it runs.
  std::function<void()> OnClose;
  bool isShopOpen = false;
  bool canOpenLoot = false;
  bool OnlyOne = false;
  crates cratesVariation = crates::Default;

  // Shows the crate screen of kind varNo (0 the star crate) with the menu
  // objects hidden; its buttons are enabled after 0.5 s.
  void SetLoot(int varNo, bool isShop);
  void EnableButton();
  // Leaves the crate screen: back to the shop, or on with the level flow
  // without an interstitial.
  void ContinueButton();
  // Leaves the crate screen for the armory of the next level scene.
  void ArmoryButton();
  // Clears the screen so another crate can open in the same scene.
  void ResetLootBox();
};
