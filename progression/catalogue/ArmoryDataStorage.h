#pragma once
// The armory catalogue: the one editor-set description of the bombs, planes
// and guns, their level steps, the shared card table and the plane-upgrade
// rework. Items are addressed by (category, index): category 0 bombs, 1
// planes, 2 guns (ArmoryItem::ItemList), index the position in that list.
//
// The green-bomb ordering of the armory store reorders the first two bombs in
// memory for the rest of the run; nothing else changes the catalogue.

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/scene/MediaAssets.h"
#include "progression/catalogue/GunDataClass.h"
#include "progression/catalogue/PlaneDataClass.h"
#include "progression/catalogue/PlaneUpgradeConfigHub.h"
#include "progression/catalogue/RocketDataClass.h"

class ArmoryDataStorage : public eng::Asset {
 public:
  int totalRockets = 0;
  std::vector<eng::Ref<RocketDataClass>> rockets;  // the bombs, by item index
  int RocketabilityNo = 0;
  std::vector<eng::Ref<eng::Sprite>> RocketAbilitiesSprites;
  std::vector<std::string> rocketUpgradeName;
  int powerUpgrade = 100;  // bomb power per item level
  int countUpgrade = 1;    // bomb start count per item level

  int totalPlanes = 0;
  std::vector<eng::Ref<PlaneDataClass>> planes;
  int PlaneabilityNo = 0;
  eng::Ref<PlaneUpgradeConfigHub> planeUpgradeConfigHub;  // may be absent
  std::vector<eng::Ref<eng::Sprite>> PlaneAbilitiesSprites;
  std::vector<std::string> planeUpgradeName;
  int HealthUpgrade = 5;    // percent of plane health per level, compounding
  int capacityUpgrade = 1;  // plane bomb capacity per level (classic layout)

  int totalGuns = 0;
  std::vector<eng::Ref<GunDataClass>> guns;
  int GunabilityNo = 0;
  std::vector<eng::Ref<eng::Sprite>> GunAbilitiesSprites;
  std::vector<std::string> gunUpgradeName;
  int damageUpgrade = 2;    // percent of gun damage per level, compounding
  int fireRateUpgrade = 5;  // percent of gun fire rate per level, compounding

  // The highest item level a save file may hold; a stored level beyond it
  // (or below 0) is fitted to it when read. Upgrades compound, so the values
  // of every level up to it stay finite.
  int maxItemLevel = 500;

  int IncreaseCardValue = 5;     // cards added per level past the end of CardsAmount
  std::vector<int> CardsAmount;  // cards needed to leave level L, one table for all items

  // The plane-upgrade switch: the A/B holder's constant when it exists, else
  // the remote bool "4_plane_upgrade" (default false) when the remote reader
  // exists, else false.
  bool IsPlaneUpgradeABEnabled() const;
  bool UsePlaneUpgradeRework() const;
  bool UsePlaneUpgradeVisuals() const;
  PlaneUpgradeConfig* GetPlaneUpgradeConfig() const;
  int GetPlaneAbilityCount() const;
  const std::vector<eng::Ref<eng::Sprite>>& GetPlaneAbilitySprites() const;
  const std::vector<std::string>& GetPlaneUpgradeNames() const;

  // percent * value / 100 + value, in single precision.
  static float GetNextPercentUpgradeVal(float value, float percent);
  static float GetNextDefaultUpgradeVal(float value, float add) { return value + add; }

  int GetRocketUnlockBaseNo(int i) const;
  int GetPlaneUnlockBaseNo(int i) const;
  int GetGunUnlockBaseNo(int i) const;
  int GetRocketUnlockLevelNo(int i) const;
  int GetPlaneUnlockLevelNo(int i) const;
  int GetGunUnlockLevelNo(int i) const;

  // ---- by category (0 bombs, 1 planes, 2 guns; others hold nothing) ----
  int ItemCount(int category) const;
  // The item's unlock numbers, title and price table; 0, "" and an empty
  // table for an index outside the category or a missing asset.
  int UnlockBaseNo(int category, int i) const;
  int UnlockLevelNo(int category, int i) const;
  std::string Title(int category, int i) const;
  // The name the player reads: the entry's display name, else its title.
  std::string DisplayName(int category, int i) const;
  std::string Description(int category, int i) const;
  const std::vector<int>& CashTable(int category, int i) const;
  int AddCash(int category, int i) const;
  // A premium plane.
  bool IsPremiumPlane(int i) const;
};
