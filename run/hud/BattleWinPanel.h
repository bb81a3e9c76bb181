#pragma once
// The win panel of a level: reveals the earned stars, flies them into the
// crate progress bar, shows the cash, brick and shield rewards, offers a
// rewarded video that fills the crate progress at once, and reports the
// player's choices to analytics. The HUD opens it and drives the reveal.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/scene/MediaAssets.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Text.h"

class LevelRewards;
class LootCratePanel;

class BattleWinPanel : public eng::Behaviour {
 public:
  eng::Ref<LootCratePanel> lcp;  // the crate progress bar
  eng::Ref<LevelRewards> levelRewards;
  eng::Ref<eng::GameObject> lootParent;    // holds the crate progress bar
  eng::Ref<eng::GameObject> StarRVButton;  // the instant-crate video
  eng::Ref<eng::GameObject> StartRVSkip;   // its skip-ticket mark
  // One entry per star, in order.
  std::vector<eng::Ref<eng::RectTransform>> stars;
  std::vector<eng::Ref<eng::ParticleSystem>> starParticle;
  std::vector<eng::Ref<eng::Image>> starsImg;
  eng::Ref<eng::Sprite> inActiveStar;  // a star not earned
  eng::Ref<eng::Transform> cratePos;   // where the earned stars fly
  eng::Ref<eng::Text> RewardMoneyText;
  eng::Ref<eng::Text> RewardBricksText;
  eng::Ref<eng::Text> RewardSheildText;
  eng::Ref<eng::Text> BoostPercentText;
  eng::Ref<eng::GameObject> RewardMoneyParent;
  eng::Ref<eng::GameObject> RewardBricksParent;
  eng::Ref<eng::GameObject> RewardSheildParent;  // shown only for a shield reward above 0
  eng::Ref<eng::GameObject> skipits;
  eng::Ref<eng::GameObject> rewardIconRvButton;
  eng::Ref<eng::RectTransform> textRvButton;
  eng::Ref<eng::Button> nextButton;
  eng::Ref<eng::Button> rvButton;  // multiplies the reward
  int levelNoPref = 0;
  int starVal = 0;
  eng::Ref<eng::GameObject> bossDieObj;  // the level's boss survived the end phase
  bool isStarsReached = false;           // the first flying star has arrived

  void OnEnable() override;
  void Start() override;

  void SetRewardMoney(int v);
  void SetRewardBricks(int v);
  // The value followed by " %".
  void SetBoostPercent(int v);
  void SetRewardShield(int v);
  void SetSliderValue(int addVal, bool rewardDone, int _currentStars, int _NextStarsCount);
  // The instant-crate video: the crate fills at once and opens after the
  // level advance.
  void OnClickRVButton();
  void RVBtn(bool isSuccess);
  void NextButtonOnClick();
  void MultiplyButtonOnClick();
  // The star reveal; with stopMove the stars stay where they are.
  void EnableStars(bool stopMove);
  // The earned stars fly to the crate at once.
  void SuddenMove();
  void Refeash() {}

 private:
  eng::Routine EnableStarsRoutine(bool stopMove);
  eng::Routine StarShow(eng::Ref<eng::RectTransform> star, eng::Ref<eng::ParticleSystem> particle, bool stopMove);
  eng::Routine SuddenMoveRoutine();
  void MoveStars(eng::RectTransform* star);
  void PlaceLootParent(bool withButton);
  bool HoldsSkipIts() const;
};
