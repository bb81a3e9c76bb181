#pragma once
// The armory save store: one per scene that needs armory state (level
// scenes, the player base, the attack level). At creation it reads its eight
// files (bombs, planes, guns, skins, cards, crate progress, badges, video
// access), computes every item's ability values and the next unlock levels,
// pushes the equipped items into the run and, once per installation, rebuilds
// the unlock lists from the player's progress. Every change made through it
// rewrites the whole file of the changed record at once.
//
// Files: persistent data folder + "/" + the base name from `saveData` +
// ".json", each the compact JSON text of its record. After every read each
// per-item list is brought to the catalogue's size (padded, never shortened;
// entry 0 of an unlock list is true; a list the file lacks is the scene's)
// and the equipped indexes are clamped into the catalogue. A file that does
// not parse is kept aside (RecordFile) and the scene's record is used. A save
// that fails is logged, the record stays in memory and the file is written
// again with the next save of this store.
//
// Categories are ArmoryItem::ItemList: 0 bombs, 1 planes, 2 guns.
//
// Sources: ArmoryDataSaver.cpp holds the registration, the lifecycle, the
// files, the green-bomb order, the installation rebuild and the crate stars;
// ArmoryDataSaverLevels.cpp the levels and abilities, the cards and the
// prices; ArmoryDataSaverEquip.cpp the equip and skin sections;
// ArmoryDataSaverUnlocks.cpp the unlocks. ArmoryDataSaverInternal.h holds the
// helpers they share.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/reflect/Record.h"
#include "engine/math/vector/Vec3Int.h"

class ArmoryDataStorage;
class ArmoryItem;
class ArmoryItemUnlock;
class ArmoryUI;
class IapDataSaver;
class LevelItemUnlockedPanel;
class LootBoxData;
class PlaneUpgradeConfig;
class SavingNameSO;
class newrocketContrlr;
class planeCntrlr;
class planegunmanager;
class ShooterCntrl;
class shopmanager;

class ArmoryDataSaver : public eng::Behaviour {
 public:
  struct RocketData {
    int currentRocketNo = 0;
    int totalUnlocked = 0;  // kept in the file; no rule reads it
    std::vector<bool> totalUnlockedList = {true, false, false, false, false, false, false, false};
    int nextBaseLevel = 0;  // 1000 when no bomb is left to unlock by base level
    std::vector<int> upgrades;
  };
  struct GunData {
    int currentGunNo = 0;
    int totalUnlocked = 0;
    std::vector<bool> totalUnlockedList = {true, false, false, false, false};
    int nextBaseLevel = 0;
    std::vector<int> upgrades;
  };
  struct PlaneData {
    int currentPlaneNo = 0;
    int totalUnlocked = 0;
    std::vector<bool> totalUnlockedList = {true, false, false, false, false};
    int nextBaseLevel = 0;
    std::vector<int> upgrades;  // grows when a plane past its end is read
  };
  struct SkinData {
    std::vector<int> rareSkinsUnlock;  // 1 = that common skin is owned
    std::vector<int> epicSkinsUnlock;  // 1 = that epic skin is owned
    bool isEpicSkin = false;
    int selectedSkinNo = 0;
  };
  struct CardsData {
    std::vector<int> currentRocketCards;
    std::vector<int> currentPlaneCards;  // grows when a plane past its end is read
    std::vector<int> currentGunCards;
    // x category, y item index, z crates that will still show the item first.
    std::vector<eng::Vec3Int> NewlyUnlockedCards;
  };
  struct LootBoxClass {
    int StarsLevel = 0;  // crates earned so far
    int currentStars = 0;
    int NextStarsCount = 0;
  };
  struct IndicatorsClass {
    bool isNewItem = false;
    bool isItemUpgrade = false;
  };
  struct RVCardAcess {
    std::vector<bool> rocketsUnlocked;
    std::vector<bool> planesUnlocked;
    std::vector<bool> gunsUnlocked;
  };
  // Computed values, never saved.
  struct RocketAbilities {
    float power = 0;
    float startCount = 0;
  };
  struct PlaneAbilities {
    float Hp = 0;
    float maxCapacity = 0;
    float bombPower = 0;
    float extraBombs = 0;
  };
  struct GunAbilities {
    float power = 0;
    float Damage = 0;
    float fireRate = 0;
  };

  eng::Ref<ArmoryDataStorage> armoryData;
  eng::Ref<SavingNameSO> saveData;
  eng::Ref<LootBoxData> lootBoxData;
  eng::Ref<IapDataSaver> iapData;
  bool isPlaneRocketLevel = false;  // the scene flies a run
  RocketData rocket;
  GunData gun;
  PlaneData plane;
  SkinData skins;
  CardsData cards;
  LootBoxClass lootBox;
  IndicatorsClass indicators;
  std::vector<RocketAbilities> rocketAbilities;
  std::vector<PlaneAbilities> planeAbilities;
  std::vector<GunAbilities> gunAbilities;
  int totalItemsUnlocked = 0;
  RVCardAcess rVCardAcess;
  eng::Ref<shopmanager> sM;
  eng::Ref<planegunmanager> planegM;
  eng::Ref<ShooterCntrl> sC;  // the boss level's shooter
  eng::Ref<newrocketContrlr> rC;
  eng::Ref<planeCntrlr> _planeController;
  eng::Ref<ArmoryItemUnlock> armoryUnlockItem;
  eng::Ref<LevelItemUnlockedPanel> levelItemUnlockedPanel;

  // The preference that marks the once-per-installation rebuild as done.
  static constexpr const char* kInstallationMarker = "7.8.0_OverlayInstallation";

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // ---- files ----
  void SaveRocketData();
  void SavePlaneData();
  void SaveGunData();
  void SaveSkinData();
  void SaveCardData();
  void SaveLootData();
  void SaveIndicatorData();
  void SaveRVAccess();
  void LoadRocketData();
  void LoadPlaneData();
  void LoadGunData();
  void LoadSkinData();
  void LoadCardData();
  void LoadLootData();
  void LoadIndicatorData();
  void LoadRVAcess();
  void LoadAllData();
  // Pushes the loaded equipment out: the shop manager gets the equipped
  // plane and skin; in a scene that flies a run the plane's gun gets the
  // equipped gun and the bomb stack changes to the equipped bomb.
  void LoadMainData();
  // The path of a record's file: "rocket", "plane", "gun", "skin", "card",
  // "loot", "indicator" or "rvaccess".
  std::string SavePath(std::string_view file) const;

  // Puts the catalogue's first two bombs in the green-bomb experiment's order
  // (by title) when the experiment value can be read. After a swap each of
  // the two positions keeps its unlock numbers, base abilities and prices;
  // only the identity (title, picture, description) changes places. The
  // catalogue is shared, so the order holds for the rest of the run.
  void ApplyGreenBombOrderIfNeeded();
  // The once-per-installation rebuild of the three unlock lists from the
  // level and base counters; saves the bomb, plane and gun files.
  void ChangeUnlockData();

  // ---- levels and abilities ----
  int GetArmoryItemLevel(int category, int index);
  void SetArmoryItemLevel(int category, int index, int level);
  RocketAbilities GetRocketAbilities(int index) const;
  PlaneAbilities GetPlaneAbilities(int index) const;
  GunAbilities GetGunAbilities(int index) const;
  int NextLevelRocketPower(int index) const;
  PlaneUpgradeConfig* GetPlaneUpgradeConfig() const;
  int GetPlaneBaseMaxCapacity() const;
  int GetPlaneBombPowerUpgrade() const;
  int GetPlaneExtraBombsUpgrade() const;
  // The values of every item at its saved level.
  void CalculateAllAbilities();

  // After a plane upgrade: the preview stage, when it is showing, redraws the
  // plane in the model variant of its new level.
  void TriggerPlaneUpgradeVisualSwap(int index);

  // ---- cards ----
  int GetItemCurrentCards(int category, int index);
  void SetItemCards(int category, int index, int count);
  int GetItemTotalCards(int level) const;
  int GetItemTotalCards(int level, int index) const;

  // ---- prices ----
  int GetItemsCashData(int category, int index, int level) const;
  int GetRocketCashData(int index, int level) const;
  int GetPlaneCashData(int index, int level) const;
  int GetGunCashData(int index, int level) const;

  // ---- equip ----
  void SetCurrentRocket(int index);
  void SetCurrentPlane(int index);
  void SetCurrentGun(int index);

  // ---- skins ----
  bool CheckSkinUnlock(bool isEpic, int index) const;
  void SetSkinUnlock(bool isEpic, int index);
  bool CheckCurrentSkinSelected(bool isEpic, int index) const;
  void SetCurrentSkinSlected(bool isEpic, int index, bool canSave);

  // ---- unlocks ----
  bool CheckUnlockItem(int baseLevel) const;
  bool CheckBaseLevel(int baseLevel);
  void GetBaseLevel();
  // The first item of the category still locked that the base level can
  // unlock, in index order; -1 when there is none.
  int GetTotalUnlock(int category) const;
  int GetTotalUnlockCount(int category) const;
  bool CheckLevelUnlockItem(int level, std::function<void()> action);
  void UnlockItemsByLevel();
  bool IsUnlocked(int category, int index) const;
  void SetRVaccess(int category, int index, ArmoryUI* screen);
  bool CheckItemPurchased(int category, int index) const;
  void AddNewlyUnlockedCard(int category, int index);
  void ReduceNewUnlockedCount(int entry, int category, int index, int count);
  void LoadnewlyUnlockedCards(const std::vector<eng::Ref<ArmoryItem>>& bombCards,
                              const std::vector<eng::Ref<ArmoryItem>>& planeCards,
                              const std::vector<eng::Ref<ArmoryItem>>& gunCards);

  // ---- crate stars ----
  bool AddStarsCount(int stars);
  void SetLootboxLevel();

 private:
  enum FileId { kRocket, kPlane, kGun, kSkin, kCard, kLoot, kIndicator, kRVAccess, kFileCount };

  std::string PathOf(FileId id) const;
  // Writes one file, then every earlier write of this store that failed.
  void Persist(FileId id);
  bool WriteFile(FileId id);
  // Lists of one category: unlock flags, levels, cards, video access.
  std::vector<bool>* UnlockList(int category);
  const std::vector<bool>* UnlockList(int category) const;
  void SaveCategory(int category);
  // Brings every per-item list to the catalogue's size.
  void FitToCatalogue();
  // Item levels of a file just read held in 0..maxItemLevel; a change is
  // logged and the file keeps its ".original" copy.
  void FitStoredLevels(FileId id, std::vector<int>& levels);
  bool IsBaseUnlockable(int category, int index) const;
  bool IsLevelUnlockable(int category, int index) const;
  RocketAbilities RocketValuesAt(int index, int level) const;
  PlaneAbilities PlaneValuesAt(int index, int level) const;
  GunAbilities GunValuesAt(int index, int level) const;
  int CashRule(int category, int index, int level) const;
  void CountUnlockedItems();
  void SetNextStarsCount();
  bool CardCarriesNewMark(int category, int index, const ArmoryUI* screen) const;

  std::array<bool, kFileCount> unsaved_{};
  // The scene's records as loaded with the scene, for lists a file lacks.
  RocketData sceneRocket_;
  GunData sceneGun_;
  PlaneData scenePlane_;
  CardsData sceneCards_;
  RVCardAcess sceneAccess_;
};

ENG_RECORD(ArmoryDataSaver::RocketData, currentRocketNo, totalUnlocked, totalUnlockedList, nextBaseLevel, upgrades)
ENG_RECORD(ArmoryDataSaver::GunData, currentGunNo, totalUnlocked, totalUnlockedList, nextBaseLevel, upgrades)
ENG_RECORD(ArmoryDataSaver::PlaneData, currentPlaneNo, totalUnlocked, totalUnlockedList, nextBaseLevel, upgrades)
ENG_RECORD(ArmoryDataSaver::SkinData, rareSkinsUnlock, epicSkinsUnlock, isEpicSkin, selectedSkinNo)
ENG_RECORD(ArmoryDataSaver::CardsData, currentRocketCards, currentPlaneCards, currentGunCards, NewlyUnlockedCards)
ENG_RECORD(ArmoryDataSaver::LootBoxClass, StarsLevel, currentStars, NextStarsCount)
ENG_RECORD(ArmoryDataSaver::IndicatorsClass, isNewItem, isItemUpgrade)
ENG_RECORD(ArmoryDataSaver::RVCardAcess, rocketsUnlocked, planesUnlocked, gunsUnlocked)
ENG_RECORD(ArmoryDataSaver::RocketAbilities, power, startCount)
ENG_RECORD(ArmoryDataSaver::PlaneAbilities, Hp, maxCapacity, bombPower, extraBombs)
ENG_RECORD(ArmoryDataSaver::GunAbilities, power, Damage, fireRate)
