// The shared preference keys are the player's saved state: a key spelled
// differently after a change silently starts every player from zero. Each
// constant is pinned to its exact text, and so are the names of the bus
// events that two subsystems share.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "foundation/BasePrefKeys.h"
#include "foundation/CombatPrefKeys.h"
#include "foundation/PrefKeys.h"
#include "foundation/ProgressionPrefKeys.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/ShopPrefKeys.h"
#include "foundation/events/EventConstants.h"

namespace {

struct PinnedKey {
  const char* constant;
  std::string_view value;
  const char* text;
};

constexpr PinnedKey kPinnedKeys[] = {
    {"PrefKeys::Sound", PrefKeys::Sound, "sound"},
    {"PrefKeys::Haptic", PrefKeys::Haptic, "haptic"},
    {"PrefKeys::MissionActive", PrefKeys::MissionActive, "IS_MISSION_ACTIVE"},
    {"RunPrefKeys::LevelNo", RunPrefKeys::LevelNo, "levelNoPref"},
    {"RunPrefKeys::Cash", RunPrefKeys::Cash, "cashPref"},
    {"RunPrefKeys::LevelProgress", RunPrefKeys::LevelProgress, "levelprogressNo"},
    {"RunPrefKeys::RocketLevelNo", RunPrefKeys::RocketLevelNo, "rocketLevelNoPref"},
    {"RunPrefKeys::UpgradeStatsLevelNo", RunPrefKeys::UpgradeStatsLevelNo, "upgradeStatsLevelNoPref"},
    {"RunPrefKeys::RandomLevelNo", RunPrefKeys::RandomLevelNo, "randomNoPref"},
    {"ProgressionPrefKeys::Bricks", ProgressionPrefKeys::Bricks, "brickNoPref"},
    {"ProgressionPrefKeys::UpgradeStatsCardsIntroduced", ProgressionPrefKeys::UpgradeStatsCardsIntroduced,
     "upgradeStatsCardsIntroduced"},
    {"CombatPrefKeys::BossRandomLevelNo", CombatPrefKeys::BossRandomLevelNo, "bossRandomLevelNoPref"},
    {"CombatPrefKeys::LastLevelIndex", CombatPrefKeys::LastLevelIndex, "LastLevelIndex"},
    {"CombatPrefKeys::LastBuildingStart", CombatPrefKeys::LastBuildingStart, "LastBuildingStart"},
    {"CombatPrefKeys::TempDestroyedPart", CombatPrefKeys::TempDestroyedPart, "TempDestroyedPart"},
    {"CombatPrefKeys::HighscoreBoardNo", CombatPrefKeys::HighscoreBoardNo, "HighscoreBoardNoPref"},
    {"BasePrefKeys::PlayerBaseHealth", BasePrefKeys::PlayerBaseHealth, "PlayerBaseHealthPref"},
    {"BasePrefKeys::PrevBaseHealth", BasePrefKeys::PrevBaseHealth, "prevBaseHealthpref"},
    {"ShopPrefKeys::DayNo", ShopPrefKeys::DayNo, "dayNoPref"},
    {"ShopPrefKeys::DailyLockTimer", ShopPrefKeys::DailyLockTimer, "isDailyLockTimerPref"},
    {"ShopPrefKeys::LastTimeClicked", ShopPrefKeys::LastTimeClicked, "LastTimeClicked"},
    {"ShopPrefKeys::NoAds", ShopPrefKeys::NoAds, "noAdsPref"},
    {"ShopPrefKeys::IapMainIcon", ShopPrefKeys::IapMainIcon, "IapMainIcon"},
    {"ShopPrefKeys::IapMainIconID", ShopPrefKeys::IapMainIconID, "IapMainIconID"},
};

TEST(SharedPrefKeys, EachConstantKeepsItsExactText) {
  for (const PinnedKey& key : kPinnedKeys) EXPECT_EQ(key.value, std::string_view(key.text)) << key.constant;
}

TEST(SharedPrefKeys, NoTwoConstantsShareOneKey) {
  std::set<std::string_view> seen;
  for (const PinnedKey& key : kPinnedKeys) EXPECT_TRUE(seen.insert(key.value).second) << key.constant;
}

// The bus events that two subsystems raise and hear: a listener under a name
// spelled differently never hears the event.
TEST(SharedEventNames, EachConstantKeepsItsExactText) {
  EXPECT_EQ(std::string_view(EventConstants::WIN_EVENT), "GameWin");
  EXPECT_EQ(std::string_view(EventConstants::SAVE_BOSS_EVENT), "SaveBoss");
}

}  // namespace
