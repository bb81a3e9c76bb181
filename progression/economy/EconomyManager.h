#pragma once
// The level-end economy of a scene that pays level rewards (rocket levels,
// attack levels, the player base): the cash reward between a minimum and a
// maximum set by the level counter and the economy set, scaled by the power
// the bomb stack reached, raised by the base boost and the income stat; the
// brick reward derived from it; the brick counter; cash for destroyed
// obstacles; the pools of cash and brick particles where buildings fall.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/graphics/Text.h"

class AudioManager;
class EvolutionBar;
class IngameUI;
class SceneCashPriceData;
class VibrationManager;
class gamemanager;
class metamanager;
class newrocketContrlr;
class pluginScript;

class EconomyManager : public eng::Behaviour {
 public:
  eng::Ref<SceneCashPriceData> CashPriceData;
  std::vector<int> ListCountPrice;  // the table chosen for this scene
  int minReward = 0;
  int maxReward = 0;
  int CurrentReward = 0;      // before the income stat
  int _calculatedReward = 0;  // what is paid
  int CurrentBrickReward = 0;
  eng::Ref<EvolutionBar> eBar;  // an evolution bar the HUD may take as its visual
  std::vector<eng::Ref<eng::GameObject>> moneyObj;
  int moneyObjNo = 0;
  std::vector<eng::Ref<eng::Text>> moneyrewardText;  // per-bomb cash share
  std::vector<eng::Ref<eng::GameObject>> moneyObsObj;
  int moneyObsObjNo = 0;
  std::vector<eng::Ref<eng::Text>> moneyrewardObsText;
  int baseUnlockedcheckPref = 0;
  int brickNoPref = 0;  // the brick counter, copy of "brickNoPref"
  eng::Ref<eng::Text> brickUINoText;
  eng::Ref<eng::Transform> brickUIObj;
  std::vector<eng::Ref<eng::GameObject>> brickPc;
  int brickParticleNo = 0;
  std::vector<eng::Ref<eng::Text>> brickvalText;  // per-bomb brick share
  eng::Ref<eng::Text> brickNoText;                // the brick reward's label (the win panel's)
  bool isBaseEnabled = false;
  int boostNoPref = 0;  // the base's reward boost in percent
  // Scene links.
  eng::Ref<IngameUI> UI;
  eng::Ref<gamemanager> gM;
  eng::Ref<newrocketContrlr> rC;
  eng::Ref<metamanager> metaM;
  eng::Ref<pluginScript> pS;
  eng::Ref<AudioManager> aM;
  eng::Ref<VibrationManager> vM;

  void Awake() override;
  void Start() override;

  // The reward range of the level (minReward, maxReward).
  void CalculateRewardRange();
  // Computes and shows the level's cash and brick reward for the power the
  // stack reached; `isbase` pays the maximum without boost.
  void SetReward(float powerReached, bool isbase);
  void SetBricks(bool withShares);
  void AddNormalReward();
  void SaveBrick();
  // Adds to the counter field only (not saved), shows it and punches the
  // counter.
  void AddBricks(int addNo);
  // Writes the counter to "brickNoPref" and reports the bricks that came in,
  // with the grant's source word.
  void SaveIapBricks(int AddedVal, std::string_view source = "shop");
  // Once per installation, when the base unlocks: the metagame's start
  // bricks.
  void RewardBrick();
  void AddObsMoney(int value, eng::Vec3 position);
  void PlayMoneyParticle(eng::Vec3 position);
  void PlayBrickParticle(eng::Vec3 position);
  // Cash and brick multipliers of the reward meter; each returns the
  // unrounded product and moves to the next level after 2 s.
  float AddReward(float multiplier);
  float AddBrickReward(float multiplier);
  void MoveNextLevel();

  // The income multiplier of the upgrade stats when they are on, else 1.
  static float IncomeMultiplier();

 private:
  int ActiveBombs() const;
};
