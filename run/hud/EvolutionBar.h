#pragma once
// The stack's progress towards its next bomb evolution stage: a slider
// between the stage's lower and upper numbers, with the icons of the
// selected bomb's current and next stage, and a short sequence when the stack
// reaches or leaves a stage. The last stage (upper bound 100000) removes the
// slider and leaves the current icon, enlarged. The gates take their bomb
// icon from here. The icon table is authored in one bomb order and put in
// the green-bomb experiment's order before every lookup.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/reflect/Record.h"
#include "engine/scene/MediaAssets.h"

namespace eng {
class Animator;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace eng
class newrocketContrlr;

class EvolutionBar : public eng::Behaviour {
 public:
  // The sprites of one bomb type: one per evolution stage, stage 0 first,
  // plus the next-stage icon of the last stage.
  struct rocketVarImages {
    std::string name;  // identifies the bomb for the green-bomb order
    std::vector<eng::Ref<eng::Sprite>> Variations;
  };

  // The upper bound of the last stage.
  static constexpr int kFinalStageUpperBound = 100000;

  eng::Ref<eng::Slider> EvolutionSlider;
  eng::Ref<eng::Text> currentEvolveText, nextEvolveText;
  eng::Ref<eng::RectTransform> currentRocketParent, NextRocketParent;
  eng::Ref<eng::Image> currentRocket, NextRocket;
  eng::Ref<eng::Sprite> currentRSprite, nextRSprite;
  std::vector<rocketVarImages> RocketImages;
  eng::Ref<eng::Image> UpgradeIcon;
  eng::Ref<eng::Sprite> levelSprite, EvolveSprite;
  eng::Ref<eng::Animator> evovleAnim;
  eng::Ref<newrocketContrlr> rC;

  void OnEnable() override;
  void OnDisable() override;

  // A stage's bounds [lower, upper) and the level in it: at the start at
  // once, later with the swap sequence (down to the old minimum when
  // `isReduce`, else up to the old maximum).
  void SetEvolution(int lower, int upper, int level, bool isStart, bool isReduce);
  // With `change` shows the stored sprites; otherwise stores the sprites of
  // stages `current` and `next` of bomb type `bombType` (shown at once at
  // the start).
  void SetRocketIcons(int bombType, int current, int next, bool isStart, bool change);
  // The slider moves to the level in 0.4 s.
  void UpdateEvolution(int level);
  // Bomb type `bombType`'s sprite for `stage`, after the green-bomb order;
  // none (logged) outside the table.
  eng::Sprite* GetCurrentRocket(int bombType, int stage);
  void UpdateUpgradeIcon(bool isEvolve);
  void ResetEvolve();
  void ResetSlider();
  // Puts the first two entries of the icon table in the green-bomb order
  // when the experiment can be read.
  void EnsureGreenBombOrder();

 private:
  void ShowStoredIcons();
  eng::Sprite* SpriteAt(int bombType, int stage);
  void PlayFinalStage();
};

ENG_RECORD(EvolutionBar::rocketVarImages, name, Variations)
