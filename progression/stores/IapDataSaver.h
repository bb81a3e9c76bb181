#pragma once
// The store-state store: skip tickets, premium planes, offer flags and the
// store's extra-card tiles. One per scene that needs them; it reads its file
// at creation and rewrites the whole file on every change, so the next
// scene's store (and the next run of the app) reads the same state.
//
// File: persistent data folder + "/" + saveData.IapSaveName + ".json", the
// record's compact JSON text. A file that does not parse is moved aside
// ("<name>.json.corrupt") and the scene's record is kept. A save that fails
// is logged, the record stays in memory and the next save writes it.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/RunEvent.h"
#include "engine/core/reflect/Record.h"
#include "engine/math/vector/Vec2Int.h"

class ABmanager;
class ArmoryItem;
class SavingNameSO;
class IngameUI;
class ArmoryUI;
class VibrationManager;

class IapDataSaver : public eng::Behaviour {
 public:
  struct ExtraCards {
    std::string name;
    eng::Vec2Int cardIndex;  // x = item category, y = item index
    bool isPurchased = false;
  };
  struct IapData {
    int skipItsCount = 0;
    std::vector<int> IapUnlockedPlanes;
    std::vector<int> availableIapPlanes;
    int CurrentSlectedIapPlane = 0;
    bool allPlanePurchased = false;
    bool isOneTimeShown = false;
    bool isOneTimePurchased = false;
    bool isNoAdsPopUpShown = false;
    std::vector<ExtraCards> extraCards;
  };

  // Raised with the new ticket count after every change of the count. The
  // list lives for the run and outlives scenes: listeners remove themselves.
  static inline eng::RunEvent<int> SkipItsChanged;

  eng::Ref<SavingNameSO> saveData;
  IapData iapData;
  eng::Ref<IngameUI> UI;
  eng::Ref<ArmoryUI> armoryUI;
  bool isPlayerbase = false;
  eng::Ref<VibrationManager> vM;
  eng::Ref<ABmanager> abM;
  bool isMenu = false;

  void Awake() override;
  void Start() override;

  void LoadIapData();
  void SaveIapData();
  // The file this store reads and writes.
  std::string SavePath() const;

  void AddSkipIts(int addVal);
  // Spends one ticket in place of a rewarded video watched at `location`.
  // Callers test CheckSkipIts first; without a ticket nothing is spent (the
  // count never goes below 0) and the refusal is logged.
  void UseSkipIts(const std::string& location);
  int GetSkipItsCount() const { return iapData.skipItsCount; }
  bool CheckSkipIts() const { return iapData.skipItsCount > 0; }
  void NotifySkipItsChanged();

  // ---- premium planes ----
  const std::vector<int>& GetIapPlaneList() const { return iapData.IapUnlockedPlanes; }
  const std::vector<int>& GetAvailableIapPlaneList() const { return iapData.availableIapPlanes; }
  int GetTotalIapPlaneUnlocked() const { return static_cast<int>(iapData.IapUnlockedPlanes.size()); }
  int GetCurrentIapPlane() const { return iapData.CurrentSlectedIapPlane; }
  // The armory screen's card of the current premium plane; none without it.
  ArmoryItem* GetCurrentIapItem() const;
  bool IsAllPlanePurchased() const { return iapData.allPlanePurchased; }
  // Makes the plane the current one and moves it from available to owned;
  // does not save.
  void AddIapUnlockedPlane(int planeNo);
  // Grants one premium plane and saves; the armory equips it.
  void BuyIapPlane(int planeNo);
  // Grants every available premium plane and saves; the armory unlocks them
  // and equips the last one owned.
  void BuyAllIapPlane();
  // The armory's card of the current premium plane becomes the current card,
  // is unlocked as a premium plane and equipped; an open item page shows it.
  void EquipPlane();

  // ---- offer flags ----
  bool IsOneTimeOfferShown() const { return iapData.isOneTimeShown; }
  void SetOneTimeOffer();
  bool IsOneTimerPurchased() const { return iapData.isOneTimePurchased; }
  void BuyOneTimeOffer();
  bool IsNOAdsPopUpShown() const { return iapData.isNoAdsPopUpShown; }
  void SetNOAdsPopUp();

  // ---- extra-card tiles (a tile outside the list is grown into it) ----
  void SetExtraCards(int tile, int category, int itemIndex);
  eng::Vec2Int GetExtraCard(int tile) const;
  void SetCardsPurchased(int tile, bool bought);
  bool GetCardsPurchased(int tile) const;
  void SaveExtraCards() { SaveIapData(); }

 private:
  void ShowSkipIts();
  void RemoveRepeatedPlanes();
  ExtraCards* Tile(int tile);
};

ENG_RECORD(IapDataSaver::ExtraCards, name, cardIndex, isPurchased)
ENG_RECORD(IapDataSaver::IapData, skipItsCount, IapUnlockedPlanes, availableIapPlanes, CurrentSlectedIapPlane,
           allPlanePurchased, isOneTimeShown, isOneTimePurchased, isNoAdsPopUpShown, extraCards)
