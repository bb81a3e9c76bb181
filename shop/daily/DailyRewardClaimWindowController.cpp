/*
 * Shows a tile's reward in an animated window and turns a button press into a grant on that tile.
 * Show stores the tile, resets the parts to a hidden start and plays the intro; its end starts the
 * reveal, which brings in the frame, buttons and stars and leaves some of them pulsing until the
 * window closes. The resting sizes, places and colors are read once, before anything moves, and
 * the animations aim at them. Claim pays at once, while multiply first plays a rewarded video;
 * both hide the window before they pay.
 */
#include "shop/daily/DailyRewardClaimWindowController.h"

#include <algorithm>

#include "engine/math/random/Random.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "foundation/ads/admanager.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/sdk/ZKPRewardedAds.h"
#include "shop/daily/DailyReward.h"

ENG_COMPONENT(DailyRewardClaimWindowController, eng::Behaviour)
ENG_FIELDS(DailyRewardClaimWindowController, _introDuration, _popDuration, _starMoveDuration, _pulseScaleMin,
           _pulseScaleMax, _starPulseScaleMin, _starPulseScaleMax, _starAppearMaxDelay, _starPulseMinDuration,
           _starPulseMaxDuration, _backLightPulseDuration, _dailyTitleOffsetX, _rewardTitleOffsetX, _moneyMultiplier,
           _starAppearStartPercent, _openSoundKey, background, ribbonIcon, ribbonImage, dailyTitleText, rewardTitleText,
           purpleFrame, rewardCountText, effectBackLight, starsRoot, claimButton, multiplyButton)

namespace {
eng::Transform* TransformOf(const eng::Component* c) { return c ? c->transform() : nullptr; }
eng::Vec3 ScaleOf(const eng::Component* c) { return c ? c->transform()->localScale() : eng::Vec3(1, 1, 1); }
void SetScale(const eng::Component* c, eng::Vec3 s) {
  if (c) c->transform()->set_localScale(s);
}
}  // namespace

bool DailyRewardClaimWindowController::OffersMultiply(bool isSpecial, int money) { return !isSpecial && money > 0; }

void DailyRewardClaimWindowController::Awake() { CacheTargets(); }

void DailyRewardClaimWindowController::OnEnable() {
  // Removing first keeps the handler attached once even if this runs twice in a row; a doubled
  // handler would run twice per press.
  if (eng::Button* b = claimButton.get()) {
    b->onClick.RemoveListener(eng::Bind(this, &DailyRewardClaimWindowController::OnClaimPressed));
    b->onClick.AddListener(eng::Bind(this, &DailyRewardClaimWindowController::OnClaimPressed));
  }
  if (eng::Button* b = multiplyButton.get()) {
    b->onClick.RemoveListener(eng::Bind(this, &DailyRewardClaimWindowController::OnMultiplyPressed));
    b->onClick.AddListener(eng::Bind(this, &DailyRewardClaimWindowController::OnMultiplyPressed));
  }
}

void DailyRewardClaimWindowController::OnDisable() {
  // The pulses loop forever, so they must also stop when the object is switched off by something
  // other than Hide.
  KillTweens();
  if (eng::Button* b = claimButton.get())
    b->onClick.RemoveListener(eng::Bind(this, &DailyRewardClaimWindowController::OnClaimPressed));
  if (eng::Button* b = multiplyButton.get())
    b->onClick.RemoveListener(eng::Bind(this, &DailyRewardClaimWindowController::OnMultiplyPressed));
}

// Awake or Show, whichever comes first, records the layout as designed. This must happen before
// PrepareForIntro and only once: a later read could take a zero scale or alpha for the resting
// value, and the part would stay invisible.
void DailyRewardClaimWindowController::CacheTargets() {
  if (initialized) return;
  initialized = true;
  if (background) backgroundColor = background->color;
  if (ribbonImage) ribbonColor = ribbonImage->color;
  if (dailyTitleText) dailyTitleColor = dailyTitleText->color;
  if (rewardTitleText) rewardTitleColor = rewardTitleText->color;
  if (ribbonIcon) ribbonSize = ribbonIcon->sizeDelta();
  if (dailyTitleText) dailyTitleTargetPos = dailyTitleText->rectTransform()->anchoredPosition();
  if (rewardTitleText) rewardTitleTargetPos = rewardTitleText->rectTransform()->anchoredPosition();
  if (purpleFrame) purpleFrameScale = ScaleOf(purpleFrame.get());
  if (claimButton) claimButtonScale = claimButton->transform()->localScale();
  if (multiplyButton) multiplyButtonScale = multiplyButton->transform()->localScale();
  if (effectBackLight) backLightScale = ScaleOf(effectBackLight.get());
  starStates.clear();
  if (eng::RectTransform* root = starsRoot.get())
    for (int i = 0; i < root->transform()->childCount(); ++i) {
      eng::Transform* child = root->transform()->GetChild(i);
      if (auto* star = child->gameObject()->GetComponent<eng::RectTransform>())
        starStates.push_back(StarState{star, child->localPosition(), child->localScale()});
    }
}

// The tile is stored first because the text and the multiply button depend on it. The object is
// active before the intro starts, and the parts are hidden within the same call, so the finished
// layout does not flash up.
void DailyRewardClaimWindowController::Show(DailyReward* tile) {
  if (!tile) return;
  CacheTargets();
  currentReward = tile;
  isProcessing = false;
  UpdateRewardText();
  UpdateMultiplyButtonState();
  gameObject()->SetActive(true);
  PlayOpenSound();
  PrepareForIntro();
  PlayIntroAnimation();
}

void DailyRewardClaimWindowController::Hide() {
  KillTweens();
  gameObject()->SetActive(false);
  isProcessing = false;
}

void DailyRewardClaimWindowController::UpdateRewardText() {
  const DailyReward* tile = currentReward.get();
  if (eng::Text* text = rewardCountText.get())
    text->text = tile && tile->isSpecial ? "NEW SKIN" : "$" + std::to_string(tile ? tile->money : 0);
}

bool DailyRewardClaimWindowController::MultiplyShown() const {
  const DailyReward* tile = currentReward.get();
  return tile && OffersMultiply(tile->isSpecial, tile->money);
}

void DailyRewardClaimWindowController::UpdateMultiplyButtonState() {
  if (eng::Button* b = multiplyButton.get()) b->gameObject()->SetActive(MultiplyShown());
}

void DailyRewardClaimWindowController::PlayOpenSound() {
  AudioManager* audio = AudioManager::instance.get();
  if (!audio) return;
  audio->Play(_openSoundKey.empty() ? std::string("dailyreward_claim") : _openSoundKey);
}

void DailyRewardClaimWindowController::SetImageAlpha(eng::Graphic* graphic, float alpha) {
  if (graphic) graphic->color.a = alpha;
}
void DailyRewardClaimWindowController::SetTextAlpha(eng::Graphic* text, float alpha) {
  if (text) text->color.a = alpha;
}

// Each sequence and each standalone tween here has this window as its target, which is how one
// call stops them all. A new one without SetTarget would run on after the window closes.
void DailyRewardClaimWindowController::KillTweens() { eng::tw::Kill(this); }

void DailyRewardClaimWindowController::PrepareForIntro() {
  KillTweens();
  SetImageAlpha(background.get(), 0);
  SetImageAlpha(ribbonImage.get(), 0);
  if (eng::RectTransform* r = ribbonIcon.get()) r->set_sizeDelta(eng::Vec2(0, ribbonSize.y));
  if (eng::Text* t = dailyTitleText.get()) {
    SetTextAlpha(t, 0);
    // The offset is added to the recorded position, not the current one, so an intro cut short
    // does not shift the next. A target x of 10 and an offset of -300 start the title at -290.
    t->rectTransform()->set_anchoredPosition(dailyTitleTargetPos + eng::Vec2(_dailyTitleOffsetX, 0));
  }
  if (eng::Text* t = rewardTitleText.get()) {
    SetTextAlpha(t, 0);
    t->rectTransform()->set_anchoredPosition(rewardTitleTargetPos + eng::Vec2(_rewardTitleOffsetX, 0));
  }
  const eng::Vec3 zero(0, 0, 0);
  SetScale(purpleFrame.get(), zero);
  SetScale(effectBackLight.get(), zero);
  for (const StarState& s : starStates) SetScale(s.Transform.get(), zero);
  if (claimButton) claimButton->transform()->set_localScale(zero);
  if (multiplyButton && MultiplyShown()) multiplyButton->transform()->set_localScale(zero);
}

void DailyRewardClaimWindowController::PlayIntroAnimation() {
  auto& seq = eng::tw::NewSequence();
  seq.SetTarget(this);
  const float d = _introDuration;
  // The empty interval gives the joined tweens a common start, so they run side by side.
  seq.AppendInterval(0);
  if (eng::Image* bg = background.get()) seq.Join(eng::tw::Fade(bg, backgroundColor.a, d));
  if (eng::Image* ribbon = ribbonImage.get()) seq.Join(eng::tw::Fade(ribbon, ribbonColor.a, d));
  if (eng::RectTransform* r = ribbonIcon.get()) {
    // The callbacks hold their own reference and check it each time, in case the ribbon is
    // destroyed during the tween.
    eng::Ref<eng::RectTransform> ref = r;
    seq.Join(eng::tw::ToVec2([ref] { return ref ? ref->sizeDelta() : eng::Vec2(); },
                             [ref](eng::Vec2 v) {
                               if (ref) ref->set_sizeDelta(v);
                             },
                             ribbonSize, d)
                 .SetEase(eng::tw::Ease::OutCubic));
  }
  if (eng::Text* t = dailyTitleText.get()) {
    seq.Join(eng::tw::Fade(t, dailyTitleColor.a, d));
    seq.Join(eng::tw::AnchorPosX(t->rectTransform(), dailyTitleTargetPos.x, d).SetEase(eng::tw::Ease::OutCubic));
  }
  if (eng::Text* t = rewardTitleText.get()) {
    seq.Join(eng::tw::Fade(t, rewardTitleColor.a, d));
    seq.Join(eng::tw::AnchorPosX(t->rectTransform(), rewardTitleTargetPos.x, d).SetEase(eng::tw::Ease::OutCubic));
  }
  // With no parts assigned the sequence would end at once. Padding it to d keeps the reveal at the
  // same moment: with d at 0.5 and a length of 0, 0.5 is added.
  if (seq.Duration(false) < d) seq.AppendInterval(d - seq.Duration(false));
  eng::Ref<DailyRewardClaimWindowController> self = this;
  seq.OnComplete([self] {
    if (auto* w = self.get()) w->PlayRewardReveal();
  });
}

void DailyRewardClaimWindowController::PlayRewardReveal() {
  const float d = _popDuration;
  eng::Ref<DailyRewardClaimWindowController> self = this;
  if (purpleFrame)
    eng::tw::Scale(TransformOf(purpleFrame.get()), purpleFrameScale, d).SetEase(eng::tw::Ease::OutBack).SetTarget(this);
  if (claimButton)
    eng::tw::Scale(claimButton->transform(), claimButtonScale, d).SetEase(eng::tw::Ease::OutBack).SetTarget(this);
  // The pulse waits for the pop to finish, because both drive the same scale.
  if (multiplyButton && MultiplyShown())
    eng::tw::Scale(multiplyButton->transform(), multiplyButtonScale, d)
        .SetEase(eng::tw::Ease::OutBack)
        .SetTarget(this)
        .OnComplete([self] {
          if (auto* w = self.get()) w->StartMultiplyButtonPulse();
        });
  if (effectBackLight) {
    eng::tw::Scale(TransformOf(effectBackLight.get()), backLightScale, d)
        .SetEase(eng::tw::Ease::OutBack)
        .SetTarget(this)
        .OnComplete([self] {
          if (auto* w = self.get()) w->StartBackLightPulse();
        });
    // The stars can start while the back light is still popping: a pop of 0.4 with a start share
    // of 0.5 gives a delay of 0.2. A share above 1 counts as 1, so this delay is never longer than
    // the pop.
    const float delay = d * std::clamp(_starAppearStartPercent, 0.f, 1.f);
    if (delay > 0) {
      eng::tw::DelayedCall(
          delay,
          [self] {
            if (auto* w = self.get()) w->StartStarAppearance();
          },
          false)
          .SetTarget(this);
      return;
    }
  }
  StartStarAppearance();
}

void DailyRewardClaimWindowController::StartStarAppearance() {
  eng::Ref<DailyRewardClaimWindowController> self = this;
  for (const StarState& star : starStates) {
    eng::Transform* t = TransformOf(star.Transform.get());
    if (!t) continue;
    auto& seq = eng::tw::NewSequence();
    seq.SetTarget(this);
    // Each star draws its own wait, so they appear scattered and not in one block.
    seq.AppendInterval(eng::Random::Range(0.f, _starAppearMaxDelay));
    seq.Append(eng::tw::Scale(t, star.TargetScale, _starMoveDuration).SetEase(eng::tw::Ease::OutBack));
    StarState copy = star;
    seq.OnComplete([self, copy] {
      if (auto* w = self.get()) w->StartStarPulse(copy);
    });
  }
}

void DailyRewardClaimWindowController::Pulse(eng::Transform* t, eng::Vec3 base) {
  if (!t) return;
  // The scale first jumps to the low end, then swings between the two ends: a base of 2 with
  // limits 0.9 and 1.1 moves between 1.8 and 2.2. The multiply button shares the back light's
  // duration.
  t->set_localScale(base * _pulseScaleMin);
  eng::tw::Scale(t, base * _pulseScaleMax, _backLightPulseDuration)
      .SetEase(eng::tw::Ease::InOutSine)
      .SetLoops(-1, eng::tw::LoopType::Yoyo)
      .SetTarget(this);
}

void DailyRewardClaimWindowController::StartBackLightPulse() {
  Pulse(TransformOf(effectBackLight.get()), backLightScale);
}

void DailyRewardClaimWindowController::StartMultiplyButtonPulse() {
  if (multiplyButton) Pulse(multiplyButton->transform(), multiplyButtonScale);
}

void DailyRewardClaimWindowController::StartStarPulse(const StarState& star) {
  eng::Transform* t = TransformOf(star.Transform.get());
  if (!t) return;
  const float cycle = eng::Random::Range(_starPulseMinDuration, _starPulseMaxDuration);
  auto& seq = eng::tw::NewSequence();
  seq.SetTarget(this);
  // One pass goes from the resting scale up to the maximum, then down to the minimum, and Yoyo
  // plays it backwards, so no jump shows where it repeats. A cycle of 2 gives 1 to each leg.
  seq.Append(eng::tw::Scale(t, star.TargetScale * _starPulseScaleMax, cycle / 2).SetEase(eng::tw::Ease::InOutSine));
  seq.Append(eng::tw::Scale(t, star.TargetScale * _starPulseScaleMin, cycle / 2).SetEase(eng::tw::Ease::InOutSine));
  seq.SetLoops(-1, eng::tw::LoopType::Yoyo);
}

void DailyRewardClaimWindowController::OnClaimPressed() {
  if (isProcessing || !currentReward) return;
  isProcessing = true;
  // The window closes before the grant, since a skin day opens its own unlock panel.
  eng::Ref<DailyReward> tile = currentReward;
  Hide();
  if (DailyReward* t = tile.get()) t->GrantReward(true, 1);
}

void DailyRewardClaimWindowController::OnMultiplyPressed() {
  DailyReward* tile = currentReward.get();
  if (isProcessing || !tile || tile->isSpecial) return;
  isProcessing = true;
  admanager* ads = admanager::Instance.get();
  if (!ads) {
    isProcessing = false;
    return;
  }
  // Readiness is read before the video is requested. If none was ready, the buttons are freed
  // right away; otherwise both stay blocked until the result arrives.
  const bool ready = ZKPRewardedAds::IsReady();
  eng::Ref<DailyRewardClaimWindowController> self = this;
  ads->PlayRVReward(false, MultiplyAdLocation, [self](bool ok) {
    if (auto* w = self.get()) w->OnMultiplyAdComplete(ok);
  });
  if (!ready) isProcessing = false;
}

void DailyRewardClaimWindowController::OnMultiplyAdComplete(bool success) {
  // A failed video leaves the window open with both buttons usable again, so the plain amount can
  // still be claimed.
  if (!success) {
    isProcessing = false;
    return;
  }
  eng::Ref<DailyReward> tile = currentReward;
  Hide();
  if (DailyReward* t = tile.get()) t->GrantReward(true, _moneyMultiplier);
}
