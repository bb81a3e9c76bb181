// partsDestroyer: the damage a landing shows (the break-up, its sounds,
// shakes and haptics) and the health bars.

#include <algorithm>

#include "combat/endphase/config/BossDeathConfig.h"
#include "combat/endphase/config/EndPhaseSettings.h"
#include "combat/endphase/destroyer/TargetHit.h"
#include "combat/endphase/destroyer/partsDestroyer.h"
#include "combat/endphase/destroyer/partsDestroyerInternal.h"
#include "combat/endphase/endPart.h"
#include "engine/core/Debug.h"
#include "engine/core/Lookup.h"
#include "engine/math/random/Random.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/math/space/Quat.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "foundation/CheckedIndex.h"
#include "foundation/CombatPrefKeys.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/audio/VibrationManager.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/economy/EconomyManager.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "run/gamemanager.h"
#include "run/stack/rocketmanager.h"

namespace {
const eng::Color kGreen(0, 1, 0, 1);
const eng::Color kWhite(1, 1, 1, 1);
}  // namespace

using parts_destroyer_internal::SetActive;

// ---- damage ----------------------------------------------------------------

int partsDestroyer::ReduceHealth(int Val, bool critical) {
  // Only books the hit: totalHealth drops here, while UIHealth, the value on the bar, stays put
  // until DestroyParts hands redhealth to ShownAfterLanding. The result is 0 unless this hit
  // destroys the target; then it is the overflow worked out by TargetHit::Book.
  redhealth = Val;
  isHit = true;
  isCriticalHit = critical;
  const TargetHit::Booked booked = TargetHit::Book(totalHealth, Val);
  totalHealth = booked.health;
  if (!booked.destroyed) return 0;
  // Booked as destroyed, the target loses its box colliders now, though its break-up waits for
  // DestroyParts.
  isDone = true;
  if (boxColls) boxColls->set_enabled(false);
  return booked.overflow;
}

// Picks the position of a random body, or the target's own when there is none. The point is also
// queued in randomPosList, whose front entry DestroyParts uses for the money effect and then
// drops, so calling this has a side effect.
eng::Vec3 partsDestroyer::RandomPos() {
  eng::Vec3 point = transform()->position();
  if (rbs.empty()) {
    eng::Debug::LogWarning("partsDestroyer.rbs: no body to aim at; the target's position is used", this);
  } else if (eng::Rigidbody* body = CheckedIndex::Get(rbs, eng::Random::Range(0, static_cast<int>(rbs.size())),
                                                      "partsDestroyer.rbs", this)) {
    point = body->transform()->position();
  }
  randomPosList.push_back(point);
  return point;
}

// Unlike RandomPos, this queues nothing, so a miss leaves the list of aim points alone.
eng::Vec3 partsDestroyer::RandomMissPos() {
  if (missPosList.empty()) {
    eng::Debug::LogWarning("partsDestroyer.missPosList: no miss point; the target's position is used", this);
    return transform()->position();
  }
  eng::Transform* at = CheckedIndex::Get(missPosList, eng::Random::Range(0, static_cast<int>(missPosList.size())),
                                         "partsDestroyer.missPosList", this);
  return at ? at->position() : transform()->position();
}

// The stored level number counts from 0, so a missing or zero entry gives 1. The saturating add
// keeps the largest int from wrapping round.
int partsDestroyer::LevelNumber() const {
  return eng::RtMath::SaturatingAdd(eng::Prefs::GetInt(RunPrefKeys::LevelNo, 0), 1);
}

std::string partsDestroyer::BossName() const {
  const endPart* end = eP.get();
  return end ? end->currentBossName : std::string();
}

// A negative kind is dropped quietly here, before CheckedIndex sees it. DestroyParts passes pitch
// 1 for a target that still stands and 2 for one that dies.
void partsDestroyer::PlayVoice(const std::vector<eng::Ref<eng::AudioSource>>& voices, int kind, float pitch) {
  if (voices.empty() || kind < 0) return;
  if (eng::AudioSource* voice = CheckedIndex::Get(voices, kind, "partsDestroyer voices", this)) {
    voice->pitch = pitch;
    voice->Play();
  }
}

// Runs the landing of a hit in a fixed order: update the shown health, play the survival or death
// effects, save progress, refresh the bar, then check for the win. The later steps read the
// UIHealth and flags set by the earlier ones.
void partsDestroyer::DestroyParts(eng::Vec3 position, bool isLast, bool idestroy) {
  endPart* end = eP.get();
  VibrationManager* haptics = vM ? vM.get() : VibrationManager::instance.get();
  const int hmCounter = end ? end->jackpotbossHealthMultiPref : 0;
  if (!isStarted) {
    isStarted = true;
    if (isBoss && pM) pM->JackPotBossStarted(LevelNumber(), startHealth, hmCounter + 1, BossName());
  }
  UIHealth = TargetHit::ShownAfterLanding(UIHealth, redhealth, idestroy);

  if (UIHealth > 0) {
    if (isBoss) {
      eng::Animator* anim = BossAnimator();
      if (isLast || isHurtAni) {
        if (anim) anim->SetTrigger("jackpot");
        // The failed event goes out with the last landing or with one after the "hurt" reaction.
        // eventsCalled keeps it to one, and once set it also holds back the completed event in the
        // death branch.
        if (!eventsCalled) {
          eventsCalled = true;
          if (pM) pM->JackPotBossFailed(LevelNumber(), UIHealth, hmCounter + 1, BossName());
          PlayVoice(BossAudio, BossKind(), 1);
        }
      } else {
        if (anim) anim->SetTrigger("hurt");
        isHurtAni = true;
      }
    } else if (isMiniBoss) {
      // A mini boss takes its first landing silently, unless that is also the last; further ones
      // play its voice.
      if (!isHurtAni && !isLast)
        isHurtAni = true;
      else
        PlayVoice(MiniBossAudio, miniKind_, 1);
    }
    if (isBoss || isMiniBoss) {
      // Bosses and mini bosses shake the camera on their first survived landing only, while
      // ordinary targets give a haptic pulse each time.
      if (!shakeOnce) {
        shakeOnce = true;
        if (gamemanager* gm = gM.get()) gm->Shake(transform()->position());
        if (haptics) haptics->VibratePeek();
      }
    } else if (haptics) {
      haptics->VibrateSuccess();
    }
  } else if (!isDead) {
    // Set first so that the death effects run once; a later landing on a dead target skips to the
    // saving, bar and win check below.
    isDead = true;
    if (mainBuilding) mainBuilding->SetActive(false);
    const bool dissolveDeath = isBoss && bossDeathConfig && UpgradeStatsManager::IsFeatureEnabled();
    if (dissolveDeath) {
      eng::Transform* anchor = bossParent ? bossParent.get() : transform();
      for (const auto& body : rbs) {
        if (!body) continue;
        // The body must stop being kinematic before the push, since physics forces don't move a
        // kinematic body.
        body->isKinematic = false;
        body->AddForce(anchor->forward() * 100, eng::ForceMode::Impulse);
      }
      StartCoroutine(Dissolve());
      if (eng::GameObject* blast = bossDeathConfig->explosionPrefab.get())
        eng::Object::Instantiate(blast, anchor->position(), eng::Quat::identity, nullptr);
      // Must be set before the money effect and the win check further down: both hold back while
      // it is true, because BossDeathSequence pays out and reports the win itself.
      _bossDeathSequencePending = true;
      StartCoroutine(BossDeathSequence());
    } else {
      if (!isMiniBoss) SetActive(PartParent.get(), true);
      for (const auto& body : rbs) {
        if (!body) continue;
        body->isKinematic = false;
        body->AddExplosionForce(Power, position, Radius, Height);
        if (isBoss) body->AddForce(eng::Vec3(0, 0, 1) * 200, eng::ForceMode::Impulse);
      }
      Invoke("DeactiveObject", 2);
    }
    if (gamemanager* gm = gM.get()) gm->Shake(transform()->position());
    if (CountText) eng::tw::Color(CountText.get(), kGreen, 0.5f).SetLink(gameObject());
    if (end) {
      if (particlepos) end->PlayBuildingParticle(particlepos.get());
      end->PlaySmokePart(transform()->position());
      end->ChangeEndCam(false);
      end->SaveHighSCore(RowIndex());
    }
    if (isBoss) {
      PlayVoice(BossAudio, BossKind(), 2);
      // Lets CheckWin go ahead although isLast may be false, so a boss's death ends the phase with
      // rockets still unfired.
      isBossDead = true;
      if (gamemanager* gm = gM.get()) gm->IsBossDead = true;
      if (eng::Animator* anim = BossAnimator()) anim->set_enabled(false);
      eng::Prefs::SetInt(CombatPrefKeys::HighscoreBoardNo, -1);
      if (end) end->SetIsSaveBoss();
      if (!eventsCalled && pM) pM->JackPotBossCompleted(LevelNumber(), 0, hmCounter, BossName());
    } else if (isMiniBoss) {
      PlayVoice(MiniBossAudio, miniKind_, 2);
      isMiniBossDead = true;
      if (miniKind_ >= 0 && !MiniAnims.empty())
        if (eng::Animator* anim = CheckedIndex::Get(MiniAnims, miniKind_, "partsDestroyer.MiniAnims", this))
          anim->SetTrigger("dead");
    } else if (end) {
      end->PlayBrickParticle(RandomPos());
    }
    if (haptics) haptics->VibrateSuccess();
    if (!_bossDeathSequencePending && end && end->eM && !randomPosList.empty())
      end->eM->PlayMoneyParticle(randomPosList.front());
  }

  // Progress is saved on every landing, not just on a kill.
  if (end) {
    end->SaveLevelBuildingInfo(RowIndex());
    end->SaveLastBuildingDestroy();
  }
  // Dropped only after the money effect has read the front point.
  if (!randomPosList.empty()) randomPosList.erase(randomPosList.begin());
  SetHealthBar();

  // In a persistent level, a boss or mini boss whose own health doesn't persist goes through
  // DelayedCheck, which can show its bar refilling before the win check.
  const bool delayed =
      EndPhaseSettings::PersistentLevel() &&
      ((isBoss && !EndPhaseSettings::PersistentBossHp()) || (isMiniBoss && !EndPhaseSettings::PersistentMiniBossHp()));
  if (delayed)
    StartCoroutine(DelayedCheck(isLast));
  else
    CheckWin(isLast);

  if (isCriticalHit) {
    if (rocketmanager* labels = rM.get())
      labels->DisplayInfo("Critical Hit !", kGreen, infoPos ? infoPos->position() : transform()->position(),
                          infoScale.x);
    // Cleared after the label so that the next landing doesn't repeat it.
    isCriticalHit = false;
  }
}

// A miss changes no health, but it still needs the win check, or a last rocket that misses would
// leave the phase without a result.
void partsDestroyer::RocketMiss(bool isLast) {
  if (rocketmanager* labels = rM.get())
    labels->DisplayInfo("Missed Hit !", kWhite, infoPos ? infoPos->position() : transform()->position(), infoScale.x);
  CheckWin(isLast);
}

void partsDestroyer::DeactiveObject() { SetActive(PartParent.get(), false); }

// ---- health bar ------------------------------------------------------------

void partsDestroyer::SetHealthBar() {
  if (!healthBarUI) return;
  // Health below zero shows as 0. With UIHealth 30 and startHealth 120 the filler moves to 0.25
  // and the text reads 30/120; a startHealth of 0 gives an empty bar instead of a division by
  // zero.
  const float shown = std::max(UIHealth, 0.f);
  if (HealthFiller)
    eng::tw::FillAmount(HealthFiller.get(), startHealth > 0 ? shown / startHealth : 0.f, 0.25f).SetLink(gameObject());
  if (healthText)
    healthText->text = std::to_string(static_cast<int>(shown)) + "/" + std::to_string(static_cast<int>(startHealth));
  if (shown <= 0) healthBarUI->gameObject()->SetActive(false);
}

// Sets the bar directly, without the tween of SetHealthBar, for a target whose health was just
// loaded. endPart::SetBuildings calls it after writing the resumed health into UIHealth and
// totalHealth.
void partsDestroyer::SetLevelHealthBar() {
  // Such a mini boss starts full whatever health was carried over, and the bar's widgets are not
  // touched.
  if (isMiniBoss && EndPhaseSettings::MiniBosses() && !EndPhaseSettings::PersistentMiniBossHp()) {
    UIHealth = startHealth;
    totalHealth = static_cast<int>(startHealth);
    return;
  }
  if (!healthBarUI) return;
  // Carried health may exceed this target's maximum: 150 against a startHealth of 100 becomes 100
  // in both counters, keeping booked and shown health equal.
  if (UIHealth > startHealth) {
    UIHealth = startHealth;
    totalHealth = static_cast<int>(startHealth);
  }
  const float shown = std::max(UIHealth, 0.f);
  if (HealthFiller) HealthFiller->fillAmount = startHealth > 0 ? shown / startHealth : 0.f;
  if (healthText)
    healthText->text = std::to_string(static_cast<int>(shown)) + "/" + std::to_string(static_cast<int>(startHealth));
  if (shown <= 0) healthBarUI->gameObject()->SetActive(false);
}
