/*
 * Holds the health of one target in the end zone's row, takes the missiles' damage and plays out
 * its hurt, its death and the win check. Start settles the health from scene values, remote values
 * and saved counters, then hides the object. Damage goes in two steps: ReduceHealth lowers
 * totalHealth when a missile is launched, and DestroyParts lowers UIHealth, the shown figure, when
 * it lands. Effects, saves and the win check follow the shown figure, in that order. A boss may
 * end in a timed death sequence, which then grants the reward and calls for the win check itself.
 */
#include "combat/endphase/partsDestroyer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "combat/endphase/BossDeathConfig.h"
#include "combat/endphase/EndPhaseSettings.h"
#include "combat/endphase/TargetHit.h"
#include "combat/endphase/endPart.h"
#include "engine/camera/Renderer.h"
#include "engine/core/Debug.h"
#include "engine/core/Lookup.h"
#include "engine/core/text/Text.h"
#include "engine/math/Quat.h"
#include "engine/math/Random.h"
#include "engine/math/RtMath.h"
#include "engine/physics/Physics.h"
#include "engine/scene/MediaAssets.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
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
#include "run/hud/IngameUI.h"
#include "run/stack/newrocketContrlr.h"
#include "run/stack/rocketmanager.h"

ENG_COMPONENT(partsDestroyer, eng::Behaviour)
ENG_FIELDS(partsDestroyer, totalHealth, newTotalHealth, multiplier, newMultiplier, isBoss, Anims, bossParent, BossAudio,
           bossDeathConfig, isMiniBoss, miniBossIndex, MiniAnims, miniBossParent, MiniBossAudio, originBuilding,
           mainBuilding, PartParent, rbs, Power, Radius, Height, healthBarUI, HealthFiller, healthText, CountText,
           hpParticle, hpBossParticle, boxColls, missPosList, particlepos, infoPos, infoScale, HighScoreBoardPos, eP,
           vM, gM, rM)
ENG_METHODS(partsDestroyer, DeactiveObject, MoveUp)

namespace {
// A remote list is stretched or cut to these lengths: 16 health multipliers and 3 mini-boss base
// values. The 7 kinds drive the rotation in GetBossAssignment.
constexpr int kBossMultiplierCount = 16;
constexpr int kMiniBossSlots = 3;
constexpr int kMiniBossKinds = 7;
const eng::Color kGreen(0, 1, 0, 1);
const eng::Color kWhite(1, 1, 1, 1);

// Lets loosely typed numbers parse: 2,5 in quotes with a blank after it becomes 2.5. A comma is
// thus a decimal sign here, not a separator.
std::string Cleaned(std::string_view part) {
  std::string out;
  for (char c : part) {
    if (c == '"' || c == '\'' || c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    out.push_back(c == ',' ? '.' : c);
  }
  return out;
}

void SetActive(eng::Transform* t, bool on) {
  if (t) t->gameObject()->SetActive(on);
}
}  // namespace

// ---- numbers from remote values ---------------------------------------------

int partsDestroyer::HealthFrom(double value) {
  // NaN needs its own test, because value <= 0 is false for it. Values too large for an int are
  // held at the limit below.
  if (std::isnan(value) || value <= 0) return 0;
  return eng::RtMath::SaturatingToInt(value);
}

int partsDestroyer::ReducedBossHealth(int health, int percent) {
  if (percent >= 100) return 0;
  // The product is 64-bit, as 100 times a health above about 21 million overflows an int.
  // Multiplying before dividing loses the fraction just once: 33 percent off 10 gives 670 / 100 =
  // 6.
  const std::int64_t reduced = static_cast<std::int64_t>(100 - percent) * health / 100;
  return HealthFrom(static_cast<double>(reduced));
}

// This is no modulo: with 4 kinds, 3 stays 3, while 4, 5 and -1 all become 0.
int partsDestroyer::WrappedBossKind(int counter, int kinds) { return counter > kinds - 1 || counter < 0 ? 0 : counter; }

// The last number given fills the rest: "1;1.5;2" with length 5 becomes 1, 1.5, 2, 2, 2, and parts
// beyond the length are ignored. One bad part among those used rejects the whole list, and the
// fallback comes back as it is, whatever its own length.
std::vector<float> partsDestroyer::ParseFloatArray(std::string_view input, int targetLength,
                                                   const std::vector<float>& fallback) {
  eng::Debug::Log("原始输入: '" + std::string(input) + "'");
  if (input.empty()) {
    eng::Debug::Log("输入为空");
    return fallback;
  }
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = input.find(';', from);
    parts.push_back(input.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) break;
    from = at + 1;
  }
  eng::Debug::Log("分割后的部分数量: " + std::to_string(parts.size()));
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The byte values in the log show up blanks and odd characters that the printed text would
    // hide.
    std::string codes;
    for (unsigned char c : parts[i]) codes += (codes.empty() ? "" : " ") + std::to_string(static_cast<int>(c));
    eng::Debug::Log(eng::text::Format("部分 {0}: '{1}' ({2})", static_cast<int>(i), std::string(parts[i]), codes));
  }
  std::vector<float> out(static_cast<std::size_t>(std::max(targetLength, 0)));
  float last = 0;
  for (int i = 0; i < targetLength; ++i) {
    if (i < static_cast<int>(parts.size())) {
      const std::string text = Cleaned(parts[static_cast<std::size_t>(i)]);
      float v = 0;
      // A NaN is no number of a health list: the list is refused like any
      // other part that does not parse.
      if (!eng::text::ParseFloatInvariant(text, v) || std::isnan(v)) {
        eng::Debug::LogError(eng::text::Format("解析失败，索引 {0}, 值: '{1}', 错误: {2}", i, text, "not a number"));
        return fallback;
      }
      last = v;
      eng::Debug::Log(eng::text::Format("成功解析索引 {0}: {1}", i, v));
    }
    out[static_cast<std::size_t>(i)] = last;
  }
  return out;
}

// Picks this slot's mini-boss for a counter that starts at 1. Kind a + 1 is left out, and three of
// the other six are taken at steps 0, 2 and 4, so the slots differ. Level 1 has candidates 2 to 7
// and picks 2, 4, 6; level 8 leaves out the same kind but is shifted by 2 and picks 4, 6, 2.
int partsDestroyer::GetBossAssignment(int level) const {
  const int a = (level - 1) % kMiniBossKinds;
  const int q = (level - 1) / kMiniBossKinds;
  std::vector<int> candidates;
  for (int k = 1; k <= kMiniBossKinds; ++k)
    if (k != a + 1) candidates.push_back(k);
  const int shifted = a + 2 * q;
  const int count = static_cast<int>(candidates.size());
  std::vector<int> picks;
  for (int step : {0, 2, 4}) {
    const int* pick = CheckedIndex::At(candidates, (shifted + step) % count, "partsDestroyer mini-boss candidates",
                                       const_cast<partsDestroyer*>(this));
    picks.push_back(pick ? *pick : 0);
  }
  const int* mine =
      CheckedIndex::At(picks, miniBossIndex, "partsDestroyer mini-boss slots", const_cast<partsDestroyer*>(this));
  if (!mine || *mine <= 0) return -1;
  // The result is zero-based, to index MiniAnims: slot 0 at level 1 has pick 2 and returns 1. A
  // result of -1 means no kind.
  return *mine - 1;
}

// ---- set-up ----------------------------------------------------------------

bool partsDestroyer::MiniBossesOn() const { return isMiniBoss && EndPhaseSettings::MiniBosses(); }

// Later sources overwrite earlier ones: the scene's values, the second set under ProgSet, then the
// remote values. A remote multiplier list that does not parse falls back to the multiplier in
// force at that point, so the order matters there too. SetBuildsHealth comes last because it
// multiplies the settled health.
void partsDestroyer::Start() {
  endPart* end = eP.get();
  if (MiniBossesOn()) {
    if (originBuilding) originBuilding->SetActive(false);
    SetActive(miniBossParent.get(), true);
    miniKind_ = GetBossAssignment(end ? end->miniBossNopref : 1);
    if (miniKind_ >= 0)
      if (eng::Animator* anim = CheckedIndex::Get(MiniAnims, miniKind_, "partsDestroyer.MiniAnims", this))
        anim->gameObject()->SetActive(true);
  } else if (originBuilding && miniBossParent) {
    originBuilding->SetActive(true);
    SetActive(miniBossParent.get(), false);
  }
  if (EndPhaseSettings::ProgSet()) {
    multiplier = newMultiplier;
    totalHealth = newTotalHealth;
  }
  if (isBoss && EndPhaseSettings::PersistentLevel() && EndPhaseSettings::PersistentBossHp()) {
    // A base of 0 stands for no remote value and leaves the health as set so far.
    if (const int base = EndPhaseSettings::BossHpBase(); base != 0) totalHealth = HealthFrom(base);
    if (const std::string text = EndPhaseSettings::BossHpMult(); !text.empty()) {
      BossHpMultiplier = ParseFloatArray(text, kBossMultiplierCount, multiplier);
      multiplier = BossHpMultiplier;
      eng::Debug::Log("反序列化后的 boss_hp_mult 数组：");
      for (float v : BossHpMultiplier) eng::Debug::Log(eng::text::Format("{0}", v));
    }
  }
  if (MiniBossesOn()) {
    const std::vector<float> bases = ParseFloatArray(EndPhaseSettings::MiniBossHpBase(), kMiniBossSlots, multiplier);
    if (const float* base = CheckedIndex::At(bases, miniBossIndex, "miniboss_hp_base_eb", this))
      totalHealth = HealthFrom(*base);
    multiplier = ParseFloatArray(EndPhaseSettings::MiniBossHpMult(), kBossMultiplierCount, multiplier);
  }
  pM = pluginScript::Instance.get();
  // Targets made from the end zone's template reach the scene's managers
  // through their singletons and the end zone.
  if (!gM) gM = gamemanager::Instance;
  if (!rM && end && end->rC) rM = end->rC->rocketM;
  SetBuildsHealth();
}

// The sibling index counts the full row. Unlike the place in endBuildings it does not shift when
// ResumeRow removes the front, so saved progress and the marker use this number.
int partsDestroyer::RowIndex() const { return transform()->GetSiblingIndex(); }

int partsDestroyer::BossKind() const {
  const endPart* end = eP.get();
  return end ? end->jackpotBossNopref : 0;
}

eng::Animator* partsDestroyer::BossAnimator() const {
  if (!isBoss || Anims.empty()) return nullptr;
  return CheckedIndex::Get(Anims, BossKind(), "partsDestroyer.Anims", const_cast<partsDestroyer*>(this));
}

void partsDestroyer::SetBuildsHealth() {
  endPart* end = eP.get();
  int i = 0, n = 0;
  if (end) {
    n = static_cast<int>(end->endBuildings.size());
    for (int k = 0; k < n; ++k)
      if (end->endBuildings[static_cast<std::size_t>(k)].get() == this) i = k;
  }
  // The boss kinds are the models under bossParent; a counter past the last
  // kind wraps to the first.
  auto wrapBossCounter = [&] {
    if (!isBoss || !end) return;
    const int kinds = bossParent ? bossParent->childCount() : static_cast<int>(Anims.size());
    end->jackpotBossNopref = WrappedBossKind(end->jackpotBossNopref, kinds);
  };
  int overrideHealth = 0;
  UpgradeStatsManager* stats = UpgradeStatsManager::Instance.get();
  // An override replaces the whole calculation: neither the multiplier, nor the boss reduction,
  // nor the persistent factor is applied to it.
  if (stats && UpgradeStatsManager::IsFeatureEnabled() && stats->TryGetBuildingHpOverride(i, n, overrideHealth)) {
    totalHealth = HealthFrom(overrideHealth);
    wrapBossCounter();
  } else {
    const int counter = end ? end->jackpotbossHealthMultiPref : 0;
    if (!multiplier.empty()) {
      // The counter can outgrow the list, so it is held at the last entry: with 16 multipliers, a
      // counter of 20 uses index 15.
      const int at = std::min(counter, static_cast<int>(multiplier.size()) - 1);
      if (const float* m = CheckedIndex::At(multiplier, at, "partsDestroyer.multiplier", this)) {
        // Rounding comes before the truncation because 1.3 held as a float is slightly less than
        // 1.3: with a health of 1000 the product would be cut to 1299 instead of 1300.
        const double rounded = eng::RtMath::Round(static_cast<double>(*m), 2);
        totalHealth = HealthFrom(std::trunc(rounded * totalHealth));
      }
    } else {
      eng::Debug::LogWarning("partsDestroyer.multiplier: the list is empty, the base health stays", this);
    }
    if (isBoss) {
      wrapBossCounter();
      totalHealth = ReducedBossHealth(totalHealth, EndPhaseSettings::BossHpReduction());
    }
    const float factor = EndPhaseSettings::PersistentBuildingMult();
    if (factor != 1.f && EndPhaseSettings::PersistentLevel() && !isBoss && !MiniBossesOn()) {
      if (std::isnan(factor))
        eng::Debug::LogWarning("persistent_level_end_building_mult_eb is not a number; the health stays", this);
      else
        totalHealth = HealthFrom(std::trunc(static_cast<double>(factor) * totalHealth));
    }
  }
  startHealth = UIHealth = static_cast<float>(totalHealth);
  eng::Debug::Log(eng::text::Format("[BuildingHealthSet] {0} {1}", i + 1, totalHealth));
  if (healthText) healthText->text = std::to_string(totalHealth) + "/" + std::to_string(totalHealth);
  if (isBoss && bossParent) {
    if (eng::Transform* model = bossParent->GetChild(BossKind())) {
      model->gameObject()->SetActive(true);
      // Aim points and thrown bodies now come from the chosen boss model alone; the bodies listed
      // before are dropped.
      rbs.clear();
      for (eng::Rigidbody* body : model->gameObject()->GetComponentsInChildren<eng::Rigidbody>(true))
        rbs.emplace_back(body);
    }
  }
  // The end zone's ShootProbe takes no notice of the target until it is active again.
  gameObject()->SetActive(false);
}

void partsDestroyer::ApplyColliderZOffset(float offset) {
  eng::BoxCollider* box = boxColls.get();
  if (!box) return;
  // The first centre is kept so that offsets do not add up: a call with 2 and then one with 3
  // leaves the box at its original z plus 3.
  if (!_colliderCenterCached) {
    _defaultColliderCenter = box->center;
    _colliderCenterCached = true;
  }
  box->center = eng::Vec3(_defaultColliderCenter.x, _defaultColliderCenter.y, _defaultColliderCenter.z + offset);
}

void partsDestroyer::MoveUp() {
  eng::tw::LocalMoveY(transform(), 0, 0.6f).SetEase(eng::tw::Ease::OutBack).SetLink(gameObject());
}

void partsDestroyer::OnTriggerEnter(eng::Collider* other) {
  // ReduceHealth sets isDone too, so a target booked as destroyed does not start the fire again,
  // and a stack with several colliders starts it once.
  if (isDone || !other || !other->gameObject()->CompareTag("Player")) return;
  isDone = true;
  if (endPart* end = eP.get()) end->StartShoot();
}

// ---- damage ----------------------------------------------------------------

int partsDestroyer::ReduceHealth(int Val, bool critical) {
  // The damage and the critical flag wait for the landing, where DestroyParts uses them for the
  // bar and the label. The return value is the overflow of a fatal hit, or 0 while the target
  // lives.
  redhealth = Val;
  isHit = true;
  isCriticalHit = critical;
  const TargetHit::Booked booked = TargetHit::Book(totalHealth, Val);
  totalHealth = booked.health;
  if (!booked.destroyed) return 0;
  isDone = true;
  if (boxColls) boxColls->set_enabled(false);
  return booked.overflow;
}

eng::Vec3 partsDestroyer::RandomPos() {
  eng::Vec3 point = transform()->position();
  if (rbs.empty()) {
    eng::Debug::LogWarning("partsDestroyer.rbs: no body to aim at; the target's position is used", this);
  } else if (eng::Rigidbody* body = CheckedIndex::Get(rbs, eng::Random::Range(0, static_cast<int>(rbs.size())),
                                                      "partsDestroyer.rbs", this)) {
    point = body->transform()->position();
  }
  // A shot queues its aim point here, and a landing in DestroyParts takes one off the front.
  // RandomMissPos queues nothing, which matches RocketMiss removing nothing.
  randomPosList.push_back(point);
  return point;
}

eng::Vec3 partsDestroyer::RandomMissPos() {
  if (missPosList.empty()) {
    eng::Debug::LogWarning("partsDestroyer.missPosList: no miss point; the target's position is used", this);
    return transform()->position();
  }
  eng::Transform* at = CheckedIndex::Get(missPosList, eng::Random::Range(0, static_cast<int>(missPosList.size())),
                                         "partsDestroyer.missPosList", this);
  return at ? at->position() : transform()->position();
}

int partsDestroyer::LevelNumber() const {
  return eng::RtMath::SaturatingAdd(eng::Prefs::GetInt(RunPrefKeys::LevelNo, 0), 1);
}

std::string partsDestroyer::BossName() const {
  const endPart* end = eP.get();
  return end ? end->currentBossName : std::string();
}

void partsDestroyer::PlayVoice(const std::vector<eng::Ref<eng::AudioSource>>& voices, int kind, float pitch) {
  if (voices.empty() || kind < 0) return;
  if (eng::AudioSource* voice = CheckedIndex::Get(voices, kind, "partsDestroyer voices", this)) {
    voice->pitch = pitch;
    voice->Play();
  }
}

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
      // A boss that survives its first landing shows hurt; a further landing, or the last missile,
      // triggers jackpot and reports the failure once. eventsCalled also blocks the completed
      // event further down, so a boss sends at most one outcome.
      if (isLast || isHurtAni) {
        if (anim) anim->SetTrigger("jackpot");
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
      if (!isHurtAni && !isLast)
        isHurtAni = true;
      else
        PlayVoice(MiniBossAudio, miniKind_, 1);
    }
    if (isBoss || isMiniBoss) {
      if (!shakeOnce) {
        shakeOnce = true;
        if (gamemanager* gm = gM.get()) gm->Shake(transform()->position());
        if (haptics) haptics->VibratePeek();
      }
    } else if (haptics) {
      haptics->VibrateSuccess();
    }
  } else if (!isDead) {
    // Missiles already in flight can land after the death. isDead keeps them from repeating the
    // effects, but they still run the saves and the win check below.
    isDead = true;
    if (mainBuilding) mainBuilding->SetActive(false);
    const bool dissolveDeath = isBoss && bossDeathConfig && UpgradeStatsManager::IsFeatureEnabled();
    if (dissolveDeath) {
      eng::Transform* anchor = bossParent ? bossParent.get() : transform();
      for (const auto& body : rbs) {
        if (!body) continue;
        body->isKinematic = false;
        body->AddForce(anchor->forward() * 100, eng::ForceMode::Impulse);
      }
      StartCoroutine(Dissolve());
      if (eng::GameObject* blast = bossDeathConfig->explosionPrefab.get())
        eng::Object::Instantiate(blast, anchor->position(), eng::Quat::identity, nullptr);
      // Raised before the sequence starts, which lowers it at its end. Until then CheckWin stops
      // at a dead boss, and the plain money effect is held back because the sequence drops money
      // packs.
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
      // The method is named by a string, so the two have to be renamed together. The debris stays
      // in view for two seconds.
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
      // This lets CheckWin go ahead without the last missile.
      isBossDead = true;
      if (gamemanager* gm = gM.get()) gm->IsBossDead = true;
      if (eng::Animator* anim = BossAnimator()) anim->set_enabled(false);
      // Has to follow SaveHighSCore above, which may store the boss's own index; the fall of the
      // boss clears the record.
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

  if (end) {
    // SaveLastBuildingDestroy reads the LastLevelIndex set by the first call, so the order
    // matters. Both come after UIHealth has been lowered.
    end->SaveLevelBuildingInfo(RowIndex());
    end->SaveLastBuildingDestroy();
  }
  if (!randomPosList.empty()) randomPosList.erase(randomPosList.begin());
  SetHealthBar();

  // When the row persists but the health of this boss or mini-boss does not, the check is put off
  // so that the bar can be seen filling up again first.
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
    isCriticalHit = false;
  }
}

// A miss changes no health, but if it was the last missile the run still has to be decided from
// here.
void partsDestroyer::RocketMiss(bool isLast) {
  if (rocketmanager* labels = rM.get())
    labels->DisplayInfo("Missed Hit !", kWhite, infoPos ? infoPos->position() : transform()->position(), infoScale.x);
  CheckWin(isLast);
}

void partsDestroyer::DeactiveObject() { SetActive(PartParent.get(), false); }

// ---- health bar ------------------------------------------------------------

void partsDestroyer::SetHealthBar() {
  if (!healthBarUI) return;
  const float shown = std::max(UIHealth, 0.f);
  if (HealthFiller)
    eng::tw::FillAmount(HealthFiller.get(), startHealth > 0 ? shown / startHealth : 0.f, 0.25f).SetLink(gameObject());
  if (healthText)
    healthText->text = std::to_string(static_cast<int>(shown)) + "/" + std::to_string(static_cast<int>(startHealth));
  if (shown <= 0) healthBarUI->gameObject()->SetActive(false);
}

// Sets the bar at once, without animation. A mini-boss whose health does not persist is full
// again; for other targets a health above the start value is cut, so 900 on a target that starts
// at 800 becomes 800. totalHealth follows, so that shots and bar agree.
void partsDestroyer::SetLevelHealthBar() {
  if (isMiniBoss && EndPhaseSettings::MiniBosses() && !EndPhaseSettings::PersistentMiniBossHp()) {
    UIHealth = startHealth;
    totalHealth = static_cast<int>(startHealth);
    return;
  }
  if (!healthBarUI) return;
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

// ---- win check ---------------------------------------------------------------

void partsDestroyer::CheckWin(bool isLast) {
  // Landings before the last missile decide nothing unless the boss is dead; then the check runs
  // with missiles still to come.
  if (!isLast && !isBossDead) return;
  gamemanager* gm = gM.get();
  if (UIHealth > 0) {
    if (gm) {
      if (isBoss)
        gm->CheckWin(3, true);
      else
        gm->CheckWin(1.5f, false);
    }
    return;
  }
  if (!isBoss) {
    if (gm) gm->CheckWin(2, false);
    return;
  }
  if (_bossDeathSequencePending) return;
  // Missiles landing on a boss already dead come here too, so the flag, shared with
  // BossDeathSequence, limits the reward to one.
  if (!grantedBossReward) {
    grantedBossReward = true;
    if (IngameUI* ui = gm && gm->UI ? gm->UI.get() : IngameUI::Instance.get()) ui->JackpotBossReward();
  }
  if (gm) gm->CheckWin(5.5f, true);
}

eng::Routine partsDestroyer::DelayedCheck(bool isLast) {
  co_await eng::Wait{1};
  // UIHealth is read after the wait, so missiles landing within that second count. The active
  // state of hpParticle marks the refill as done: the first routine switches it on, and later ones
  // go straight to CheckWin.
  const bool living = UIHealth > 0 && (isBoss || isMiniBoss);
  if (living && hpParticle && !hpParticle->gameObject()->activeSelf()) {
    hpParticle->gameObject()->SetActive(true);
    co_await eng::Wait{2};
    RiseBarAndRefill();
  }
  CheckWin(isLast);
}

// Only the picture is refilled. UIHealth keeps its real value, which the CheckWin after this call
// needs to see that the target survived.
void partsDestroyer::RiseBarAndRefill() {
  if (healthBarUI) {
    eng::Transform* bar = healthBarUI->transform();
    const float big = isBoss ? 6.f : 3.f;
    const float settle = isBoss ? 3.3f : 1.2f;
    // The bar is held by a Ref because it may be gone when the first scaling completes.
    eng::Ref<eng::Transform> ref = bar;
    eng::tw::Scale(bar, big, 0.5f).SetLink(gameObject()).OnComplete([ref, settle] {
      if (ref) eng::tw::Scale(ref.get(), settle, 0.5f).SetLink(ref->gameObject());
    });
  }
  if (HealthFiller) eng::tw::FillAmount(HealthFiller.get(), 1, 1).SetLink(gameObject());
  if (healthText)
    healthText->text =
        std::to_string(static_cast<int>(startHealth)) + "/" + std::to_string(static_cast<int>(startHealth));
  if (hpParticle) hpParticle->Play();
  if (hpBossParticle) {
    hpBossParticle->gameObject()->SetActive(true);
    hpBossParticle->Play();
  }
}

// ---- boss death ----------------------------------------------------------------

eng::Routine partsDestroyer::Dissolve() {
  const BossDeathConfig* config = bossDeathConfig.get();
  eng::Transform* model = bossParent ? bossParent->GetChild(BossKind()) : nullptr;
  if (!config || !model) co_return;
  std::vector<eng::Ref<eng::Renderer>> renderers;
  for (eng::Renderer* r : model->gameObject()->GetComponentsInChildren<eng::Renderer>(true)) renderers.emplace_back(r);
  const float duration = config->dissolveDuration;
  const eng::tw::Ease ease = config->dissolveEase;
  float elapsed = 0;
  // The loop ends once elapsed reaches the duration, before the amount for that moment is written;
  // hiding the model finishes the fade. With a duration of 0 the model is hidden at once.
  while (elapsed < duration) {
    const float amount = eng::tw::Evaluate(ease, std::clamp(elapsed / duration, 0.f, 1.f));
    for (const auto& r : renderers)
      if (r)
        for (eng::Material* m : r->materials())
          if (m) m->SetFloat("_DissolveAmount", amount);
    co_await eng::NextFrame{};
    elapsed += eng::Time::deltaTime();
  }
  SetActive(bossParent.get(), false);
}

eng::Routine partsDestroyer::BossDeathSequence() {
  // The waits put the reward after the explosion and the fall of the money. Without a config they
  // are skipped, but reward and win check still follow, since CheckWin has left both to this
  // routine.
  const BossDeathConfig* config = bossDeathConfig.get();
  if (config) {
    co_await eng::Wait{config->explosionDuration};
    co_await MoneyPacks();
    co_await eng::Wait{config->settleWaitTime};
  }
  _bossDeathSequencePending = false;
  if (!grantedBossReward) {
    grantedBossReward = true;
    gamemanager* gm = gM.get();
    if (IngameUI* ui = gm && gm->UI ? gm->UI.get() : IngameUI::Instance.get()) ui->JackpotBossReward();
  }
  if (gamemanager* gm = gM.get()) gm->CheckWin(5.5f, true);
}

eng::Routine partsDestroyer::MoneyPacks() {
  const BossDeathConfig* config = bossDeathConfig.get();
  if (!config || !config->moneyPackPrefab) co_return;
  const eng::Vec3 spawn =
      particlepos ? particlepos->position() : (bossParent ? bossParent->position() : transform()->position());
  // Packs land at the height of the surface found within 50 units below the spawn point, or at the
  // target's own height when the ray finds none.
  float ground = transform()->position().y;
  eng::RaycastHit hit;
  if (eng::Physics::Raycast(eng::Ray(spawn, eng::Vec3(0, -1, 0)), hit, 50)) ground = hit.point.y;
  // At least one pack per wave, as waves of 0 would leave the loop below without progress. With 4
  // per wave, 10 packs come as 4, 4 and 2.
  const int perWave = std::max(1, config->moneyPacksPerWave);
  const float radius = config->landingRadius;
  const float arc = config->arcDuration;
  // An arc of 1.5 s with a ratio of 0.8 is handed to physics after 1.2 s, so the pack falls the
  // rest of the way by itself.
  const float handoff = arc * std::clamp(config->physicsHandoffRatio, 0.f, 1.f);
  int left = config->moneyPackCount;
  while (left > 0) {
    const int wave = std::min(perWave, left);
    for (int k = 0; k < wave; ++k) {
      eng::GameObject* pack =
          eng::Object::Instantiate(config->moneyPackPrefab.get(), spawn, eng::Random::rotation(), nullptr);
      if (!pack) continue;
      eng::Rigidbody* body = pack->GetComponent<eng::Rigidbody>();
      if (body) {
        // While the tween moves the pack, gravity and forces must not pull it off the arc; the
        // handoff below undoes both settings.
        body->isKinematic = true;
        body->useGravity = false;
      }
      const eng::Vec3 land(spawn.x + eng::Random::Range(-radius, radius), ground,
                           spawn.z + eng::Random::Range(-radius, radius));
      eng::tw::Sequence& jump = eng::tw::Jump(pack->transform(), land, config->arcHeight, 1, arc);
      // Jump and spin both have the pack as their target, so the single Kill at the handoff ends
      // them together. Without auto-kill they last until then.
      jump.SetEase(eng::tw::Ease::OutQuad).SetAutoKill(false).SetTarget(pack).SetLink(pack);
      const eng::Vec3 spin(eng::Random::Range(0.f, 360.f), eng::Random::Range(0.f, 360.f),
                           eng::Random::Range(0.f, 360.f));
      eng::tw::Rotate(pack->transform(), spin, arc, eng::tw::RotateMode::FastBeyond360)
          .SetAutoKill(false)
          .SetTarget(pack)
          .SetLink(pack);
      eng::Ref<eng::GameObject> ref = pack;
      eng::tw::DelayedCall(handoff, [ref] {
        if (!ref) return;
        eng::tw::Kill(ref.get());
        if (eng::Rigidbody* rb = ref->GetComponent<eng::Rigidbody>()) {
          rb->isKinematic = false;
          rb->useGravity = true;
        }
      }).SetLink(pack);
      --left;
    }
    // There is no wait after the last wave, so BossDeathSequence goes straight on to its settling
    // time.
    if (left > 0 && config->spawnInterval > 0) co_await eng::Wait{config->spawnInterval};
  }
}
