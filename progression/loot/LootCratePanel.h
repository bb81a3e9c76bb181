#pragma once
// The win panel's crate progress bar: the won stars against the stars the
// next star crate needs, as a slider with the text "current/needed"; when a
// win fills it, the slider collapses and the chest moves to the centre,
// grows and keeps pulsing.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/MediaAssets.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/graphics/Text.h"

class LootCratePanel : public eng::Behaviour {
 public:
  eng::Ref<eng::Slider> slider;
  eng::Ref<eng::Image> fill;
  eng::Ref<eng::Sprite> completeSprite;
  eng::Ref<eng::Text> progressText;
  eng::Ref<eng::RectTransform> chestObj;
  eng::Ref<eng::GameObject> particle;  // glow behind the full chest
  int currentLootWinValue = 0;         // after SetSliderValue: the value the fill goes to
  int NextLootWinValue = 0;

  // Shows `_currentStars`/`_NextStarsCount` and remembers current + addVal
  // as the end of the next fill; rewardDone is not used.
  void SetSliderValue(int addVal, bool rewardDone, int _currentStars, int _NextStarsCount);
  // The fill to the remembered value; a full bar turns into the pulsing chest.
  void LoadWinlootFiller();
  void LootBoxUnlocked();
};
