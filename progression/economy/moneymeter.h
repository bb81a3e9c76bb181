#pragma once
// The level-end multiplier meter: a needle sweeps over segments with
// multipliers; after a rewarded video (or a skip ticket) the cash or brick
// reward is multiplied by the segment where the needle stopped.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/graphics/Text.h"

class EconomyManager;
class shopmanager;

class moneymeter : public eng::Behaviour {
 public:
  eng::Ref<EconomyManager> eM;
  float reward = 0;    // the amount the meter multiplies
  float multiVal = 1;  // the multiplier under the needle
  eng::Ref<eng::Text> multiplayRewardtext;
  float dummYReward = 0;          // the shown product
  std::vector<float> multiplier;  // by needle segment
  eng::Ref<eng::Animator> Anim;
  eng::Ref<eng::Animator> ButtonAnim;
  eng::Ref<shopmanager> sM;
  eng::Ref<eng::GameObject> eventSystem;
  bool isBrick = false;       // this meter multiplies bricks
  bool isRewardDone = false;  // blocks the meter
  eng::Ref<eng::GameObject> moneySkipItObj;

  void Start() override;
  // The needle entered segment `index`.
  void SetReward(int index);
  // The multiplier button.
  void RVExtraMoney();
  // The video's result.
  void GrantMultiplyRv(bool success);
};
