#pragma once
// One skin card of the hangar: which skin it stands for and whether the
// player owns it. Its set-up puts a skin not owned in the shop manager's
// lists of prizes (the daily calendar and the reward bar draw from them);
// unlocking it owns the skin, equips it and takes it off those lists.
//
// This form holds the ownership side that the daily calendar needs; the
// card's price, video purchase and selection marks come with the skin shop's
// cards.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class shopmanager;

class shopItems : public eng::Behaviour {
 public:
  eng::Ref<eng::Text> reachLevelText;  // "Owned" once owned
  eng::Ref<eng::Text> ItemNameText;
  eng::Ref<eng::Image> itemImg;  // the skin picture
  bool isEpic = false;
  eng::Ref<eng::GameObject> lockObj;
  int sI = 0;  // skin index in its family
  bool isUnlocked = false;
  eng::Ref<shopmanager> sM;

  // The card's set-up: an owned skin shows as owned; a skin not owned joins
  // the shop manager's lists of skins not owned (an epic one the daily pool
  // and the epic reward pool, a common one the common reward pool).
  void StarTFunction();
  // The skin becomes owned (saved in the armory store) and is equipped at
  // once; the card leaves the lists of skins not owned.
  void Unlock();
  // The armory store owns the skin, and the manager and the player's plane
  // wear it.
  void SetItem();

 private:
  shopmanager* Manager() const;
  void ShowOwned();
};
