/*
 * Runs the daily panel as a two-state cycle kept in preferences. While isDailyLockTimerPref is 0
 * the wait runs, and Update redraws the countdown and checks whether it has ended; at 1 a reward
 * can be claimed and the countdown stops. Unlocking sets the flag, takes a new time stamp and
 * repaints tiles and buttons. The number of claimed days is read from the shop manager, so much of
 * the panel stays idle without one. The flag and the stamp are loaded lazily, before first use.
 */
#include "shop/daily/DailyTimer.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/device/WallClock.h"
#include "engine/input/Input.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "foundation/DebugLockSession.h"
#include "foundation/ads/admanager.h"
#include "foundation/audio/AudioManager.h"
#include "shop/daily/DailyReward.h"
#include "shop/daily/DailyRewardClaimWindowController.h"
#include "shop/daily/DailyRewardConfigHub.h"
#include "shop/daily/DailyRewardRules.h"
#include "shop/shopmanager.h"

ENG_COMPONENT(DailyTimer, eng::Behaviour)
ENG_FIELDS(DailyTimer, Time, TimeParent, msToWait, CliamButton, BackButton, AccelerateButton, AcceleratePercentText, dR,
           sM, _configHub, startColor, Bg, contentParent, claimWindow, _accelerateTimeSoundKey, _accelerateScaleUp,
           _accelerateScaleDown, _accelerateScaleUpDuration, _accelerateScaleDownDuration,
           _accelerateScaleReturnDuration)
ENG_METHODS(DailyTimer, OnAccelerateClicked)

namespace {
void ShowObject(eng::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

bool DailyTimer::IsAdReductionEnabled() const {
  const DailyRewardConfigHub* hub = _configHub.get();
  return hub && hub->AdReductionEnabled();
}
float DailyTimer::AdReductionPercent() const {
  const DailyRewardConfigHub* hub = _configHub.get();
  return hub ? hub->AdReductionPercent() : 0.f;
}
bool DailyTimer::IsClaimWindowEnabled() const {
  const DailyRewardConfigHub* hub = _configHub.get();
  return hub && hub->ClaimWindowEnabled();
}

shopmanager* DailyTimer::Manager() {
  // Looked up again on later calls until an Instance exists, then kept in sM.
  if (!sM) sM = shopmanager::Instance.get();
  return sM.get();
}

int DailyTimer::DaysClaimed() {
  const shopmanager* manager = Manager();
  // 0 also means the first day, which IsRewardReady treats as ready at once; Update therefore
  // checks for a manager before it tries to unlock.
  return manager ? manager->dayNoPref : 0;
}

void DailyTimer::Awake() {
  EnsurePrefsLoaded();
  ResolveClaimWindow();
}

void DailyTimer::OnEnable() {
  PrepareForDisplay();
  if (eng::Button* b = AccelerateButton.get()) {
    // Removing first keeps a single registration, so one click cannot start two videos.
    b->onClick.RemoveListener(eng::Bind(this, &DailyTimer::OnAccelerateClicked));
    b->onClick.AddListener(eng::Bind(this, &DailyTimer::OnAccelerateClicked));
  }
  // Must come before StartAnim, which pops the acceleration button only if it is already active.
  RefreshAccelerationButton();
  StartAnim();
  ResolveClaimWindow();
  HideClaimWindow();
  // TryOpenClaimWindow switches the claim button off, so the buttons are set from the flag again
  // once the window is hidden.
  RefreshRewardAvailabilityUI();
}

void DailyTimer::Start() {
  PrepareForDisplay();
  RefreshAccelerationButton();
}

void DailyTimer::OnDisable() {
  if (eng::Button* b = AccelerateButton.get())
    b->onClick.RemoveListener(eng::Bind(this, &DailyTimer::OnAccelerateClicked));
}

void DailyTimer::Update() {
  // A developer's shortcut: only in a session the debug lock has opened.
  if (DebugLockSession::IsUnlocked() && eng::Input::GetKeyDown(eng::KeyCode::R)) ResetTimer();
  if (!Manager()) return;
  if (isDailyLockTimerPref == 0 && DaysClaimed() < DailyRewardRules::kDays) {
    UpdateCountdown();
    TryUnlockRewardIfReady();
  }
  // Runs every frame, so the button disappears in the same frame the reward unlocks and follows
  // changes in the configuration.
  RefreshAccelerationButton();
}

void DailyTimer::EnsurePrefsLoaded() {
  if (_prefsLoaded) return;
  // A new player starts at 0, yet does not wait: with no days claimed the next Update unlocks day
  // 1.
  isDailyLockTimerPref = eng::Prefs::GetInt(DailyLockTimerPrefKey, 0);
  _prefsLoaded = true;
}

void DailyTimer::SavePref(int value) {
  isDailyLockTimerPref = value;
  // A value saved before the first load counts as loaded, so EnsurePrefsLoaded will not read over
  // it.
  _prefsLoaded = true;
  eng::Prefs::SetInt(DailyLockTimerPrefKey, value);
}

void DailyTimer::SaveLastTimeClicked() {
  eng::Prefs::SetString(LastTimeClickedKey, DailyRewardRules::TicksText(lastTimeClicked));
}

void DailyTimer::EnsureLastTimeClickedInitialized() {
  if (_lastTimeInitialized) return;
  _lastTimeInitialized = true;
  const bool stored = eng::Prefs::HasKey(LastTimeClickedKey);
  const std::string text = stored ? eng::Prefs::GetString(LastTimeClickedKey) : std::string();
  // A failed parse leaves lastTimeClicked at 0. A missing or unreadable stamp is therefore
  // replaced below with the present time, which starts a full wait instead of making the reward
  // ready at once.
  if (stored && DailyRewardRules::TryParseTicks(text, lastTimeClicked)) return;
  if (stored)
    eng::Debug::LogWarning("DailyTimer:: \"" + std::string(LastTimeClickedKey) + "\" holds '" + text +
                               "', not a tick count; it is written again with now.",
                           this);
  lastTimeClicked = eng::WallClock::LocalTicks();
  SaveLastTimeClicked();
}

void DailyTimer::PrepareForDisplay() {
  // The flag and the stamp come first because the buttons depend on the flag and the countdown on
  // the stamp.
  EnsurePrefsLoaded();
  EnsureLastTimeClickedInitialized();
  UpdateDays();
  RefreshRewardAvailabilityUI();
}

void DailyTimer::ResetTimer() {
  lastTimeClicked = eng::WallClock::LocalTicks();
  _lastTimeInitialized = true;
  SaveLastTimeClicked();
}

std::uint64_t DailyTimer::ElapsedMs() {
  EnsureLastTimeClickedInitialized();
  return DailyRewardRules::ElapsedMs(eng::WallClock::LocalTicks(), lastTimeClicked);
}

float DailyTimer::GetSecondsLeft() { return DailyRewardRules::SecondsLeft(msToWait, ElapsedMs()); }

bool DailyTimer::IsRewardReady() { return DailyRewardRules::IsRewardReady(DaysClaimed(), ElapsedMs(), msToWait); }

// Returns true whenever a reward can be claimed, whether it was unlocked earlier or by this call.
// The early return at flag 1 matters: unlocking again would move the stamp and lengthen the next
// wait.
bool DailyTimer::TryUnlockRewardIfReady() {
  EnsurePrefsLoaded();
  if (DaysClaimed() >= DailyRewardRules::kDays) return false;
  if (isDailyLockTimerPref == 1) return true;
  if (!IsRewardReady()) return false;
  SetRewardAvailable();
  return true;
}

void DailyTimer::SetRewardAvailable() {
  // The flag is set before the refresh, which reads it to swap the countdown for the claim button.
  // The stamp taken here starts the next day's wait: with 24 h, a day unlocked at 08:00 makes the
  // next one due at 08:00 tomorrow, even if it is claimed at 20:00.
  SavePref(1);
  ResetTimer();
  UpdateDays();
  RefreshRewardAvailabilityUI();
}

void DailyTimer::UpdateCountdown() { UpdateTimeText(GetSecondsLeft()); }

void DailyTimer::UpdateTimeText(float seconds) {
  // While _suppressTimeTextUpdate is set, the per-frame countdown leaves the label alone. The
  // other two cases have no wait to show.
  if (_suppressTimeTextUpdate || isDailyLockTimerPref == 1 || DaysClaimed() >= DailyRewardRules::kDays) return;
  if (eng::Text* text = Time.get()) text->text = DailyRewardRules::CountdownText(seconds);
}

void DailyTimer::RefreshRewardAvailabilityUI() {
  if (!Manager()) return;
  const DailyRewardRules::Buttons b = DailyRewardRules::ButtonsFor(DaysClaimed(), isDailyLockTimerPref);
  ShowObject(CliamButton.get(), b.claim);
  ShowObject(BackButton.get(), b.close);
  ShowObject(TimeParent.get(), b.countdown);
  if (b.countdown) UpdateCountdown();
}

void DailyTimer::UpdateDays() {
  shopmanager* manager = Manager();
  if (!manager) return;
  for (const auto& ref : dR) {
    DailyReward* tile = ref.get();
    if (!tile) continue;
    // The tile gets its hub, manager and timer before SetState picks its look. Empty entries in
    // the list are skipped.
    tile->ApplyConfigHub(_configHub.get());
    tile->EnsureInitialized(manager, this);
    tile->SetState(manager->dayNoPref);
  }
}

void DailyTimer::RefreshAccelerationButton() {
  eng::Button* button = AccelerateButton.get();
  if (!button) return;
  const float percent = AdReductionPercent();
  const bool offered = Manager() && DailyRewardRules::AccelerationOffered(IsAdReductionEnabled(), percent,
                                                                          isDailyLockTimerPref, DaysClaimed());
  // Called every frame, so SetActive is used only when the state really changes.
  if (button->gameObject()->activeSelf() != offered) button->gameObject()->SetActive(offered);
  if (offered)
    if (eng::Text* label = AcceleratePercentText.get()) label->text = DailyRewardRules::AccelerationLabel(percent);
}

void DailyTimer::OnAccelerateClicked() {
  // Repeats the offer's conditions at click time, except the percent; more than 8 claimed days
  // means the nine-day calendar is finished.
  if (!IsAdReductionEnabled() || isDailyLockTimerPref != 0 || DaysClaimed() > 8) return;
  admanager* ads = admanager::Instance.get();
  if (!ads) return;
  // The video can end after the panel is gone, so the callback holds a Ref and checks it rather
  // than using this.
  eng::Ref<DailyTimer> self = this;
  ads->PlayRVReward(false, AccelerateAdLocation, [self](bool ok) {
    if (DailyTimer* t = self.get()) t->OnAccelerateVideo(ok);
  });
}

void DailyTimer::OnAccelerateVideo(bool success) {
  if (!success) return;
  // The percent is read when the video ends, not when it was clicked. The stamp moves before the
  // animation, which shows the shortened time.
  ApplyAcceleration(AdReductionPercent());
  AnimateAcceleration();
}

void DailyTimer::ApplyAcceleration(float percent) {
  const std::uint64_t t = DailyRewardRules::AccelerationTicks(msToWait, ElapsedMs(), percent);
  if (t == 0) return;
  // Moving the stamp instead of shortening msToWait keeps the gain across restarts and leaves
  // later waits at full length. With 10 h left and a percent of 0.3, the stamp goes back 3 h and 7
  // h remain.
  lastTimeClicked = DailyRewardRules::MoveStampEarlier(lastTimeClicked, t);
  SaveLastTimeClicked();
}

void DailyTimer::AnimateAcceleration() {
  eng::Text* text = Time.get();
  if (!text) {
    UpdateCountdown();
    return;
  }
  eng::Transform* t = text->transform();
  // The resting scale is captured once. Reading it again during a running animation would take an
  // enlarged or shrunken size as the base, and the label would never return to normal.
  if (!_timeBaseScaleInitialized) {
    _timeBaseScale = t->localScale();
    _timeBaseScaleInitialized = true;
  }
  if (AudioManager* audio = AudioManager::instance.get())
    audio->Play(_accelerateTimeSoundKey.empty() ? std::string("dailyreward_accelerate") : _accelerateTimeSoundKey);
  _suppressTimeTextUpdate = true;
  const float secondsLeft = GetSecondsLeft();
  eng::tw::Kill(t);
  const eng::Vec3 base = _timeBaseScale;
  eng::Ref<DailyTimer> self = this;
  auto& seq = eng::tw::NewSequence();
  // With the default values the label grows to 1.25 times its base in 0.2 s, drops to 0.65 in 0.05
  // s and returns in 0.25 s. The lower bound of 0.01 s keeps a zero or negative setting from
  // giving an empty step.
  seq.Append(eng::tw::Scale(t, base * _accelerateScaleUp, std::max(0.01f, _accelerateScaleUpDuration))
                 .SetEase(_accelerateScaleUpEase));
  seq.Append(eng::tw::Scale(t, base * _accelerateScaleDown, std::max(0.01f, _accelerateScaleDownDuration))
                 .SetEase(_accelerateScaleDownEase)
                 .OnStart([self, secondsLeft] {
                   // The new time appears as the shrink begins, when the label is at its largest.
                   // The value was captured after the stamp had moved.
                   DailyTimer* timer = self.get();
                   if (!timer) return;
                   if (eng::Text* label = timer->Time.get()) label->text = DailyRewardRules::CountdownText(secondsLeft);
                 }));
  seq.Append(
      eng::tw::Scale(t, base, std::max(0.01f, _accelerateScaleReturnDuration)).SetEase(_accelerateScaleReturnEase));
  seq.SetTarget(t);
  seq.OnComplete([self] {
    DailyTimer* timer = self.get();
    if (!timer) return;
    timer->_suppressTimeTextUpdate = false;
    timer->UpdateCountdown();
  });
  // An interrupted sequence must release the label too, or the countdown would stay frozen.
  seq.OnKill([self] {
    if (DailyTimer* timer = self.get()) timer->_suppressTimeTextUpdate = false;
  });
}

void DailyTimer::StartAnim() {
  if (eng::Image* bg = Bg.get()) {
    eng::tw::Kill(bg);
    if (_skipNextBgFade) {
      bg->color = eng::Color(1, 1, 1, 1);
    } else {
      bg->color = startColor;
      eng::tw::Color(bg, eng::Color(1, 1, 1, 1), 0.1f);
    }
  }
  // The skip lasts for one opening; SetSkipBgFadeOnce has to be called again for the next.
  _skipNextBgFade = false;
  auto pop = [](eng::Transform* t, float duration, float delay, eng::tw::Ease ease) {
    if (!t) return;
    eng::tw::Kill(t);
    // Starts from zero so the part stays invisible through its delay. The content begins at 0.2 s
    // and the buttons at 0.45 s, just before the content's pop ends at 0.5 s.
    t->set_localScale(eng::Vec3(0, 0, 0));
    eng::tw::Scale(t, 1.f, duration).SetDelay(delay).SetEase(ease);
  };
  pop(contentParent.get(), 0.3f, 0.2f, eng::tw::Ease::OutBack);
  for (eng::GameObject* go : {TimeParent.get(), CliamButton.get(), BackButton.get()})
    if (go) pop(go->transform(), 0.15f, 0.45f, eng::tw::Ease::Unset);
  if (eng::Button* b = AccelerateButton.get())
    if (b->gameObject()->activeSelf()) pop(b->transform(), 0.15f, 0.45f, eng::tw::Ease::Unset);
}

// Tries the assigned window, then a controller among the children, then a direct child with the
// expected name, which is given a controller. The result is kept in claimWindow, so the search
// stops after the first success.
DailyRewardClaimWindowController* DailyTimer::ResolveClaimWindow() {
  if (claimWindow) return claimWindow.get();
  if (auto* found = gameObject()->GetComponentInChildren<DailyRewardClaimWindowController>(true)) {
    claimWindow = found;
    return found;
  }
  eng::Transform* me = transform();
  for (int i = 0; i < me->childCount(); ++i) {
    eng::GameObject* child = me->GetChild(i)->gameObject();
    if (child->name() == ClaimWindowName) {
      claimWindow = child->AddComponent<DailyRewardClaimWindowController>();
      return claimWindow.get();
    }
  }
  return nullptr;
}

void DailyTimer::HideClaimWindow() {
  // Does not search for the window, which is why OnEnable resolves it first.
  if (DailyRewardClaimWindowController* w = claimWindow.get()) w->Hide();
}

// True means the window has taken over the claim; false means none was opened. Special tiles and
// tiles without money return false before anything on the panel is touched.
bool DailyTimer::TryOpenClaimWindow() {
  shopmanager* manager = Manager();
  DailyReward* tile = manager ? manager->dR.get() : nullptr;
  if (IsClaimWindowEnabled() && manager && manager->dayNoPref <= 8 && tile) {
    if (tile->isSpecial || tile->money <= 0) return false;
    DailyRewardClaimWindowController* window = ResolveClaimWindow();
    if (!window) return false;
    // Hidden so the panel's own claim button is not offered beside the window's;
    // RefreshRewardAvailabilityUI brings it back while the flag is 1.
    ShowObject(CliamButton.get(), false);
    window->Show(tile);
    return true;
  }
  // Reached when the feature is off, the calendar is finished or there is no current tile, so a
  // window still open is closed.
  HideClaimWindow();
  return false;
}
