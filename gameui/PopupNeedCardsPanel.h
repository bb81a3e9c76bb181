#pragma once
// The "not enough cards" popup, opened by the armory for one item. Its video
// grants exactly one card to that item and reports 2 s later; the popup
// closes before the video plays. Its card offer opens a loot crate.

#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ui/PopupBase.h"

class ArmoryItem;

class PopupNeedCardsPanel : public PopupBase {
 public:
  enum class OnClickType { None = 0, Close = 1, OfferTaken = 2, StartNewLevel = 3, GetSomeCardByRv = 4 };

  std::function<void(OnClickType)> OnClick;  // set by the opener after Show
  eng::Ref<eng::GameObject> skipItObj;
  eng::Ref<eng::RectTransform> particleStartPos;

  // Defined in the source, where ArmoryItem is complete.
  ArmoryItem* ItemData() const;
  void set_ItemData(ArmoryItem* item);

  void PopupShow() override;
  void PopupClose() override;
  void GetSomeCardByRv();
  void RvExtraMoney();
  void GrantMultiplyRv(bool isSuccess);
  void WaiteInvokeOnClick();
  void StartNewLevel();
  void NoThanks();
  // The panel's card offer was taken and paid (the store's offer path calls
  // this): the armory canvas is raised to the top, a crate of kind 1 opens
  // as from the shop (the popup closes first), and closing it puts the canvas back, re-checks the
  // armory's cards and reports OfferTaken.
  void CardOfferTaken();

 private:
  void Report(OnClickType type);
  eng::Ref<ArmoryItem> _itemData;
};
