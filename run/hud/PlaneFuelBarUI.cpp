/*
 * Runs the fuel bar's fill, its low-fuel warning and its slides. Capture stores the scene-authored
 * position before anything moves the bar, and the public calls that move or fill it go through
 * Capture first. UpdateFill eases _displayedFill towards the real value, and DrawFill derives
 * slider, sprite and warning from that eased value. Each motion keeps its tween handle so that a
 * later call can stop it before starting the opposite one.
 */
#include "run/hud/PlaneFuelBarUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/text/Text.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/widgets/Slider.h"
#include "run/hud/BarFill.h"

ENG_COMPONENT(PlaneFuelBarUI, eng::Behaviour)
ENG_FIELDS(PlaneFuelBarUI, _lowThreshold, _highThreshold, _showDuration, _hideDuration, _hiddenAnchoredX,
           _fillLerpSpeed, _lowFuelSlideDuration, _lowFuelHiddenOffsetY, _lowFuelBounceDuration,
           _lowFuelBounceScaleMultiplier, _lowFuelBouncePingPongDuration, _lowFuelGlowAlphaMin, _lowFuelGlowAlphaMax,
           _lowFuelGlowPingPongDuration, _popScale, _popDuration, _menuYOffset, _slideToGameplayDuration, _container,
           _fillSlider, _fuelText, _lowFuelText, _fillImage, _lowFuelGlowImage, _spriteLow, _spriteMid, _spriteHigh)
ENG_METHODS(PlaneFuelBarUI, Init, Show, ShowOnMenu, SlideToGameplayPosition, Hide, Pop)

namespace {
// A fuel value as the text shows it: not below 0, whole, halves to even.
std::string FuelText(float v) {
  // With 0 as the first argument, std::max also turns NaN into 0 before the conversion.
  return eng::text::Int(eng::RtMath::SaturatingToInt(eng::RtMath::Round(std::max(0.f, v))));
}
}  // namespace

void PlaneFuelBarUI::Awake() { Capture(); }

void PlaneFuelBarUI::Capture() {
  // Once, at creation or at the first call that comes before it (the stack
  // may initialise the bar before the bar's own creation step).
  if (_captured) return;
  _captured = true;
  if (!_container) _container = gameObject()->GetComponent<eng::RectTransform>();
  if (eng::RectTransform* c = _container.get()) {
    // The authored place is the visible one; read after a slide or menu offset, it would be wrong
    // for good.
    _visibleAnchoredX = c->anchoredPosition().x;
    _visibleAnchoredY = c->anchoredPosition().y;
  }
  if (!_fillImage && _fillSlider && _fillSlider->fillRect)
    _fillImage = _fillSlider->fillRect->gameObject()->GetComponent<eng::Image>();
  RecordLowFuelPlace();
}

eng::Vec2 PlaneFuelBarUI::VisiblePosition() const { return eng::Vec2(_visibleAnchoredX, _visibleAnchoredY); }

void PlaneFuelBarUI::RecordLowFuelPlace() {
  // Recorded once only, because the warning later moves the text and scales it to zero. The
  // repeated calls from Init and ShowLowFuelWarning catch a text that was not available at
  // Capture.
  if (_lowFuelPlaceRecorded || !_lowFuelText) return;
  eng::RectTransform* r = _lowFuelText->rectTransform();
  if (!r) return;
  _lowFuelVisibleAnchoredY = r->anchoredPosition().y;
  _lowFuelTextNormalScale = _lowFuelText->transform()->localScale();
  _lowFuelPlaceRecorded = true;
}

void PlaneFuelBarUI::KillWarning() {
  _lowFuelSlideTween.Kill();
  _lowFuelBounceTween.Kill();
  _lowFuelGlowTween.Kill();
}

void PlaneFuelBarUI::Init() {
  Capture();
  _showHideTween.Kill();
  _menuSlideTween.Kill();
  KillWarning();
  // Set directly, not eased, so the bar begins full instead of climbing from the previous fill.
  _displayedFill = 1;
  DrawFill(1);
  if (eng::Text* t = _lowFuelText.get()) {
    RecordLowFuelPlace();
    t->gameObject()->SetActive(false);
  }
  _isLowFuelTextVisible = false;
  if (_lowFuelGlowImage) _lowFuelGlowImage->gameObject()->SetActive(false);
  gameObject()->SetActive(false);
}

void PlaneFuelBarUI::UpdateFill(float normalized) {
  Capture();
  const float target = BarFill::Clamp01(normalized);
  // Capped at 1 so a long frame lands on the target instead of overshooting. At speed 8 a 0.016 s
  // frame gives 0.128, taking 1 towards 0.5 to 0.936; a 0.2 s frame would give 1.6 and is cut to
  // 1.
  const float step = std::min(1.f, std::max(0.f, _fillLerpSpeed * eng::Time::deltaTime()));
  _displayedFill += (target - _displayedFill) * step;
  DrawFill(_displayedFill);
}

void PlaneFuelBarUI::UpdateFill(float normalized, float currentFuel, float maxFuel) {
  UpdateFill(normalized);
  // The text shows the actual fuel at once while the fill is still catching up.
  if (eng::Text* t = _fuelText.get()) t->text = FuelText(currentFuel) + " / " + FuelText(maxFuel);
}

void PlaneFuelBarUI::DrawFill(float f) {
  f = BarFill::Clamp01(f);
  if (eng::Slider* s = _fillSlider.get()) s->set_value(f);
  // A fill exactly on the low threshold is already mid, and one exactly on the high threshold is
  // high.
  eng::Sprite* band = f < _lowThreshold ? _spriteLow.get() : f >= _highThreshold ? _spriteHigh.get() : _spriteMid.get();
  // An unset band sprite leaves the current one in place.
  if (eng::Image* image = _fillImage.get(); image && band && image->sprite.get() != band) image->sprite = band;
  // Runs on every draw; both calls return early when the warning is already in the wanted state.
  if (f < _lowThreshold)
    ShowLowFuelWarning();
  else
    HideLowFuelWarning();
}

void PlaneFuelBarUI::ShowLowFuelWarning() {
  eng::Text* text = _lowFuelText.get();
  // Without the visibility check the entry animation would restart each frame while fuel is low.
  // With no text set, the glow stays off as well.
  if (!text || _isLowFuelTextVisible) return;
  RecordLowFuelPlace();
  // May interrupt a slide-out, whose completion would otherwise deactivate the text just shown.
  KillWarning();
  if (eng::Image* glow = _lowFuelGlowImage.get()) {
    eng::Color c = glow->color;
    // Starting at the minimum makes the yoyo swing between the two alpha settings.
    c.a = _lowFuelGlowAlphaMin;
    glow->color = c;
    glow->gameObject()->SetActive(true);
    _lowFuelGlowTween = eng::tw::Fade(glow, _lowFuelGlowAlphaMax, _lowFuelGlowPingPongDuration)
                            .SetEase(eng::tw::Ease::InOutSine)
                            .SetLoops(-1, eng::tw::LoopType::Yoyo)
                            .SetLink(gameObject())
                            .handle();
  }
  eng::RectTransform* r = text->rectTransform();
  eng::Transform* t = text->transform();
  // Starts offset from its resting place: resting at y 10 with offset 80, it begins at 90 and
  // slides back to 10.
  if (r) r->set_anchoredPosition(eng::Vec2(r->anchoredPosition().x, _lowFuelVisibleAnchoredY + _lowFuelHiddenOffsetY));
  t->set_localScale(eng::Vec3::zero);
  text->gameObject()->SetActive(true);
  _isLowFuelTextVisible = true;
  eng::tw::Sequence& seq = eng::tw::NewSequence();
  if (r)
    seq.Append(eng::tw::AnchorPosY(r, _lowFuelVisibleAnchoredY, _lowFuelSlideDuration).SetEase(eng::tw::Ease::OutQuad));
  // Joined, so it scales up while sliding. With the defaults the slide takes 0.2 s and the scale
  // 0.3 s, so the sequence completes at 0.3 s.
  seq.Join(eng::tw::Scale(t, _lowFuelTextNormalScale, _lowFuelBounceDuration).SetEase(eng::tw::Ease::OutBack));
  seq.SetLink(gameObject()).OnComplete([self = eng::Ref<PlaneFuelBarUI>(this), t = eng::Ref<eng::Transform>(t)] {
    // The endless bounce starts only after the entry, since both drive the same scale. The text
    // may have been hidden or destroyed by then.
    if (!self || !t || !self->_isLowFuelTextVisible) return;
    self->_lowFuelBounceTween =
        eng::tw::Scale(t.get(), self->_lowFuelTextNormalScale * self->_lowFuelBounceScaleMultiplier,
                       self->_lowFuelBouncePingPongDuration)
            .SetEase(eng::tw::Ease::InOutSine)
            .SetLoops(-1, eng::tw::LoopType::Yoyo)
            .SetLink(self->gameObject())
            .handle();
  });
  // Killing this handle also cancels the bounce that its completion would have started.
  _lowFuelSlideTween = seq.handle();
}

void PlaneFuelBarUI::HideLowFuelWarning() {
  eng::Text* text = _lowFuelText.get();
  if (!text || !_isLowFuelTextVisible) return;
  KillWarning();
  if (_lowFuelGlowImage) _lowFuelGlowImage->gameObject()->SetActive(false);
  // Cleared before the slide-out ends, so a fill that drops low again can bring the warning back
  // at once.
  _isLowFuelTextVisible = false;
  eng::RectTransform* r = text->rectTransform();
  if (!r) {
    text->gameObject()->SetActive(false);
    return;
  }
  _lowFuelSlideTween = eng::tw::AnchorPosY(r, _lowFuelVisibleAnchoredY + _lowFuelHiddenOffsetY, _lowFuelSlideDuration)
                           .SetEase(eng::tw::Ease::InQuad)
                           .SetLink(gameObject())
                           .OnComplete([go = eng::Ref<eng::GameObject>(text->gameObject())] {
                             // The text stays active until it has slid away; the glow, by
                             // contrast, goes off immediately.
                             if (go) go->SetActive(false);
                           })
                           .handle();
}

void PlaneFuelBarUI::Show() {
  Capture();
  gameObject()->SetActive(true);
  // A pending Hide would otherwise deactivate the bar after it has come back.
  _showHideTween.Kill();
  _menuSlideTween.Kill();
  eng::RectTransform* c = _container.get();
  if (!c) return;
  // Resetting y as well drops any menu offset left by ShowOnMenu.
  c->set_anchoredPosition(eng::Vec2(_hiddenAnchoredX, _visibleAnchoredY));
  _showHideTween = eng::tw::AnchorPosX(c, _visibleAnchoredX, _showDuration)
                       .SetEase(eng::tw::Ease::OutQuad)
                       .SetLink(gameObject())
                       .handle();
}

void PlaneFuelBarUI::ShowOnMenu() {
  Capture();
  gameObject()->SetActive(true);
  _showHideTween.Kill();
  _menuSlideTween.Kill();
  if (eng::RectTransform* c = _container.get())
    c->set_anchoredPosition(eng::Vec2(_visibleAnchoredX, _visibleAnchoredY + _menuYOffset));
}

void PlaneFuelBarUI::SlideToGameplayPosition() {
  Capture();
  // Leaves _showHideTween alone: that one drives x and this one y, so the two can run together.
  _menuSlideTween.Kill();
  eng::RectTransform* c = _container.get();
  if (!c) return;
  _menuSlideTween = eng::tw::AnchorPosY(c, _visibleAnchoredY, _slideToGameplayDuration)
                        .SetEase(eng::tw::Ease::OutQuad)
                        .SetLink(gameObject())
                        .handle();
}

void PlaneFuelBarUI::Hide() {
  Capture();
  _showHideTween.Kill();
  _menuSlideTween.Kill();
  // The warning slides out while the bar itself leaves.
  HideLowFuelWarning();
  eng::RectTransform* c = _container.get();
  if (!c) {
    gameObject()->SetActive(false);
    return;
  }
  _showHideTween = eng::tw::AnchorPosX(c, _hiddenAnchoredX, _hideDuration)
                       .SetEase(eng::tw::Ease::InQuad)
                       .SetLink(gameObject())
                       .OnComplete([go = eng::Ref<eng::GameObject>(gameObject())] {
                         // Deactivation comes at the end of the slide; with no container to slide,
                         // it happens at once above.
                         if (go) go->SetActive(false);
                       })
                       .handle();
}

void PlaneFuelBarUI::Pop() {
  Capture();
  _popTween.Kill();
  eng::RectTransform* c = _container.get();
  if (!c) return;
  eng::Transform* t = c->transform();
  // A pop cut short leaves an in-between scale, so each one starts from 1, which is also where it
  // settles.
  t->set_localScale(eng::Vec3::one);
  eng::tw::Sequence& seq = eng::tw::NewSequence();
  // The growth takes 40% of the time and the settling 60%: 0.14 s and 0.21 s of the default 0.35
  // s.
  seq.Append(eng::tw::Scale(t, _popScale, _popDuration * 0.4f).SetEase(eng::tw::Ease::OutQuad));
  seq.Append(eng::tw::Scale(t, 1.f, _popDuration * 0.6f).SetEase(eng::tw::Ease::OutBack));
  _popTween = seq.SetLink(gameObject()).handle();
}
