#pragma once
// One day tile of the daily calendar: its day and reward (cash, or a new epic
// skin on a special day), its look (claimed, available, locked), its badges
// (the next-day video and the skip ticket) and the grant.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/MediaAssets.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"

class DailyRewardConfigHub;
class DailyTimer;
class pluginScript;
class shopItems;
class shopmanager;

class DailyReward : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> Borderimg;
  std::vector<eng::Ref<eng::GameObject>> _activeOnUnavailable;  // shown while locked
  eng::Ref<eng::GameObject> tickObj;
  eng::Ref<eng::Sprite> UnlockedSprite;
  eng::Ref<eng::Sprite> CompletedSprite;
  bool isSpecial = false;  // a skin day
  int money = 0;
  eng::Ref<eng::GameObject> specialObj;
  eng::Ref<eng::GameObject> moneyObj;
  eng::Ref<eng::Animator> dayAnim;
  eng::Ref<eng::Text> _dayText;
  int dayNo = 0;  // 0 or less: the sibling index + 1
  eng::Ref<eng::Text> ItemText;
  eng::Ref<shopItems> sI;  // the skin of a special tile
  std::vector<eng::Ref<eng::Sprite>> skins;
  eng::Ref<eng::Image> specialImage;
  eng::Ref<eng::GameObject> AdsIcon;  // the next-day video badge
  eng::Ref<DailyReward> NextDr;
  int savedDailyShopPref = -1;
  eng::Ref<shopmanager> sM;
  eng::Ref<DailyTimer> dT;
  eng::Ref<pluginScript> pS;
  eng::Ref<DailyRewardConfigHub> _configHub;
  eng::Ref<eng::GameObject> skipItsObj;
  bool _rewardInitialized = false;

  static constexpr const char* NextDayAdLocation = "Nextday_dailyrewards";

  bool IsAdReductionEnabled() const;

  void Awake() override;
  void Start() override;
  void EnsureInitialized(shopmanager* manager, DailyTimer* timer);
  void SetState(int daysClaimed);
  void GrantReward(bool success) { GrantReward(success, 1); }
  // Pays this tile once it is today's and available (see
  // DailyRewardRules::CanGrantTile); any other call is logged and ignored.
  void GrantReward(bool success, int multiplier);
  // The next-day video (the tile's video button).
  void RvGrandReward();
  void CheckSkipIts(DailyReward* tile);
  void RefreshAdSkipState(bool allow);
  void ApplyConfigHub(DailyRewardConfigHub* hub);

  // The tile's preference key of the skin it granted.
  std::string SavedSkinKey() const;

 private:
  void FixDayNo();
  void SetReward();
  void GrantNextDay(bool success);
  // Pays the tile; `fromNextDayVideo` lets it pay while the wait runs.
  void Grant(bool success, int multiplier, bool fromNextDayVideo);
  bool HasSkipTicket() const;
};
