// The bomb stack's fuel, the mid-flight distance, the drop sequence, the
// hand-over to the end zone, and the on-fire trail of the bomb phase.
#include <algorithm>

#include "base/metamanager.h"
#include "combat/endphase/endPart.h"
#include "combat/gun/planegunmanager.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/economy/EconomyManager.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "run/gamemanager.h"
#include "run/hud/FireModeBarUI.h"
#include "run/hud/IngameUI.h"
#include "run/hud/MidFlightDistanceUI.h"
#include "run/hud/MidFlightProgressTracker.h"
#include "run/hud/PlaneFuelBarUI.h"
#include "run/level/ringmanager.h"
#include "run/plane/PlaneFuelManager.h"
#include "run/stack/BombDropObstacleClearer.h"
#include "run/stack/meshRocket.h"
#include "run/stack/newrocketContrlr.h"
#include "run/stack/rocketmanager.h"

namespace {
bool FireModeOn() { return FireModeBarUI::IsFeatureEnabled(); }
// Seconds between unforced lookups of the fire-mode bar, so a caller may ask often without
// repeating the search each time.
constexpr float kFireModeBarResolveInterval = 0.5f;
}  // namespace

// ---- fuel, drop, end-phase hand-over ---------------------------------------

void newrocketContrlr::InitFuel() {
  // Reopens the latch that DropBomb closes; without this a second run could not drop.
  _bombDropped = false;
  PlaneFuelManager* fuel = planeFuelM.get();
  if (!fuel) return;
  // Removing before adding keeps one subscription however often this runs, so one depletion calls
  // the handler once.
  fuel->OnFuelDepleted.Remove(eng::Bind(this, &newrocketContrlr::OnFuelDepleted));
  fuel->OnFuelDepleted.Add(eng::Bind(this, &newrocketContrlr::OnFuelDepleted));
  fuel->Init();
  PlaneFuelBarUI* bar = fuelBarUI.get();
  // With fuel inactive the bar is left untouched, though the depletion handler stays subscribed.
  if (!bar || !fuel->IsActive()) return;
  if (UpgradeStatsManager::IsFeatureEnabled()) {
    bar->UpdateFill(1, fuel->CurrentFuel(), fuel->MaxFuel());
    bar->SlideToGameplayPosition();
  } else {
    bar->Init();
    bar->UpdateFill(1, fuel->CurrentFuel(), fuel->MaxFuel());
    bar->Show();
  }
}

void newrocketContrlr::UpdateFuelBar() {
  const PlaneFuelManager* fuel = planeFuelM.get();
  PlaneFuelBarUI* bar = fuelBarUI.get();
  if (!fuel || !bar || !fuel->IsActive()) return;
  bar->UpdateFill(fuel->FuelNormalized(), fuel->CurrentFuel(), fuel->MaxFuel());
}

void newrocketContrlr::DropBomb() {
  // Fuel running out is one way in, and other callers may use this too. The latch lets one drop
  // through until InitFuel resets it.
  if (_bombDropped) return;
  if (planeFuelM) planeFuelM->Deactivate();
  if (fuelBarUI) fuelBarUI->Hide();
  if (_obstacleClearer) _obstacleClearer->Activate();
  // A dead stack only records the failed drop. _bombDropped stays false, so a later call can still
  // carry out the drop.
  if (isDead) {
    failDropBomb = true;
    return;
  }
  _bombDropped = true;
  stopCircleMovement = true;
  if (planeGunM) planeGunM->StopShooting();
  if (moveParent) eng::tw::LocalMove(moveParent.get(), eng::Vec3::zero, 0.65f).SetLink(gameObject());
  if (gM) gM->ChangeCam(false);
  if (planeAnim) {
    eng::Ref<newrocketContrlr> self = this;
    eng::tw::LocalRotate(planeAnim->transform(), eng::Vec3::zero, 0.5f).SetLink(gameObject()).OnComplete([self] {
      // The plane levels out in 0.5 s and the invoke waits another 0.5 s, so MidPlaneUp runs after
      // about 1 s, by when the 0.65 s centering is done. MidPlaneUp is found by its name as a
      // string, so a rename must change both calls here.
      if (self) self->Invoke("MidPlaneUp", 0.5f);
    });
  } else {
    // Without a plane the same total of 1 s is kept, so the drop has the same timing.
    Invoke("MidPlaneUp", 1.f);
  }
  if (reachedMaxCapacity) SetMaxCapacity(false);
  if (pluginScript* analytics = pluginScript::Instance.get()) {
    // Closes stage 1 of the level and opens stage 2; CallEndMiniEvent later closes 2 and opens 3.
    analytics->miniLevelCompleted(levelNo(), 1);
    analytics->miniLevelStarted(levelNo(), 2);
  }
  StopMidFlightProgress();
}

void newrocketContrlr::SetAttackEnd() {
  // Free steering ends first, so it doesn't work against the tweens below that center the stack.
  DeactivateFunControl(true);
  IngameUI* ui = UI ? UI.get() : IngameUI::Instance.get();
  if (ui && ui->starVal == 1) {
    constexpr std::size_t kOneStarBombs = 13;
    // Bombs leave from the back of the list until 13 remain: with 20, seven are hidden and pooled
    // and both counters fall by seven. An empty entry is dropped and counted as well, but not
    // pooled.
    while (activeRocketList.size() > kOneStarBombs) {
      eng::Ref<meshRocket> last = activeRocketList.back();
      activeRocketList.pop_back();
      if (meshRocket* bomb = last.get()) {
        bomb->gameObject()->SetActive(false);
        totalRockets.push_back(last);
      }
      --spawnCount;
      --currentRocketCountNo;
    }
  }
  stopCircleMovement = true;
  if (moveParent) eng::tw::MoveX(moveParent.get(), 0, 1).SetLink(gameObject());
  eng::tw::Scale(transform(), 2, 1.5f).SetLink(gameObject());
  // The end rings are spaced far wider than the 0.35 of the drop. The spacing is set before the
  // layout call that follows.
  radiusZ = 3.8f;
  _radiusValue = 1;
  radiusX = 3.8f;
  BombPositionUpdater(false, false, true);
  // With fire mode on, the flame transition plays while the panel is still up, and
  // OnBombDropPhaseCompleted hides the panel. With it off, the panel is hidden here.
  if (FireModeOn())
    TryPlayBombDropEndFlameTransition();
  else if (ui)
    ui->HideGameplayPanelForEndPhase(0.25f);
  if (LevelDisplayObj) LevelDisplayObj->SetActive(false);
  if (EconomyManager* economy = eM.get()) {
    // The reward is set before the loot label copies the economy's text, so the order matters.
    economy->SetReward(static_cast<float>(currentPowerNo), false);
    const eng::Text* reward = economy->brickNoText.get();
    metamanager* meta = economy->metaM.get();
    if (reward && meta && meta->baseEnemyLoot) meta->baseEnemyLoot->text = reward->text;
  }
  StopMidFlightProgress();
}

void newrocketContrlr::MidPlaneUp() {
  // The bombs move under moveParent, so they follow the sideways offset, and DropSequence can
  // bring them to its center with a local move to zero.
  if (rocketObj && moveParent) rocketObj->SetParent(moveParent.get(), true);
  EnablePlayerEndColliderDelayed();
  MoveUpgradeTextForDrop();
  if (AudioManager* audio = AudioManager::instance.get()) audio->Play("bombdrop");
  StartCoroutine(DropSequence());
}

void newrocketContrlr::PlaceOnLevelDisplay() {
  if (!LevelDisplayObj || !moveParent) return;
  eng::Transform* t = LevelDisplayObj->transform();
  t->SetParent(moveParent.get(), true);
  // Without a target pose the display still changes parent but keeps its place.
  if (!midDisplayPos) return;
  eng::tw::LocalMove(t, midDisplayPos->localPosition(), 1).SetLink(LevelDisplayObj.get());
  eng::tw::LocalRotate(t, midDisplayPos->localEulerAngles(), 1).SetLink(LevelDisplayObj.get());
  eng::tw::Scale(t, midDisplayPos->localScale(), 1).SetLink(LevelDisplayObj.get());
}

eng::Routine newrocketContrlr::DropSequence() {
  // Runs in timed steps counted from here: layout at 0.1 s, slowdown and forward push at 0.5 s,
  // the switch out of flight at 1.1 s, the bomb phase at 1.5 s. Changing one wait shifts all the
  // later steps.
  if (planeAnim) planeAnim->set_enabled(true);
  if (IngameUI* ui = UI.get()) ui->EnableHealthContainer(false);
  PlaceOnLevelDisplay();
  // The sideways limits widen from the default 3.5 to 4 on each side for the bomb phase.
  xMin = -4;
  xMax = 4;
  if (rocketObj) {
    eng::tw::LocalMove(rocketObj.get(), eng::Vec3::zero, 1.2f).SetEase(eng::tw::Ease::Linear).SetLink(gameObject());
    // The current y and z angles are kept, so the tween changes only the pitch.
    const eng::Vec3 e = rocketObj->localEulerAngles();
    eng::tw::LocalRotate(rocketObj.get(), eng::Vec3(133, e.y, e.z), 2).SetLink(gameObject());
  }
  radiusZ = 0.35f;
  _radiusValue = 0.77f;
  radiusX = 0.35f;
  for (const auto& r : activeRocketList)
    if (r && r->rocketAnim) r->rocketAnim->set_enabled(true);
  // Marks the drop as started and reopens two latches, so this drop can complete once and play its
  // flame transition once.
  StartDropRocket = true;
  _bombDropPhaseCompleted = false;
  _bombDropEndFlameTransitionPlayed = false;
  co_await eng::Wait{0.1f};
  BombPositionUpdater(false, false, true);
  co_await eng::Wait{0.4f};
  moveSpeed = 5;
  // The end zone waits at the depth the stack falls from, so the fall of the
  // upgrade-stats levels always reaches it.
  if (rM && UpgradeStatsManager::IsFeatureEnabled()) rM->SnapEndPartToZ(transform()->position().z);
  if (gM) gM->ChangeCam(false);
  // The push of 5 units takes 0.5 s and the next wait is 0.6 s, so it has ended before the stack
  // leaves flight.
  eng::tw::MoveZ(transform(), transform()->position().z + 5, 0.5f).SetLink(gameObject());
  co_await eng::Wait{0.6f};
  // Leaves flight: the formation changes to the attack layout, isForward goes false, and the rings
  // are placed from the position reached after the push.
  dropDownRocket = true;
  AttackBombUpdater(false);
  isForward = false;
  if (rM) rM->SetRingPos(transform()->position());
  MidBombShake(1, 0.4f);
  co_await eng::Wait{0.4f};
  // The hold on movement ends in the same step in which isAttackLevel begins, and from then on
  // GetCurrentSkillPhase reports BombDrop.
  stopCircleMovement = false;
  isAttackLevel = true;
  // DropBomb switched the clearer on, so it covers the whole sequence and stops as the bomb phase
  // begins.
  if (_obstacleClearer) _obstacleClearer->Deactivate();
}

void newrocketContrlr::EnablePlayerEndColliderDelayed() {
  // The delayed form belongs to the global-upgrade-stats mode; otherwise the
  // end collider is on at once.
  if (_playerEndColliderDelay > 0 && UpgradeStatsManager::IsFeatureEnabled()) {
    // The method is found by this string, so a rename must change it too.
    Invoke("EnablePlayerEndCollider", _playerEndColliderDelay);
    return;
  }
  EnablePlayerEndCollider();
}

void newrocketContrlr::EnablePlayerEndCollider() {
  if (playerEndCollider) playerEndCollider->set_enabled(true);
}

void newrocketContrlr::StartMidPlaneUp() {
  // The plane is detached from the stack, so it no longer moves with it while the bombs merge.
  if (planeAnim) planeAnim->transform()->SetParent(nullptr, true);
  EnablePlayerEndColliderDelayed();
  CombineRockets();
  MergeEndRocket(true);
}

void newrocketContrlr::FlipRocket() {
  // Drops whatever turn the bombs' holder has, such as the 133 degree pitch from DropSequence.
  if (rocketObj) rocketObj->set_localRotation(eng::Quat::identity);
}

void newrocketContrlr::RocketDrop() {
  // Enters the bomb phase in one step, without the waits of DropSequence. It leaves isForward,
  // moveSpeed and _radiusValue as they are, so the caller must have them right.
  isAttackLevel = true;
  xMin = -4;
  xMax = 4;
  StartDropRocket = true;
  radiusX = radiusZ = 0.35f;
  _bombDropPhaseCompleted = false;
  _bombDropEndFlameTransitionPlayed = false;
  for (const auto& r : activeRocketList)
    if (r && r->rocketAnim) r->rocketAnim->set_enabled(true);
  PlaceOnLevelDisplay();
  MoveUpgradeTextForDrop();
  StopMidFlightProgress();
}

void newrocketContrlr::MoveUpgradeTextForDrop() {
  if (eng::RectTransform* text = RocketUpgradedText.get()) eng::tw::AnchorPosY(text, 30, 0.1f).SetLink(gameObject());
}

void newrocketContrlr::RotateBombEnd() {
  // The star result is read once here and captured by the callbacks, so stars changing during the
  // tweens don't alter the outcome. No HUD counts as no star.
  const bool hasStar = UI && UI->starVal != 0;
  eng::Ref<newrocketContrlr> self = this;
  // isForward false means the stack has already dropped. It then tilts and opens its formation at
  // once, while a stack still in flight first has to part from its plane.
  if (!isForward) {
    const eng::Vec3 e = transform()->eulerAngles();
    eng::tw::Rotate(transform(), eng::Vec3(-45, e.y, e.z), 2).SetLink(gameObject());
    if (moveParent) {
      const eng::Vec3 p = moveParent->localPosition();
      // After 1 s of centering, a run with a star tries to start free steering and one without
      // goes to the fail sequence. Waiting for the end keeps steering from competing with this
      // tween.
      eng::tw::LocalMove(moveParent.get(), eng::Vec3(0, p.y, p.z), 1).SetLink(gameObject()).OnComplete([self, hasStar] {
        if (!self) return;
        if (hasStar) {
          self->TryActivateFunControl();
          return;
        }
        self->FailEndPhase();
      });
      eng::tw::LocalRotate(moveParent.get(), eng::Vec3::zero, 2).SetLink(gameObject());
    }
    slowRocket = true;
    stopCircleMovement = true;
    _radiusValue = 1;
    radiusX = 0.8f;
    radiusZ = 0.3f;
    AttackBombUpdater(true);
    // The power display comes up at once here; in the flight branch ForwardEndSequence shows it
    // last.
    SetPowerDisplay();
    if (upgradeUIAnim) upgradeUIAnim->SetTrigger("power");
    return;
  }
  if (planeGunM) planeGunM->StopShooting();
  if (moveParent) {
    eng::tw::LocalMove(moveParent.get(), eng::Vec3::zero, 0.65f).SetLink(gameObject()).OnComplete([self, hasStar] {
      if (!self || hasStar) return;
      self->FailEndPhase();
    });
  }
  slowRocket = true;
  stopCircleMovement = true;
  if (planeAnim) {
    eng::tw::LocalRotate(planeAnim->transform(), eng::Vec3::zero, 0.5f).SetLink(gameObject()).OnComplete([self] {
      // Leveling for 0.5 s and waiting 0.4 s gives 0.9 s, the delay used below when there is no
      // plane.
      if (self) self->Invoke("MovePlaneUp", 0.4f);
    });
  } else {
    Invoke("MovePlaneUp", 0.9f);
  }
}

// Without a star the end zone plays its fail sequence and the stack stops.
void newrocketContrlr::FailEndPhase() {
  if (ringmanager* layout = rM.get(); layout && layout->EndPart)
    if (endPart* end = layout->EndPart->GetComponent<endPart>()) end->FailDestroyRocket();
  // The speed is zeroed as well as the component disabled, so enabling it again doesn't by itself
  // set the stack moving at its old speed.
  moveSpeed = 0;
  set_enabled(false);
}

void newrocketContrlr::MovePlaneUp() {
  // As in MidPlaneUp, the bombs change parent first, because the coroutine moves them in
  // moveParent's space.
  if (rocketObj && moveParent) rocketObj->SetParent(moveParent.get(), true);
  EnablePlayerEndColliderDelayed();
  StartCoroutine(ForwardEndSequence());
}

eng::Routine newrocketContrlr::ForwardEndSequence() {
  if (upgradeUIAnim) upgradeUIAnim->SetTrigger("power");
  if (planeAnim) planeAnim->set_enabled(true);
  if (rocketObj) {
    // The bombs sink 6 units from their present height, so the result depends on where the new
    // parent left them.
    const eng::Vec3 p = rocketObj->localPosition();
    eng::tw::LocalMoveY(rocketObj.get(), p.y - 6, 1.2f).SetEase(eng::tw::Ease::InOutBack).SetLink(gameObject());
  }
  radiusZ = 0.25f;
  _radiusValue = 0.96f;
  radiusX = 0.8f;
  for (const auto& r : activeRocketList)
    if (r && r->rocketAnim) r->rocketAnim->set_enabled(true);
  co_await eng::Wait{0.1f};
  BombPositionUpdater(false, false, true);
  co_await eng::Wait{0.4f};
  if (moveParent) {
    // Read after the waits, so the push of 5 units starts from where the stack is now and not from
    // its place at the start of the sequence.
    const eng::Vec3 p = moveParent->localPosition();
    eng::tw::LocalMoveZ(moveParent.get(), p.z + 5, 0.5f).SetLink(gameObject());
  }
  SetPowerDisplay();
}

void newrocketContrlr::PlayEndPhaseRocketVfx() {
  if (_endPhaseVfxStarted || !rocketM) return;
  eng::GameObject* vfx = nullptr;
  eng::Vec3 pos, euler;
  if (!rocketM->TryGetEndPhaseVfx(selectedRocketNo, vfx, pos, euler)) return;
  // Set only after the lookup succeeds, so a call that finds no effect for this rocket can be
  // repeated later.
  _endPhaseVfxStarted = true;
  for (const auto& r : activeRocketList)
    if (r) r->PlayEndPhaseVfx(vfx, pos, euler);
}

void newrocketContrlr::OnBombDropToDestroyCameraTransition() { TryPlayBombDropEndFlameTransition(); }

void newrocketContrlr::TryPlayBombDropEndFlameTransition() {
  if (_bombDropEndFlameTransitionPlayed) return;
  // Set before the bar is looked up, so each drop makes one attempt, whether or not a bar is
  // found. SetAttackEnd and the camera transition both come here, and the first one wins.
  _bombDropEndFlameTransitionPlayed = true;
  FireModeBarUI* bar = _fireModeBarUI.get();
  // A bar found here is used for this call only. TryBindFireModeBar owns the stored one, because
  // storing it also means subscribing to it.
  if (!bar && UI) bar = UI->FireModeBar();
  if (!bar && IngameUI::Instance) bar = IngameUI::Instance->FireModeBar();
  if (bar) bar->AnimatePowerFlameOnBombPhaseEnd();
}

void newrocketContrlr::CallEndMiniEvent() {
  if (pluginScript* analytics = pluginScript::Instance.get()) {
    analytics->miniLevelCompleted(levelNo(), 2);
    analytics->miniLevelStarted(levelNo(), 3);
  }
}

void newrocketContrlr::OnBombDropPhaseCompleted() {
  if (_bombDropPhaseCompleted) return;
  _bombDropPhaseCompleted = true;
  // Both flags go false with the trails, so a later unforced UpdateBombOnFireTrailState finds
  // nothing changed and leaves the bombs alone.
  _fireModeUiOnFire = false;
  _bombOnFireTrailApplied = false;
  ApplyBombOnFireTrailToAllKnownRockets(false);
  // Without fire mode SetAttackEnd has its own call to hide the panel.
  if (!FireModeOn()) return;
  if (IngameUI* ui = UI ? UI.get() : IngameUI::Instance.get()) ui->HideGameplayPanelForEndPhase(0.25f);
}

// ---- on-fire trail ------------------------------------------------------------

void newrocketContrlr::TryBindFireModeBar(bool force) {
  // Unscaled time keeps the retry interval independent of slow motion or a pause. After an attempt
  // at 10.0 s, unforced calls return until 10.5 s.
  const float now = eng::Time::unscaledTime();
  if (!force && now < _nextFireModeBarResolveTime) return;
  _nextFireModeBarResolveTime = now + kFireModeBarResolveInterval;
  FireModeBarUI* bar = nullptr;
  if (UI) bar = UI->FireModeBar();
  if (!bar && IngameUI::Instance) bar = IngameUI::Instance->FireModeBar();
  // The same bar keeps its subscription and state. Past this line the old bar is unsubscribed
  // before the field changes, or it would go on calling this stack.
  if (bar == _fireModeBarUI.get()) return;
  if (FireModeBarUI* old = _fireModeBarUI.get())
    old->OnFireStateChanged.Remove(eng::Bind(this, &newrocketContrlr::OnFireModeUiStateChanged));
  _fireModeBarUI = bar;
  if (bar) bar->OnFireStateChanged.Add(eng::Bind(this, &newrocketContrlr::OnFireModeUiStateChanged));
  // The event reports later changes, so a bar already on fire has to be read here. The forced
  // update then applies that state to the bombs.
  _fireModeUiOnFire = bar && bar->IsOnFireActive();
  UpdateBombOnFireTrailState(true);
}

bool newrocketContrlr::ShouldEnableBombOnFireTrail() const {
  // The trail needs all of these at once: the feature on, the bomb phase, the last reported fire
  // state, and a bound bar that also counts as on fire in the bomb phase.
  const FireModeBarUI* bar = _fireModeBarUI.get();
  return FireModeOn() && isAttackLevel && _fireModeUiOnFire && bar && bar->IsOnFireInBombPhase();
}

void newrocketContrlr::UpdateBombOnFireTrailState(bool force) {
  const bool state = ShouldEnableBombOnFireTrail();
  // Unforced calls stop when the state is unchanged. Force repeats it for every active bomb,
  // including ones added since the last change.
  if (!force && state == _bombOnFireTrailApplied) return;
  _bombOnFireTrailApplied = state;
  ApplyBombOnFireTrailToActiveRockets(state);
}

void newrocketContrlr::OnFireModeUiStateChanged(bool isOnFire) {
  _fireModeUiOnFire = isOnFire;
  UpdateBombOnFireTrailState(true);
}

void newrocketContrlr::ApplyBombOnFireTrailToActiveRockets(bool isActive) {
  for (const auto& r : activeRocketList)
    if (r) r->SetBombOnFireTrail(isActive);
}

void newrocketContrlr::ApplyBombOnFireTrailToAllKnownRockets(bool isActive) {
  // The active list, the pool and the scene search can return the same bomb, so this list makes
  // sure each one is switched once.
  std::vector<meshRocket*> done;
  auto apply = [&](meshRocket* bomb) {
    if (!bomb || std::find(done.begin(), done.end(), bomb) != done.end()) return;
    done.push_back(bomb);
    bomb->SetBombOnFireTrail(isActive);
  };
  for (const auto& r : activeRocketList) apply(r.get());
  for (const auto& r : totalRockets) apply(r.get());
  // The search includes inactive objects, which reaches bombs held in neither list.
  for (meshRocket* bomb : eng::Object::FindObjectsOfType<meshRocket>(true)) apply(bomb);
}

// ---- mid-flight distance ---------------------------------------------------

void newrocketContrlr::InitializeMidFlightTracker() {
  // An existing tracker is kept and only has its fallback distance refreshed.
  if (_midFlightProgress)
    _midFlightProgress->FallbackDistance = _midFlightFallbackDistance;
  else
    _midFlightProgress = std::make_unique<MidFlightProgressTracker>(_midFlightFallbackDistance);
}

void newrocketContrlr::SetupMidFlightProgress() {
  if (isAttackLevel || !rM) return;
  InitializeMidFlightTracker();
  MidFlightDistanceUI* widget = _midFlightUI.get();
  if (!widget && UI) widget = UI->MidFlightUI();
  if (!widget) {
    // Last resort: searches each root object of the stack's scene, inactive children included, and
    // stops at the first display found.
    for (eng::GameObject* root : gameObject()->scene().GetRootGameObjects())
      if ((widget = root->GetComponentInChildren<MidFlightDistanceUI>(true))) break;
  }
  // Stored even when null or disabled, so the update and stop methods work on the result of this
  // lookup.
  _midFlightUI = widget;
  if (!widget) return;
  // A disabled display is hidden, and tracking doesn't start.
  if (!widget->IsEnabled()) {
    if (widget->gameObject()->activeSelf()) widget->Hide();
    return;
  }
  MidFlightProgressTracker& tracker = *_midFlightProgress;
  tracker.FallbackDistance = _midFlightFallbackDistance;
  tracker.SetTrackingTarget(transform());
  tracker.StartTracking(transform()->position(), rM->EndPart.get());
  widget->Init();
  // The HUD shows the display it holds; one found elsewhere shows itself.
  if (UI && UI->MidFlightUI() == widget) {
    UI->ShowMidFlightUI();
    tracker.OnProgressChanged.Add(eng::Bind(UI.get(), &IngameUI::UpdateMidFlightProgress));
  } else {
    widget->Show();
    tracker.OnProgressChanged.Add(eng::Bind(widget, &MidFlightDistanceUI::UpdateProgress));
  }
  widget->UpdateProgress(0);
}

void newrocketContrlr::UpdateMidFlightProgressUI() {
  if (!_midFlightProgress || !_midFlightProgress->IsActive) return;
  // The tracker advances first, so the value passed on below belongs to this call.
  _midFlightProgress->Tick();
  MidFlightDistanceUI* widget = _midFlightUI.get();
  if (widget && widget->isActiveAndEnabled() && widget->IsEnabled())
    widget->UpdateProgress(_midFlightProgress->Progress01());
}

void newrocketContrlr::StopMidFlightProgress() {
  MidFlightDistanceUI* widget = _midFlightUI.get();
  if (_midFlightProgress) {
    // Which listener was added isn't recorded, so both are removed. The display is then completed
    // and hidden by the same route that showed it, also when no tracker was ever made.
    if (UI) _midFlightProgress->OnProgressChanged.Remove(eng::Bind(UI.get(), &IngameUI::UpdateMidFlightProgress));
    if (widget) _midFlightProgress->OnProgressChanged.Remove(eng::Bind(widget, &MidFlightDistanceUI::UpdateProgress));
    _midFlightProgress->StopTracking();
  }
  if (!widget) return;
  widget->CompleteImmediately();
  if (UI && UI->MidFlightUI() == widget)
    UI->HideMidFlightUI();
  else
    widget->Hide();
}
