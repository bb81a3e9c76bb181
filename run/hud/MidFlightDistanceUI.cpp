/*
 * Draws run progress as a plane icon moving along a row of step images. Init settles the layout
 * first, because icon placement and step lighting both work from the steps' world positions. After
 * that, UpdateProgress moves the icon and then lights steps by comparing heights with it, so
 * placement has to come before lighting. Popup remembers the highest step already celebrated in
 * _lastActivatedStep. Show and Hide share one slide tween, and each kills the other's before
 * starting its own.
 */
#include "run/hud/MidFlightDistanceUI.h"

#include "engine/core/GameObject.h"
#include "engine/math/scalar/Mathf.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "foundation/switches/MidFlightDistanceSwitch.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "run/hud/MidFlightDistanceUIConfig.h"

ENG_COMPONENT(MidFlightDistanceUI, eng::Behaviour)
ENG_FIELDS(MidFlightDistanceUI, _container, _planeIcon, _finishIcon, _config, _steps, _fallbackShowDuration,
           _fallbackHideDuration, _fallbackHiddenX, _fallbackPopupScale, _fallbackPopupDuration,
           _fallbackStepActivationTolerance)
ENG_METHODS(MidFlightDistanceUI, Init, Show, Hide, CompleteImmediately)

float MidFlightDistanceUI::ShowDuration() const { return _config ? _config->ShowDuration() : _fallbackShowDuration; }
// When a config is set its value is used even if it is zero; the fallback fields count only when
// there is no config at all.
float MidFlightDistanceUI::HideDuration() const { return _config ? _config->HideDuration() : _fallbackHideDuration; }
float MidFlightDistanceUI::HiddenX() const { return _config ? _config->HiddenX() : _fallbackHiddenX; }
float MidFlightDistanceUI::PopupScale() const { return _config ? _config->PopupScale() : _fallbackPopupScale; }
float MidFlightDistanceUI::PopupDuration() const { return _config ? _config->PopupDuration() : _fallbackPopupDuration; }
float MidFlightDistanceUI::StepActivationTolerance() const {
  return _config ? _config->StepActivationTolerance() : _fallbackStepActivationTolerance;
}
// There are no fallback sprites: without a config this returns null, and the steps are assigned
// that null as it is.
eng::Sprite* MidFlightDistanceUI::InactiveStep() const { return _config ? _config->InactiveStep() : nullptr; }
eng::Sprite* MidFlightDistanceUI::ActiveStep() const { return _config ? _config->ActiveStep() : nullptr; }

// The upgrade-stats check comes first, so the switch cannot turn the display on in that mode. Show
// does not consult this, so the caller has to.
bool MidFlightDistanceUI::IsEnabled() const {
  if (UpgradeStatsManager::IsFeatureEnabled()) return false;
  return MidFlightDistanceSwitch::IsEnabled(_config ? _config->Enable() : true);
}

void MidFlightDistanceUI::Init() {
  if (!_container) _container = gameObject()->GetComponent<eng::RectTransform>();
  // Step positions are read below, so pending layout has to be applied now rather than at the end
  // of the frame.
  eng::Canvas::ForceUpdateCanvases();
  if (_container) eng::LayoutRebuilder::ForceRebuildLayoutImmediate(_container.get());
  for (eng::RectTransform* icon : {_planeIcon.get(), _finishIcon.get()}) {
    if (!icon) continue;
    auto* layout = icon->gameObject()->GetComponent<eng::LayoutElement>();
    if (!layout) layout = icon->gameObject()->AddComponent<eng::LayoutElement>();
    // Keeps a layout group from moving the icons back into its own arrangement after
    // PlacePlaneIcon has set their position.
    layout->ignoreLayout = true;
  }
  ResetSteps();
  PlacePlaneIcon(0);
  if (_planeIcon) _planeDefaultScale = _planeIcon->transform()->localScale();
  gameObject()->SetActive(false);
}

void MidFlightDistanceUI::ResetSteps() {
  for (const auto& step : _steps)
    if (step) step->sprite = InactiveStep();
  // -1 means no step has popped yet, so lighting index 0 counts as new.
  _lastActivatedStep = -1;
  if (_planeIcon) _planeIcon->transform()->set_localScale(_planeDefaultScale);
}

void MidFlightDistanceUI::Show() {
  gameObject()->SetActive(true);
  if (!_container) return;
  // A hide still in progress would otherwise keep moving the panel and then deactivate it.
  _slideTween.Kill();
  eng::Vec2 p = _container->anchoredPosition();
  p.x = HiddenX();
  _container->set_anchoredPosition(p);
  // The visible place is anchored x 0; y keeps whatever value it had.
  _slideTween = eng::tw::TweenHandle(
      &eng::tw::AnchorPosX(_container.get(), 0, ShowDuration()).SetEase(eng::tw::Ease::OutQuad).SetLink(gameObject()));
}

void MidFlightDistanceUI::Hide() {
  if (!_container) {
    gameObject()->SetActive(false);
    return;
  }
  _slideTween.Kill();
  eng::Ref<MidFlightDistanceUI> self = this;
  _slideTween = eng::tw::TweenHandle(&eng::tw::AnchorPosX(_container.get(), HiddenX(), HideDuration())
                                          .SetEase(eng::tw::Ease::InQuad)
                                          .SetLink(gameObject())
                                          .OnComplete([self] {
                                            // Deactivation waits for the end of the slide, or the
                                            // panel would vanish before moving out.
                                            if (self) self->gameObject()->SetActive(false);
                                          }));
}

void MidFlightDistanceUI::UpdateProgress(float progress01) {
  PlacePlaneIcon(eng::Mathf::Clamp01(progress01));
  UpdateSteps(false, false);
}

void MidFlightDistanceUI::PlacePlaneIcon(float p) {
  if (!_planeIcon) return;
  eng::Transform* icon = _planeIcon->transform();
  eng::Vec3 from, to;
  const eng::Image* first = _steps.empty() ? nullptr : _steps.front().get();
  const eng::Image* last = _steps.empty() ? nullptr : _steps.back().get();
  // The path runs between the centres of the outer steps only; the steps between them do not bend
  // it.
  if (first && last) {
    from = first->transform()->position();
    to = last->transform()->position();
  } else {
    from = icon->position();
    to = _finishIcon ? _finishIcon->transform()->position() : from + eng::Vec3(0, 200, 0);
  }
  // Linear in world space: with the first step at y 100 and the last at 500, progress 0.25 puts
  // the icon at 200.
  icon->set_position(from + (to - from) * p);
}

void MidFlightDistanceUI::UpdateSteps(bool forceAll, bool forcePopup) {
  if (_steps.empty()) return;
  const float y = _planeIcon ? _planeIcon->transform()->position().y : 0;
  const eng::Image* first = _steps.front().get();
  const eng::Image* last = _steps.back().get();
  // The column may run up or down, and the comparison below flips with it. With an end step unset
  // it is taken as upward.
  const bool upward = !first || !last || last->transform()->position().y >= first->transform()->position().y;
  const float tolerance = StepActivationTolerance();
  int lit = 0;
  for (int i = 0; i < static_cast<int>(_steps.size()); ++i) {
    eng::Image* step = _steps[static_cast<std::size_t>(i)].get();
    if (!step) continue;
    const float sy = step->transform()->position().y;
    // Tolerance lights a step early: going up, a step at y 100 with tolerance 5 lights once the
    // icon reaches 95; going down, once it drops to 105.
    const bool active = forceAll || (upward ? y >= sy - tolerance : y <= sy + tolerance);
    step->sprite = active ? ActiveStep() : InactiveStep();
    // Ends as the highest lit index plus one, not a count, so unset entries in between do not
    // shift it.
    if (active) lit = i + 1;
  }
  if (forceAll) lit = static_cast<int>(_steps.size());
  Popup(lit, forcePopup);
}

void MidFlightDistanceUI::Popup(int litCount, bool force) {
  if (!_planeIcon) return;
  const int k = litCount - 1;
  // Pops only for a step beyond the best so far. If two steps light in one frame there is a single
  // pop, and a step that goes dark and lights again does not pop twice.
  if (!force && (k < 0 || k <= _lastActivatedStep)) return;
  _lastActivatedStep = k;
  _popupTween.Kill();
  eng::Transform* icon = _planeIcon->transform();
  // The killed pop may have stopped at an in-between scale; starting from there would make the new
  // one uneven.
  icon->set_localScale(_planeDefaultScale);
  // Half the time to grow and half to shrink: 0.15 s gives 0.075 s each way.
  const float half = PopupDuration() / 2;
  eng::tw::Sequence& pop = eng::tw::NewSequence();
  pop.Append(eng::tw::Scale(icon, _planeDefaultScale * PopupScale(), half).SetEase(eng::tw::Ease::OutQuad));
  pop.Append(eng::tw::Scale(icon, _planeDefaultScale, half).SetEase(eng::tw::Ease::OutQuad));
  pop.SetLink(gameObject());
  _popupTween = eng::tw::TweenHandle(&pop);
}

void MidFlightDistanceUI::CompleteImmediately() {
  if (!_steps.empty() && _planeIcon && _steps.back())
    _planeIcon->transform()->set_position(_steps.back()->transform()->position());
  // Lights every step whatever the icon's height, and forces the pop even if the last step had
  // already popped.
  UpdateSteps(true, true);
}
