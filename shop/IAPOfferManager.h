#pragma once
// The time-limited offers between levels: which offer belongs to a level
// index, the offer panel opened with the caller's continuations, and what
// taking an offer grants (cash, bricks and skip tickets at once, then either
// a loot crate sized by the offer's cards or the caller's success action).
// One manager lives for the run of the app; each level scene's panel
// registers with it. This form leaves out the offer analytics, the six-hour
// window and the no-ads grant, which come with the store.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "foundation/events/MonoSingleton.h"
#include "shop/ProductItemEntity.h"

class IAPOfferPanel;
class ProductItems;

class IAPOfferManager : public MonoSingleton<IAPOfferManager> {
 public:
  // The level indices (0-based) that have an offer of their own.
  static constexpr std::array<int, 18> basicIAPOfferAndLevel = {2,  5,  8,  10, 13, 16, 21, 26, 31,
                                                                36, 41, 46, 51, 56, 61, 66, 71, 76};

  eng::Ref<IAPOfferPanel> IapOfferPanel;
  eng::Ref<eng::GameObject> IapOfferPanelGO;
  // The identifier of the offer the level HUD opened last; for the run of
  // the app, never saved.
  std::string LastPopupOffer;

  // The group key of level index x with amount v, or nothing.
  static std::optional<std::string> CaluGroup(int x, double v);
  // The offer of a level index (the amount is not used), or none.
  const ProductItemEntity* GetProductItemEntity(int currentLevel, unsigned countAmount) const;
  const ProductItemEntity* GetProductItemEntity(const std::string& id) const;
  void RigistView(IAPOfferPanel* panel);
  // Shows the offer with the level HUD's menu hidden and its currency panel
  // shown; keeps the two continuations, replacing the last ones.
  void Open(const ProductItemEntity* offer, std::function<void(bool)> onPurchase, std::function<void()> noThanks);
  void Close();
  void NoThanks();
  // The player takes the offer shown.
  void Take();

 private:
  const ProductItems* Catalogue() const;
  eng::Routine Reward(ProductItemEntity offer);
  std::function<void(bool)> _onPurchase;
  std::function<void()> _noThanks;
  std::optional<ProductItemEntity> _productItemEntity;
};
