#pragma once
// The store-state store: skip tickets, premium planes, offer flags and the
// store's extra-card tiles. One per scene that needs them; it reads its file
// at creation and rewrites the whole file on every change, so the next
// scene's store (and the next run of the app) reads the same state.
//
// File: persistent data folder + "/" + saveData.IapSaveName + ".json", the
// record's compact JSON text. A file that does not parse is moved aside
// ("<name>.json.corrupt") and the scene's record is kept.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/RunEvent.h"
#include "engine/core/Record.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2Int.h"
#include "engine/storage/MathCodecs.h"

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
  bool isMenu = false;

  void Awake() override;
  void Start() override;

  void LoadIapData();
  void SaveIapData();
  // The file this store reads and writes.
  std::string SavePath() const;

  void AddSkipIts(int addVal);
  // Spends one ticket in place of a rewarded video watched at `location`.
  // Callers test CheckSkipIts first; the count has no lower bound here.
  void UseSkipIts(const std::string& location);
  int GetSkipItsCount() const { return iapData.skipItsCount; }
  bool CheckSkipIts() const { return iapData.skipItsCount > 0; }
  void NotifySkipItsChanged();

 private:
  void ShowSkipIts();
  void RemoveRepeatedPlanes();
};

ENG_RECORD(IapDataSaver::ExtraCards, name, cardIndex, isPurchased)
ENG_RECORD(IapDataSaver::IapData, skipItsCount, IapUnlockedPlanes, availableIapPlanes, CurrentSlectedIapPlane,
           allPlanePurchased, isOneTimeShown, isOneTimePurchased, isNoAdsPopUpShown, extraCards)
