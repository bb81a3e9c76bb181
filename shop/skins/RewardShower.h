#pragma once
// The collected-reward animation of the skin reward bar's panel: the claim
// button goes, the frame and the badge take their collected sprites, the
// badge and the item picture bounce, a cheer is shown, and the shower's
// object goes after the given delay.

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/MediaAssets.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"

class RewardShower : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> itemUnlockObj;  // the reward badge
  eng::Ref<eng::Sprite> CollectSprite;
  eng::Ref<eng::Animator> rewardAnim;  // boolean "Collect"
  std::vector<std::string> rewardsWords;
  eng::Ref<eng::Text> collectedtext;
  eng::Ref<eng::Transform> itemImg;  // the item picture, punched
  eng::Ref<eng::GameObject> ButtonObj;
  bool callStart = false;  // hidden when the scene starts
  eng::Ref<eng::Image> BordImg;
  eng::Ref<eng::Sprite> successSprite;

  void Start() override;
  void RewardCollected(float delay);
  void CheckBoolMethod();
  void ChangeSprtie();
};
