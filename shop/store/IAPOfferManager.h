#pragma once
// The time-limited offers between levels: which offer belongs to a level
// index, the offer panel opened with the caller's continuations, the
// analytics of a showing, the six-hour stamp of the offer of icon group 4,
// and what taking an offer grants: the no-ads flag, currency bursts that fly
// to the counters and are credited when they land, then after 2 s either a
// loot crate sized by the offer's cards or the caller's success action.
// One manager lives for the run of the app; each level scene's panel and
// store manager register with it.
//
// An offer is taken once per showing: the first take latches the panel
// until it closes or another offer opens, so a second tap (on either
// button) during the wait does nothing. The continuations belong to the
// panel they were opened on: once that panel's scene is gone they are
// dropped and never run.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "foundation/events/MonoSingleton.h"
#include "shop/store/ProductItemEntity.h"

class IAPOfferPanel;
class IapManager;
class ProductItems;

class IAPOfferManager : public MonoSingleton<IAPOfferManager> {
 public:
  // The level indices (0-based) that have an offer of their own.
  static constexpr std::array<int, 18> basicIAPOfferAndLevel = {2,  5,  8,  10, 13, 16, 21, 26, 31,
                                                                36, 41, 46, 51, 56, 61, 66, 71, 76};
  static constexpr const char* PF_IS_STARTED = "IsStarted";

  eng::Ref<IAPOfferPanel> IapOfferPanel;
  eng::Ref<eng::GameObject> IapOfferPanelGO;
  // The store manager of the current scene.
  eng::Ref<IapManager> IAPManager;
  // The identifier of the offer the level HUD opened last; for the run of
  // the app, never saved.
  std::string LastPopupOffer;
  // Analytics name by store key.
  std::map<std::string, std::string, std::less<>> eventNames;

  // The group key of level index x with amount v, or nothing.
  static std::optional<std::string> CaluGroup(int x, double v);
  // The crate kind of an offer's card count (0 cards: none).
  static int CrateKindOfCards(int cards);
  // The offer of a level index (the amount is not used), or none.
  const ProductItemEntity* GetProductItemEntity(int currentLevel, unsigned countAmount) const;
  const ProductItemEntity* GetProductItemEntity(const std::string& id) const;
  const ProductItemEntity* GetProductItemEntityByStoreId(const std::string& storeId) const;
  void RigistView(IAPOfferPanel* panel);
  // Shows the offer with analytics, the six-hour stamp (with a success
  // action, icon group 4), the level HUD's menu hidden and its currency panel
  // shown; keeps the two continuations, replacing the last ones.
  void Open(const ProductItemEntity* offer, std::function<void(bool)> onPurchase, std::function<void()> noThanks);
  // Shows the offer without analytics, stamp, menu change or sound (the
  // six-hour icon reopens its offer so).
  void OpenIapsTimer(const ProductItemEntity* offer, std::function<void(bool)> onPurchase,
                     std::function<void()> noThanks);
  void Close();
  void NoThanks();
  // The player takes the offer shown.
  void Take();
  // Whether the offer shown has been taken (its grant is running).
  bool IsTaken() const { return _taken; }

  // Calls `action` with whether "IsStarted" was 1 already, and sets it to 1.
  void CheckIAPOfferPopUp(const std::function<void(bool)>& action);
  void ResetIAPOfferPopUp();
  void CloseNewIAPOfferPanel() {}

 protected:
  void InitSingleton() override;

 private:
  const ProductItems* Catalogue() const;
  void Present(const ProductItemEntity& offer, std::function<void(bool)> onPurchase, std::function<void()> noThanks);
  bool ActionsLive() const;
  void Burst(int currency, int amount, std::function<void()> callback);
  eng::Routine Reward(ProductItemEntity offer);
  std::function<void(bool)> _onPurchase;
  std::function<void()> _noThanks;
  eng::Ref<IAPOfferPanel> _actionsOwner;  // the panel the continuations were opened on
  std::optional<ProductItemEntity> _productItemEntity;
  bool _taken = false;
};
