#pragma once
// An armory item card. This form holds what the foundation and the armory
// store reach: the item categories, the card count, the grant of cards and
// the newly-unlocked mark; the card's displays, prices and saving into the
// armory store are added with the armory screens.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflection.h"

class ArmoryUI;
class pluginScript;

class ArmoryItem : public eng::Behaviour {
 public:
  // Item categories, used everywhere as the plain integer.
  enum class ItemList : std::int32_t { Bomb = 0, Plane = 1, Gun = 2 };
  // The analytics text of a category: "Bombs", "Planes", "Guns"; "" else.
  static std::string_view CategoryText(int category);

  ItemList Variation = ItemList::Bomb;  // the card's category
  int itemIndex = 0;                    // the item's index inside its category
  bool isSelectd = false;               // the item is the equipped one of its category
  eng::Ref<ArmoryUI> armoryUI;
  std::string itemName;
  std::string categoryName;
  int currentCard = 0;  // cards held
  int totalCard = 0;    // cards needed for the next level
  eng::Ref<pluginScript> pS;
  // The item has an entry in the store's newly-unlocked list: its position
  // there and the crates that will still show it first.
  bool isNewlyUnlocked = false;
  int newUnlockIndex = 0;
  int newUnlockCount = 0;

  void OnEnable() override;
  // The cards grow by addVal; a "cardTransaction" reports the gain.
  void AddCards(int addVal);
  // Sets or clears the equipped mark.
  void SelectItem();
  void DeSelectItem();
  // Makes this item the equipped one of its category on the armory screen
  // (saved in the store) and returns the category; any other category
  // selects nothing and gives 0.
  int EquipItem();
  // Marks the item as newly unlocked at `index` of the store's list.
  void SetNewlyUnlocked(int index, int count);
};

ENG_ENUM(ArmoryItem::ItemList, Bomb, Plane, Gun)
