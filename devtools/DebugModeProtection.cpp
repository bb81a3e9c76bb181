/*
 * Runs the tap sequence that leads to the password panel. InitializeDebugProtection stores the
 * caller's callback, then either reports true at once or wires the panel and sets _watching,
 * without which Update ignores input. Update hands each press to Tap, which lets CheckTap advance
 * _progress and shows the panel when the sequence completes. The panel answers through
 * PasswordProtectionClosed, which clears _progress and informs the caller.
 */
#include "devtools/DebugModeProtection.h"

#include <utility>

#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"

ENG_COMPONENT(DebugModeProtection, eng::Behaviour)
ENG_FIELDS(DebugModeProtection, _passwordCodeSecurity, _debugModeSecurityInformation)

using DebugModeSecurity::DebugModeSecurityInformationSo;

void DebugModeProtection::InitializeDebugProtection(std::function<void(bool)> protectionPassed) {
  if (_initialized) return;
  _initialized = true;
  _onProtectionPassed = std::move(protectionPassed);
  if (DebugLockSession::IsUnlocked()) {
    if (_onProtectionPassed) _onProtectionPassed(true);
    return;
  }
  // The callback resolves its Ref when called, so a report is dropped if the lock is no longer
  // there.
  if (auto* panel = _passwordCodeSecurity.get())
    panel->Initialize(_debugModeSecurityInformation.get(), [self = eng::Ref<DebugModeProtection>(this)](bool passed) {
      if (DebugModeProtection* lock = self.get()) lock->PasswordProtectionClosed(passed);
    });
  if (const DebugModeSecurityInformationSo* info = _debugModeSecurityInformation.get())
    _tapZones = ComputeZones(static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height()),
                             info->MaxScreenHorizontalOffset(), info->MaxScreenVerticalOffset());
  _progress = {};
  _watching = true;
}

void DebugModeProtection::PasswordProtectionClosed(bool passed) {
  if (passed) DebugLockSession::Unlock();
  // A finished sequence leaves stepIndex past the last step, where CheckTap ignores taps; clearing
  // it lets the corners open the panel again.
  _progress = {};
  if (_onProtectionPassed) _onProtectionPassed(passed || DebugLockSession::IsUnlocked());
}

DebugModeProtection::Zones DebugModeProtection::ComputeZones(float W, float H, float a, float b) {
  // On a 1080 x 1920 screen with a = b = 300, the top right zone spans x 780 to 1080 and y 1620 to
  // 1920.
  return {{TapType::TopLeftCorner, eng::Rect(0, H - b, a, b)},
          {TapType::TopRightCorner, eng::Rect(W - a, H - b, a, b)},
          {TapType::BottomLeftCorner, eng::Rect(0, 0, a, b)},
          {TapType::BottomRightCorner, eng::Rect(W - a, 0, a, b)}};
}

bool DebugModeProtection::Inside(const eng::Rect& zone, eng::Vec2 p) {
  return zone.x <= p.x && p.x < zone.x + zone.width && zone.y <= p.y && p.y < zone.y + zone.height;
}

DebugModeProtection::TapResult DebugModeProtection::CheckTap(const DebugModeSecurityInformationSo& info,
                                                             const Zones& zones, Progress& progress, eng::Vec2 p,
                                                             float now) {
  const auto& steps = info.TapInformation();
  if (progress.stepIndex < 0 || progress.stepIndex >= static_cast<int>(steps.size())) return TapResult::Ignored;
  // The delay applies only within a step, since tapCount is 0 between steps. A late tap clears the
  // whole sequence and does not count as a new first tap.
  if (progress.tapCount > 0 && now - progress.lastTapTime > info.MaxTapDelay()) {
    progress = {};
    return TapResult::Reset;
  }
  const auto& step = steps[static_cast<std::size_t>(progress.stepIndex)];
  const auto zone = zones.find(step.TapType());
  if (zone == zones.end() || !Inside(zone->second, p)) {
    progress = {};
    return TapResult::Reset;
  }
  progress.lastTapTime = now;
  // With TapsAmount 3, two taps return Counted and the third moves on to the next step.
  if (++progress.tapCount < step.TapsAmount()) return TapResult::Counted;
  ++progress.stepIndex;
  progress.tapCount = 0;
  return progress.stepIndex >= static_cast<int>(steps.size()) ? TapResult::SequenceDone : TapResult::StepDone;
}

void DebugModeProtection::Tap(eng::Vec2 p) {
  const DebugModeSecurityInformationSo* info = _debugModeSecurityInformation.get();
  if (!info) return;
  if (CheckTap(*info, _tapZones, _progress, p, eng::Time::unscaledTime()) == TapResult::SequenceDone)
    if (auto* panel = _passwordCodeSecurity.get()) panel->SetActiveState(true);
}

void DebugModeProtection::Update() {
  if (!_watching) return;
  // A frame with a mouse press skips the touches, so a press reported both ways counts once.
  if (eng::Input::GetMouseButtonDown(0)) {
    const eng::Vec3 m = eng::Input::mousePosition();
    Tap({m.x, m.y});
    return;
  }
  for (int i = 0; i < eng::Input::touchCount(); ++i) {
    const eng::Touch t = eng::Input::GetTouch(i);
    if (t.phase == eng::TouchPhase::Began) Tap(t.position);
  }
}
