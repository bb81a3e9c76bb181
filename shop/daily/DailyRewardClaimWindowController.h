#pragma once
// The claim window of a money day: the day's amount, a claim button that
// pays it and a multiply button that pays it doubled after a watched video.
// It opens with an intro (background and ribbon fade in, titles slide in,
// frame and buttons pop, the back light and the stars pulse) and pays
// through the tile's grant. Every tween carries the window as its target, so
// one kill stops them all; each visual part is optional.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/color/Color.h"
#include "engine/math/vector/Vec2.h"
#include "engine/math/vector/Vec3.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/widgets/Button.h"

class DailyReward;

class DailyRewardClaimWindowController : public eng::Behaviour {
 public:
  float _introDuration = 0.35f;
  float _popDuration = 0.25f;
  float _starMoveDuration = 0.35f;
  float _pulseScaleMin = 0.9f;
  float _pulseScaleMax = 1.1f;
  float _starPulseScaleMin = 0.9f;
  float _starPulseScaleMax = 1.1f;
  float _starAppearMaxDelay = 0.2f;
  float _starPulseMinDuration = 0.6f;
  float _starPulseMaxDuration = 1.2f;
  float _backLightPulseDuration = 1.f;
  float _dailyTitleOffsetX = -675.f;
  float _rewardTitleOffsetX = 950.f;
  int _moneyMultiplier = 2;
  float _starAppearStartPercent = 0.95f;
  std::string _openSoundKey = "dailyreward_claim";
  static constexpr const char* MultiplyAdLocation = "DailyReward_ClaimX2";

  eng::Ref<eng::Image> background;
  eng::Ref<eng::RectTransform> ribbonIcon;
  eng::Ref<eng::Image> ribbonImage;
  eng::Ref<eng::Text> dailyTitleText;
  eng::Ref<eng::Text> rewardTitleText;
  eng::Ref<eng::RectTransform> purpleFrame;
  eng::Ref<eng::Text> rewardCountText;
  eng::Ref<eng::RectTransform> effectBackLight;
  eng::Ref<eng::RectTransform> starsRoot;
  eng::Ref<eng::Button> claimButton;
  eng::Ref<eng::Button> multiplyButton;

  eng::Ref<DailyReward> currentReward;
  bool initialized = false;
  bool isProcessing = false;
  eng::Color backgroundColor, ribbonColor, dailyTitleColor, rewardTitleColor;
  eng::Vec2 ribbonSize;
  eng::Vec2 dailyTitleTargetPos, rewardTitleTargetPos;
  eng::Vec3 purpleFrameScale, claimButtonScale, multiplyButtonScale, backLightScale;

  struct StarState {
    eng::Ref<eng::RectTransform> Transform;
    eng::Vec3 TargetPosition;
    eng::Vec3 TargetScale;
  };
  std::vector<StarState> starStates;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Opens the window for a tile; nothing for none.
  void Show(DailyReward* tile);
  void Hide();
  void OnClaimPressed();
  void OnMultiplyPressed();
  void OnMultiplyAdComplete(bool success);

  // The multiply button is offered: a money tile worth more than 0.
  static bool OffersMultiply(bool isSpecial, int money);

 private:
  void CacheTargets();
  void UpdateRewardText();
  void UpdateMultiplyButtonState();
  void PlayOpenSound();
  void PrepareForIntro();
  void PlayIntroAnimation();
  void PlayRewardReveal();
  void StartStarAppearance();
  void StartBackLightPulse();
  void StartStarPulse(const StarState& star);
  void StartMultiplyButtonPulse();
  static void SetImageAlpha(eng::Graphic* graphic, float alpha);
  static void SetTextAlpha(eng::Graphic* text, float alpha);
  void KillTweens();
  bool MultiplyShown() const;
  void Pulse(eng::Transform* t, eng::Vec3 base);
};
