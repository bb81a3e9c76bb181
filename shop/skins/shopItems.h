#pragma once
// One skin card of the hangar: which skin it stands for, whether the player
// owns it, and how it is sold. A card is owned, locked until a level is
// reached, on sale for cash, or on sale for a rewarded video when the cash
// does not cover its price; a tap previews the skin on the stage and equips
// it when owned. Its set-up puts a skin not owned in the shop manager's lists
// of prizes (the daily calendar and the reward bar draw from them); unlocking
// it owns the skin, equips it and takes it off those lists.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/color/Color.h"
#include "engine/scene/MediaAssets.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"

class ArmoryUI;
class RvImpressCaller;
class shopmanager;
class shopObj;

class shopItems : public eng::Behaviour {
 public:
  // What a card offers, as its price view shows it.
  enum class CardState { Owned, LockedByLevel, OnSaleCash, OnSaleVideo };
  // The card's state: locked by level while the displayed level (the 0-based
  // counter + 1) is below `unlockLevelNo`; on sale for cash when the cash
  // covers the price, else for a video.
  static CardState StateOf(bool owned, int levelNoPref, int unlockLevelNo, int cash, int money);
  // The price label's font size: 45 for a price of 100000 or more, else the
  // size it has.
  static int PriceFontSize(int money, int current);

  int UnlocklevelNo = 0;               // displayed level from which the card is on sale
  eng::Ref<eng::Text> reachLevelText;  // "Reach Level N" or "Owned"
  eng::Ref<eng::Text> ItemNameText;
  eng::Ref<eng::Image> BorderImg;
  eng::Ref<eng::Image> itemImg;  // the skin picture
  bool isEpic = false;
  eng::Ref<eng::GameObject> lockObj;
  eng::Ref<eng::Sprite> OwnedSprite;
  eng::Color ownedTextColor = eng::Color(1, 1, 1, 1);
  eng::Color UnlockedColor = eng::Color(1, 1, 1, 1);
  eng::Color lockedColor = eng::Color(1, 1, 1, 1);
  std::vector<eng::Ref<eng::GameObject>> SelectedObj;  // [0] selection frame, [1] equipped mark
  eng::Ref<eng::Image> SlecetedImg;
  int selectedNo = 0;  // texture table of the preview: 0 common, else epic
  eng::Ref<eng::GameObject> RvButton;
  int Money = 0;
  eng::Ref<eng::Text> ItemPriceText;
  eng::Ref<eng::Image> cashButton;
  bool isRv = false;
  eng::Color RvColor = eng::Color(1, 1, 1, 1);
  eng::Ref<eng::GameObject> skipItsObj;
  eng::Ref<eng::GameObject> UnLockedItemObj;  // the purchase controls
  eng::Ref<eng::GameObject> LockedItemObj;    // the status label
  int sI = 0;                                 // skin index in its family
  bool isUnlocked = false;
  // The shop manager (the card reads the HUD's level and cash through it),
  // the armory screen, the preview stage.
  eng::Ref<shopmanager> sM;
  eng::Ref<ArmoryUI> armoryUI;
  eng::Ref<shopObj> sO;
  eng::Ref<eng::GameObject> Indicator;  // new-skin marker
  eng::Ref<RvImpressCaller> rVI;
  std::string rvLoction;

  // Set-up, once per scene: an owned skin shows as owned; a skin not owned
  // joins the shop manager's lists of skins not owned (an epic one the daily
  // pool and the epic reward pool, a common one the common reward pool).
  void SetShop();
  void ActiveItem();
  void SetPriceValue(bool isStart);
  void StarTFunction();
  void OnCall();
  void OnButtonPress();
  // The purchase button. In cash mode the balance is checked again: too
  // little cash refreshes the price view and spends nothing.
  void BuyItem();
  void RewardSkin(bool isSucess);
  // The skin becomes owned (saved in the armory store) and is equipped at
  // once; the card leaves the lists of skins not owned.
  void Unlock();
  // The armory store equips the skin, and the manager and the player's plane
  // wear it.
  void SetItem();
  void Selected();
  void UnSelected();
  void SetSelectedImg();
  // The reward bar's preview: this skin, locked, on plane `planeNo`.
  void SetReward(int planeNo);

 private:
  shopmanager* Manager() const;
  shopObj* Stage() const;
  ArmoryUI* Armory() const;
  CardState CurrentState() const;
};
