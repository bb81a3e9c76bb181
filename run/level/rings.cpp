/*
 * Runs a single gate of a row, from its set-up to the moment the player takes it. The row hands
 * itself over through SetSkillContext before SetMethod fixes the action, the value, the text and
 * the face. Bullets then improve the value hit by hit, and can turn a negative gate into a
 * positive one. Player contact leads through TakeGate, and for a video gate through the ad result,
 * to FinishTake, which applies the value to the stack. The row's isCollected and _videoPending
 * flags are shared by its gates, so one row gives at most one result.
 */
#include "run/level/rings.h"

#include <cctype>
#include <cmath>

#include "combat/gun/planegunmanager.h"
#include "combat/skill/GateRuntimeSnapshot.h"
#include "combat/skill/SkillLayerRuntimeTracker.h"
#include "engine/core/Debug.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "foundation/ads/RvImpressCaller.h"
#include "foundation/ads/admanager.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/sdk/ZKPRewardedAds.h"
#include "foundation/switches/EnhancedFeedbacks.h"
#include "run/hud/FireModeBarUI.h"
#include "run/hud/IngameUI.h"
#include "run/hud/TierBurst.h"
#include "run/level/GateArithmetic.h"
#include "run/level/ringmanager.h"
#include "run/level/ringsParent.h"
#include "run/plane/PlaneFuelManager.h"
#include "run/stack/newrocketContrlr.h"

ENG_COMPONENT(rings, eng::Behaviour)
ENG_FIELDS(rings, valueText, VarText, objParent, rocketObject, rvObject, ringMesh, ringCollider, _goodTierVfx,
           _superTierVfx, _excellentTierVfx, _bombRingVisualConfig)
ENG_METHODS(rings, HitMethod, AddValue, UpdateRingText, RingEffect)

namespace {
using Func = ringvalues::Func;
// Sub and divide gates use this face whatever their variation; positive gates use the variation
// number as the face index, except fuel.
constexpr int kFaceNegative = 4;

// With keepX the x argument is ignored and the object keeps its own x. A null object is skipped,
// so callers can pass optional texts directly.
void SetLocal(eng::GameObject* go, float x, float y, float z, bool keepX = false) {
  if (!go) return;
  eng::Transform* t = go->transform();
  eng::Vec3 p = t->localPosition();
  t->set_localPosition(eng::Vec3(keepX ? p.x : x, y, z));
}
void SetText(const eng::Ref<eng::TextMesh>& t, const std::string& s) {
  if (t) t->text = s;
}
bool IsFire(int variation) {
  return variation == static_cast<int>(Func::FireRate) || variation == static_cast<int>(Func::FirePower);
}
}  // namespace

// Returns no value when the feature is off, the manager is absent or the level is below 7; gates
// then use their plain numbers.
std::optional<float> rings::BaseLevelMultiplier() {
  ABmanager* ab = ABmanager::Instance.get();
  if (!ab || !ab->base_gate_power_mult_eb() || IngameUI::GetLevel() < 7) return std::nullopt;
  // The player's base level scales the multiplier; it stays 0 until the
  // player base reports a level.
  const int baseLevel = 0;
  const float M =
      ab->base_gate_power_mult_base_eb() + ab->base_gate_power_mult_step_eb() * static_cast<float>(baseLevel);
  // An infinite or NaN factor would spread into each scaled text and amount, so it is dropped
  // here, before a gate can use it.
  if (!std::isfinite(M)) {
    eng::Debug::LogWarning("[rings] gate multiplier is not a number; gates use their own values");
    return std::nullopt;
  }
  return M;
}

// The scaled value is computed on demand and never stored in rockVal. Hits therefore step the raw
// number, and the multiplier is not applied twice.
int rings::RockVal() const { return GateArithmetic::ScaledAdd(rockVal, BaseLevelMultiplier()); }

// Multiply gates show and apply this scaled factor; divide gates use the raw ExtraNo.
float rings::ExtraNo_BaseLevel() const { return GateArithmetic::ShownFactor(ExtraNo, BaseLevelMultiplier()); }

// Needs rP set beforehand: the text layout depends on the row, and without a row no face is
// spawned. The variation picks the label and the hit count, then the action picks the value text
// and the face.
void rings::SetMethod(action a, int value, int variation, newrocketContrlr* stack, float decimalValue, bool isVideo,
                      int fallbackValue) {
  rockVal = value;
  _upgradeCount = 0;
  rocketC = stack;
  eng::Transform* t = transform();
  // The resting scale is captured once. Reading it again during a punch would make the enlarged
  // size the new resting size.
  if (_initialScale.sqrMagnitude() < 1e-8f) _initialScale = t->localScale();
  varVal = variation;
  IsRV = isVideo;
  NoAdsVal = fallbackValue;
  if (VarText) VarText->gameObject()->SetActive(true);
  // Readiness is sampled once and kept. The text, the face and TakeGate all rely on this same
  // answer, so a gate shown as a plain one does not ask for a video later.
  AdsIsReady = ZKPRewardedAds::IsReady();

  const bool topDown = rP && rP->upRing;
  const bool attack = rP && rP->isAttackLevel;
  if (IsRV) {
    RvImpressionEvent("Level_Gate");
    if (AdsIsReady) {
      if (rvObject) rvObject->SetActive(true);
    } else {
      // Without a ready video the gate behaves as a plain one; add and sub gates then show and
      // apply the fallback value.
      rockVal = NoAdsVal;
      if (rvObject) rvObject->SetActive(false);
    }
  } else if (rvObject) {
    rvObject->SetActive(false);
  }
  const bool videoFace = IsRV && AdsIsReady;

  // Text placement.
  if (videoFace && !topDown) {
    SetLocal(valueText ? valueText->gameObject() : nullptr, 0, 0.16f, 2.11f, true);
    SetLocal(VarText ? VarText->gameObject() : nullptr, 0, 0.16f, 0.17f, true);
    SetLocal(rocketObject.get(), 1.4f, 0.31f, -4.92f);
  } else if (videoFace && topDown) {
    SetLocal(valueText ? valueText->gameObject() : nullptr, 0, 0.16f, 1.47f, true);
    SetLocal(VarText ? VarText->gameObject() : nullptr, 0, 0.16f, 0.03f, true);
  } else if (topDown || (!IsRV && attack)) {
    SetLocal(valueText ? valueText->gameObject() : nullptr, 0, 0.16f, 0.88f, true);
    SetLocal(VarText ? VarText->gameObject() : nullptr, 0, 0.16f, -0.71f, true);
  } else {
    SetLocal(valueText ? valueText->gameObject() : nullptr, 0, 0.16f, 2.33f, true);
    SetLocal(VarText ? VarText->gameObject() : nullptr, 0, 0.16f, -0.06f, true);
    SetLocal(rocketObject.get(), 0, 0.31f, -5.12f);
  }

  switch (static_cast<Func>(variation)) {
    case Func::Levels: SetText(VarText, "POWER"); break;
    case Func::Count:
      SetText(VarText, "BOMB");
      // A health of 2 means three hits per value step: the first two hits count it down to 0, and
      // the third raises the value and refills it.
      TotalHealth = chealth = 2;
      break;
    case Func::FireRate:
    case Func::FirePower:
      SetText(VarText, variation == static_cast<int>(Func::FireRate) ? "FIRE RATE" : "FIRE POWER");
      if (ringMesh) ringMesh->SetActive(false);
      break;
    case Func::Fuel:
      SetText(VarText, "FUEL");
      if (ringMesh) ringMesh->SetActive(true);
      break;
  }

  // Fuel has no positive face of its own index and borrows face 0.
  const int positiveFace = variation == static_cast<int>(Func::Fuel) ? 0 : variation;
  mathAction = a;
  switch (a) {
    case action::add:
      SetText(valueText, GateArithmetic::AddText(RockVal()));
      // FinishTake reads this flag to treat a bomb gain differently when the stack is already
      // full.
      if (variation == static_cast<int>(Func::Count)) PositiveBombRing = true;
      SpawnFace(positiveFace, false, videoFace);
      break;
    case action::sub:
      // Losses show and apply the raw value; the base-level multiplier only touches add and
      // multiply gates.
      SetText(valueText, GateArithmetic::SubText(rockVal));
      // A sub gate asks for the video face only for the fire and fuel variations, while a divide
      // gate passes videoFace on for each variation.
      SpawnFace(kFaceNegative, IsFire(variation),
                videoFace && (IsFire(variation) || variation == static_cast<int>(Func::Fuel)));
      break;
    case action::multiply:
      // The factor comes in two parts, since value is an integer: a value of 1 with a decimalValue
      // of 0.5 gives 1.5.
      ExtraNo = static_cast<float>(value) + decimalValue;
      SetText(valueText, GateArithmetic::MultiplyText(ExtraNo_BaseLevel()));
      if (variation == static_cast<int>(Func::Count)) PositiveBombRing = true;
      SpawnFace(positiveFace, false, videoFace);
      // Overrides the bomb gate's starting health, so the very first hit steps the factor.
      // TotalHealth stays 2 there, so the next steps come on hits 4 and 7.
      chealth = 0;
      isMultiply = true;
      isDivide = false;
      break;
    case action::divide:
      ExtraNo = static_cast<float>(value);
      SetText(valueText, GateArithmetic::DivideText(ExtraNo));
      chealth = 0;
      SpawnFace(kFaceNegative, IsFire(variation), videoFace);
      isDivide = true;
      break;
  }
  SetUpBombVisuals();
}

// ---- bomb-gate hit visuals ----------------------------------------------------

namespace {
// Inactive children are included, and live particles are removed as well, so the effect is blank
// until it is played.
void StopAndClear(eng::GameObject* fx) {
  if (!fx) return;
  for (eng::ParticleSystem* ps : fx->GetComponentsInChildren<eng::ParticleSystem>(true))
    ps->Stop(true, eng::StopBehavior::StopEmittingAndClear);
}
}  // namespace

// Creates the broken disk and the big-hit effect once per gate and reuses them on later calls.
// When the config or the switch is off, _brokenPieces stays empty, which makes StepBombVisuals do
// nothing.
void rings::SetUpBombVisuals() {
  if (varVal != static_cast<int>(Func::Count)) return;
  const BombRingVisualConfig* config = _bombRingVisualConfig.get();
  if (!config || !EnhancedFeedbacks::IsEnabled() || !config->Enable()) return;
  eng::Transform* self = transform();
  if (!_brokenDiskInstance) {
    if (eng::GameObject* tpl = config->BrokenDiskPrefab()) {
      _brokenDiskInstance = eng::Object::Instantiate(tpl, self);
      eng::Transform* t = _brokenDiskInstance->transform();
      t->set_localPosition(config->BrokenDiskLocalPosition());
      t->set_localEulerAngles(config->BrokenDiskLocalRotation());
      t->set_localScale(config->BrokenDiskLocalScale());
      _brokenPieces.clear();
      // Each child of the disk is one damage stage. They start hidden and are revealed in child
      // order, so the prefab's child order decides how the disk breaks.
      for (int i = 0; i < t->childCount(); ++i) {
        eng::GameObject* piece = t->GetChild(i)->gameObject();
        piece->SetActive(false);
        _brokenPieces.emplace_back(piece);
      }
    }
  }
  if (!_hitBigVfxInstance) {
    if (eng::GameObject* tpl = config->HitBigVfxPrefab()) {
      _hitBigVfxInstance = eng::Object::Instantiate(tpl, self);
      eng::Transform* t = _hitBigVfxInstance->transform();
      t->set_localPosition(config->HitBigVfxLocalPosition());
      t->set_localScale(config->HitBigVfxLocalScale());
      StopAndClear(_hitBigVfxInstance.get());
    }
  }
  _bombHitStep = 0;
}

// Each hit reveals one more piece. With three pieces, the third hit brings the step to 3, plays
// the big effect and requests a reset, in line with the three hits an add or sub bomb gate needs
// per value step. With fewer than three pieces the step never passes 2, so the effect does not
// play.
void rings::StepBombVisuals() {
  if (varVal != static_cast<int>(Func::Count) || _brokenPieces.empty()) return;
  if (_bombHitStep < static_cast<int>(_brokenPieces.size())) {
    if (eng::GameObject* piece = _brokenPieces[static_cast<std::size_t>(_bombHitStep)].get()) piece->SetActive(true);
    ++_bombHitStep;
  }
  if (_bombHitStep > 2) {
    if (eng::GameObject* fx = _hitBigVfxInstance.get()) {
      // Cleared first so that a burst still running from an earlier hit starts again from empty.
      StopAndClear(fx);
      for (eng::ParticleSystem* ps : fx->GetComponentsInChildren<eng::ParticleSystem>(true)) ps->Play(true);
    }
    _pendingBombReset = true;
  }
}

// Called by ShakeRing at the peak of the punch, so the last piece stays visible while the gate
// grows before the disk becomes whole again.
void rings::ResetBombVisualsIfPending() {
  if (!_pendingBombReset) return;
  _pendingBombReset = false;
  for (const eng::Ref<eng::GameObject>& piece : _brokenPieces)
    if (piece) piece->SetActive(false);
  _bombHitStep = 0;
}

// The row owns the face templates, so without a row nothing is spawned and innerCircles keeps its
// earlier value.
void rings::SpawnFace(int faceNo, bool fireNegative, bool video) {
  if (!rP) return;
  eng::Transform* parent = objParent ? objParent->transform() : transform();
  innerCircles = rP->SpawnInnerCircles(faceNo, parent, fireNegative, video);
}

// Used when hits turn a negative gate positive. The old face is hidden, not destroyed, and
// innerCircles then refers to the new one.
void rings::ReplaceFace(int faceNo) {
  if (innerCircles) innerCircles->SetActive(false);
  SpawnFace(faceNo, false, IsRV && AdsIsReady);
}

// Must come before SetMethod, which reads the row for the text layout and the face.
void rings::SetSkillContext(ringsParent* row) { rP = row; }

// Clears the snapshot first, so a caller that gets false holds default data. A gate without a row
// reports index -1 and the flight phase.
bool rings::TryBuildSkillSnapshot(GateRuntimeSnapshot& snapshot) const {
  snapshot = GateRuntimeSnapshot{};
  if (varVal < static_cast<int>(Func::Levels) || varVal > static_cast<int>(Func::Fuel)) return false;
  // A factor of about 0 is reported as 1, the neutral factor: 0 becomes 1, while 1.5 stays 1.5.
  const auto orOne = [](float v) { return std::fabs(v) < 0.0001f ? 1.f : v; };
  snapshot.GateInstanceId = gameObject()->GetInstanceID();
  snapshot.GateName = gameObject()->name();
  snapshot.RingIndex = rP ? rP->RingIndex : -1;
  snapshot.Phase = rP ? rP->Phase : SkillPhase::Flight;
  snapshot.Action = mathAction;
  snapshot.Variation = static_cast<Func>(varVal);
  snapshot.RawValue = rockVal;
  snapshot.AppliedAddValue = RockVal();
  snapshot.RawExtraValue = orOne(ExtraNo);
  snapshot.AppliedExtraValue = orOne(ExtraNo_BaseLevel());
  snapshot.UpgradeCount = _upgradeCount;
  snapshot.IsRv = IsRV;
  return true;
}

void rings::RvImpressionEvent(const std::string& location) { RvImpressCaller::Report(location); }

void rings::RingEffect() {
  if (rP && objParent) rP->PunchScaleRings(objParent->transform());
}

// Bullets count only on shootable gates. A multibullet counts as two hits but causes a single
// shake, so on a fresh bomb add gate one multibullet and one bullet make a full value step.
void rings::OnTriggerEnter(eng::Collider* other) {
  if (!other) return;
  eng::GameObject* go = other->gameObject();
  if (go->CompareTag("bullet") || go->CompareTag("multibullet")) {
    if (!isShootable) return;
    AddValue();
    if (go->CompareTag("multibullet")) AddValue();
    ShakeRing();
    if (planegunmanager* gun = planegunmanager::Instance.get()) gun->PlayHitParticle(transform()->position());
    return;
  }
  if (go->CompareTag("Player")) TakeGate();
}

// Hits first use up chealth, and the hit that finds it at 0 raises the value and refills it from
// TotalHealth. Once the gate is taken, isHitted freezes the value.
void rings::AddValue() {
  StepBombVisuals();
  if (isHitted) return;
  if (chealth <= 0) {
    chealth = TotalHealth;
    UpdateRingText();
  } else {
    --chealth;
  }
}

// Moves the gate one step in the player's favour and counts it in _upgradeCount, which later feeds
// the skill tracker and the tier feedback.
void rings::UpdateRingText() {
  ++_upgradeCount;
  const bool levels = varVal == static_cast<int>(Func::Levels);
  const int positiveFace = varVal == static_cast<int>(Func::Fuel) ? 0 : varVal;
  switch (mathAction) {
    case action::add:
      rockVal += levels ? 10 : 1;
      SetText(valueText, GateArithmetic::AddText(RockVal()));
      break;
    case action::sub:
      // Level gates move by 10, others by 1. A level gate of 25 goes to 15, then 5, and the next
      // hit passes 0 and turns it into an add gate of 10; the overshoot is not carried over.
      rockVal -= levels ? 10 : 1;
      if (rockVal <= 0) {
        mathAction = action::add;
        rockVal = levels ? 10 : 1;
        SetText(valueText, GateArithmetic::AddText(RockVal()));
        ReplaceFace(positiveFace);
      } else {
        SetText(valueText, GateArithmetic::SubText(rockVal));
      }
      break;
    case action::multiply:
      ExtraNo = GateArithmetic::StepUp(ExtraNo);
      SetText(valueText, GateArithmetic::MultiplyText(ExtraNo_BaseLevel()));
      break;
    case action::divide:
      ExtraNo = GateArithmetic::StepDown(ExtraNo);
      // A divisor at or below 1 no longer reduces anything, so the gate becomes a multiply gate of
      // 1 and later hits step that factor up.
      if (ExtraNo <= 1.f) {
        mathAction = action::multiply;
        ExtraNo = 1;
        SetText(valueText, GateArithmetic::MultiplyText(ExtraNo_BaseLevel()));
        ReplaceFace(positiveFace);
        isMultiply = true;
        isDivide = false;
      } else {
        SetText(valueText, GateArithmetic::DivideText(ExtraNo));
      }
      break;
  }
  if (AudioManager* audio = AudioManager::instance.get()) audio->PlayFxOneShot("collect");
}

// canShake is true while a punch is running, and hits in that time do not restart it. The gate
// grows to 1.1 times its resting scale and back, 0.08 seconds each way.
void rings::ShakeRing() {
  if (canShake) return;
  eng::Transform* t = transform();
  if (_initialScale.sqrMagnitude() < 1e-8f) _initialScale = t->localScale();
  canShake = true;
  eng::tw::Kill(t);
  // The callbacks run later, when the gate may already be gone, so each one tests this reference
  // before using it.
  eng::Ref<rings> self = this;
  eng::tw::Scale(t, _initialScale * 1.1f, 0.08f)
      .SetEase(eng::tw::Ease::OutQuad)
      .SetLink(gameObject())
      .OnComplete([self] {
        if (!self) return;
        self->ResetBombVisualsIfPending();
        eng::tw::Scale(self->transform(), self->_initialScale, 0.08f)
            .SetEase(eng::tw::Ease::InQuad)
            .SetLink(self->gameObject())
            .OnComplete([self] {
              if (self) self->canShake = false;
            });
      });
}

// The checks run before the row is notified, so a row already collected, one waiting for a video,
// or a flight row reached after the bomb drop ignores the contact.
void rings::TakeGate() {
  ringsParent* row = rP.get();
  if (row && row->isCollected) return;
  // The stack's further contacts (a second collider, the row's other gate)
  // while the video plays wait for its result.
  if (VideoPending()) return;
  newrocketContrlr* stack = rocketC.get();
  if (row && stack && stack->IsBombDropped() && row->Phase == SkillPhase::Flight) return;
  if (row) row->NotifyGateEntered();
  // A video gate whose ad was not ready at set-up skips the request and is taken at once as a
  // plain gate.
  if (IsRV && AdsIsReady) {
    RequestVideo();
    return;
  }
  FinishTake(true);
}

void rings::RequestVideo() {
  admanager* ads = admanager::Instance.get();
  if (!ads) return;
  eng::Ref<rings> self = this;
  // Set before the request, so that a result delivered during the call itself still finds the flag
  // and clears it.
  SetVideoPending(true);
  const bool asked = ads->PlayRingRV(true, "Level_Gate", [self](bool success) {
    if (!self) return;
    self->SetVideoPending(false);
    // A failed video also ends in FinishTake: the row is used up, but the value is not applied.
    self->FinishTake(success);
  });
  // No video to show: no result comes, and the gate stays open.
  if (!asked) SetVideoPending(false);
}

// The state is mirrored in the row so that the row's other gate also waits while the video plays.
void rings::SetVideoPending(bool pending) {
  videoPending_ = pending;
  if (ringsParent* row = rP.get()) row->_videoPending = pending;
}

bool rings::VideoPending() const { return videoPending_ || (rP && rP->_videoPending); }

// Closes the row before anything else, and checks isCollected again because a video result arrives
// some time after the contact. The gate shrinks away whether or not the value was applied.
void rings::FinishTake(bool success) {
  if (rP && rP->isCollected) return;
  if (rP) rP->isCollected = true;
  isHitted = true;
  if (success) {
    // Must run before HitMethod, which changes the stack and overwrites rockVal on multiply and
    // divide gates; the tracker has to see the state the choice was made in.
    if (SkillLayerRuntimeTracker* tracker = rP ? rP->SkillTracker.get() : nullptr)
      tracker->EvaluateGateChoice(this, rP->ringsC, rP->rM.get(), rocketC.get(), _upgradeCount, rP->Phase,
                                  rP->RingIndex);
    PlayUpgradeTierFeedbackIfScored();
    newrocketContrlr* stack = rocketC.get();
    // A full stack cannot use more bombs, so a positive bomb gate calls MaxCapacity in place of
    // its value and the row punch.
    if (stack && stack->reachedMaxCapacity && PositiveBombRing) {
      stack->MaxCapacity(transform()->position());
    } else {
      HitMethod();
      if (innerCircles) RingEffect();
    }
  } else if (SkillLayerRuntimeTracker* tracker = rP ? rP->SkillTracker.get() : nullptr) {
    tracker->RecordGateSkippedByRv(this, rP->Phase, rP->RingIndex);
  }
  eng::tw::Scale(transform(), eng::Vec3::zero, 0.35f).SetEase(eng::tw::Ease::InBack).SetLink(gameObject());
}

// The stack's present amount, from which multiply and divide gates work out their change. It is 0
// without a stack or without an active fuel tank.
int rings::BaseValue() const {
  newrocketContrlr* stack = rocketC.get();
  if (!stack) return 0;
  switch (static_cast<Func>(varVal)) {
    case Func::Levels: return stack->currentLevel;
    case Func::Count: return stack->spawnCount;
    case Func::FireRate: return stack->GetFireRateLevel();
    case Func::FirePower: return stack->GetFireRangeLevel();
    case Func::Fuel: {
      PlaneFuelManager* fuel = stack->planeFuelM.get();
      return fuel && fuel->IsActive() ? GateArithmetic::RoundToInt(fuel->CurrentFuel()) : 0;
    }
  }
  return 0;
}

void rings::HitMethod() {
  // Stored first because Increase and Decrease hand this position to the stack.
  P = transform()->position();
  const int x = BaseValue();
  switch (mathAction) {
    case action::add: Increase(RockVal()); break;
    case action::sub: Decrease(rockVal); break;
    case action::multiply:
      // The result goes through Increase, so it is the amount added on top of x, not the new
      // total.
      rockVal = GateArithmetic::MultiplyAmount(ExtraNo_BaseLevel(), x);
      Increase(rockVal);
      break;
    case action::divide: {
      std::optional<int> amount = GateArithmetic::DivideAmount(ExtraNo, x);
      // A zero divisor yields no amount. The stack stays unchanged, but the row is already marked
      // as collected by then.
      if (!amount) {
        eng::Debug::LogWarning("[rings] divide gate with a divisor of 0 does nothing", this);
        return;
      }
      rockVal = *amount;
      Decrease(rockVal);
      break;
    }
  }
}

void rings::Increase(int amount) {
  newrocketContrlr* stack = rocketC.get();
  if (!stack) return;
  // A negative amount counts as 0, so a gain can never turn into a loss.
  if (amount < 0) amount = 0;
  switch (static_cast<Func>(varVal)) {
    case Func::Levels: stack->AddInGameLevel(amount, P); break;
    case Func::Count: stack->AddRocket(static_cast<float>(amount), P, false, false); break;
    case Func::FireRate: stack->AddFireRate(amount, P); break;
    case Func::FirePower: stack->AddFirePower(amount, P); break;
    case Func::Fuel:
      // Fuel gates act only on an active tank, the same condition BaseValue uses.
      if (PlaneFuelManager* fuel = stack->planeFuelM.get(); fuel && fuel->IsActive()) {
        fuel->AddFuel(static_cast<float>(amount));
        if (AudioManager* audio = AudioManager::instance.get()) audio->PlayFxOneShot("UpgradeStatFuel");
      }
      break;
  }
}

void rings::Decrease(int amount) {
  newrocketContrlr* stack = rocketC.get();
  if (!stack) return;
  // Mirrors Increase: a negative amount becomes 0, so a loss can never turn into a gain.
  if (amount < 0) amount = 0;
  switch (static_cast<Func>(varVal)) {
    case Func::Levels: stack->ReduceLevels(amount, P); break;
    case Func::Count: stack->RemoveRocket(static_cast<float>(amount), P); break;
    case Func::FireRate: stack->ReduceFireRate(amount, P); break;
    case Func::FirePower: stack->ReduceFirePower(amount, P); break;
    case Func::Fuel:
      if (PlaneFuelManager* fuel = stack->planeFuelM.get(); fuel && fuel->IsActive())
        fuel->ReduceFuel(static_cast<float>(amount));
      break;
  }
}

// ---- upgrade-tier feedback ----------------------------------------------------

void rings::ResolveUpgradeTierVfx() {
  // The search runs once per gate. The flag is set before searching, so effects that are not found
  // are not looked for again on later calls.
  if (tierVfxResolved_) return;
  tierVfxResolved_ = true;
  // Returns the first particle object, inactive ones included, whose lower-cased name contains the
  // key. Fields already assigned are kept and not searched for.
  auto find = [this](const char* key) -> eng::GameObject* {
    for (eng::ParticleSystem* ps : gameObject()->GetComponentsInChildren<eng::ParticleSystem>(true)) {
      std::string name = ps->gameObject()->name();
      for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      if (name.find(key) != std::string::npos) return ps->gameObject();
    }
    return nullptr;
  };
  if (!_excellentTierVfx) _excellentTierVfx = find("excellent");
  if (!_superTierVfx) _superTierVfx = find("super");
  if (!_goodTierVfx) _goodTierVfx = find("good");
}

// Plays only for gates improved at least once and, when there is a row, only in the flight phase.
// The HUD bar gets the first chance; the gate's own bursts are used only when it does not play the
// feedback.
void rings::PlayUpgradeTierFeedbackIfScored() {
  if (!FireModeBarUI::IsFeatureEnabled()) return;
  if (rP && rP->Phase != SkillPhase::Flight) return;
  if (_upgradeCount < 1) return;
  IngameUI* hud = IngameUI::Instance.get();
  if (FireModeBarUI* bar = hud ? hud->FireModeBar() : nullptr;
      bar && bar->TryPlayGateUpgradeTierFeedback(_upgradeCount))
    return;
  ResolveUpgradeTierVfx();
  TierBurst::Restart(
      TierBurst::ByCount(_upgradeCount, _goodTierVfx.get(), _superTierVfx.get(), _excellentTierVfx.get()));
}
