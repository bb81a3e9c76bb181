#pragma once
// The win panel. This form holds what the level-end economy writes: the cash,
// brick, boost and shield rewards; stars, crate bar and buttons come with the
// level flow.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class LevelRewards;

class BattleWinPanel : public eng::Behaviour {
 public:
  eng::Ref<eng::Text> rewardMoneyText;
  eng::Ref<eng::Text> rewardBricksText;
  eng::Ref<eng::Text> boostPercentText;
  eng::Ref<eng::Text> rewardShieldText;
  eng::Ref<eng::GameObject> shieldRow;  // shown only for a shield reward above 0
  eng::Ref<LevelRewards> levelRewards;

  void SetRewardMoney(int amount);
  void SetRewardBricks(int amount);
  // The value followed by " %".
  void SetBoostPercent(int percent);
  void SetRewardShield(int amount);
};
