#pragma once
// What the two item-unlock panels share: the item's texts from the
// catalogue, equipping the shown item with its analytics, and the armory
// screen of the level HUD that video access refreshes.

#include <string>

class ArmoryDataSaver;
class ArmoryDataStorage;
class ArmoryUI;

class ItemUnlockRules {
 public:
  ItemUnlockRules() = delete;

  // The catalogue's title and description of the item: category 0 bombs,
  // 1 planes, any other value guns; "" without a catalogue or past the list.
  static std::string Title(const ArmoryDataStorage* catalogue, int category, int index);
  static std::string Description(const ArmoryDataStorage* catalogue, int category, int index);
  // Equips the item in the store (category 0, 1 or 2; any other equips
  // nothing) and reports "itemEquipped" with the level counter + 1. False
  // when nothing was equipped.
  static bool Equip(ArmoryDataSaver* store, const ArmoryDataStorage* catalogue, int category, int index);
  // The scene's armory screen (the level HUD's); none in a scene without
  // one (the player base).
  static ArmoryUI* HudArmory();
  // The HUD's level counter; the stored counter in a scene without a HUD.
  static int HudLevelIndex();
};
