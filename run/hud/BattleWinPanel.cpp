#include "run/hud/BattleWinPanel.h"

#include <string>

#include "engine/scene/Reflection.h"
#include "progression/economy/LevelRewards.h"

ENG_COMPONENT(BattleWinPanel, eng::Behaviour)
ENG_FIELDS(BattleWinPanel, rewardMoneyText, rewardBricksText, boostPercentText, rewardShieldText, shieldRow,
           levelRewards)

void BattleWinPanel::SetRewardMoney(int amount) {
  if (eng::Text* text = rewardMoneyText.get()) text->text = std::to_string(amount);
}

void BattleWinPanel::SetRewardBricks(int amount) {
  if (eng::Text* text = rewardBricksText.get()) text->text = std::to_string(amount);
}

void BattleWinPanel::SetBoostPercent(int percent) {
  if (eng::Text* text = boostPercentText.get()) text->text = std::to_string(percent) + " %";
}

void BattleWinPanel::SetRewardShield(int amount) {
  if (eng::Text* text = rewardShieldText.get()) text->text = std::to_string(amount);
  if (eng::GameObject* row = shieldRow.get()) row->SetActive(amount > 0);
}
