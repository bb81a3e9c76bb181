/*
 * Prepares one target of the end zone's row: settles which model is shown and how much health it
 * has, and starts the shooting when the player touches it. Start picks the base health and the
 * multiplier list from editor or remote values; SetBuildsHealth then scales the health by the
 * counters kept in the shared endPart, fills the text and switches the object off. The steps
 * depend on their order, because each one overwrites or multiplies totalHealth. The wrapped boss
 * counter is written back to endPart, so its other readers see it too.
 */
#include "combat/endphase/destroyer/partsDestroyer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "combat/endphase/config/BossDeathConfig.h"
#include "combat/endphase/config/EndPhaseSettings.h"
#include "combat/endphase/destroyer/TargetHit.h"
#include "combat/endphase/destroyer/partsDestroyerInternal.h"
#include "combat/endphase/endPart.h"
#include "engine/camera/Renderer.h"
#include "engine/core/Debug.h"
#include "engine/core/Lookup.h"
#include "engine/core/text/Text.h"
#include "engine/math/random/Random.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/math/space/Quat.h"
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
constexpr int kBossMultiplierCount = 16;
constexpr int kMiniBossSlots = 3;
constexpr int kMiniBossKinds = 7;

// Drops quotes and whitespace and turns a decimal comma into a point, so "1,5" in quotes becomes
// 1.5. A comma therefore cannot separate list entries.
std::string Cleaned(std::string_view part) {
  std::string out;
  for (char c : part) {
    if (c == '"' || c == '\'' || c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    out.push_back(c == ',' ? '.' : c);
  }
  return out;
}
}  // namespace

using parts_destroyer_internal::SetActive;

// ---- numbers from remote values ---------------------------------------------

int partsDestroyer::HealthFrom(double value) {
  // NaN needs its own test, as NaN <= 0 is false.
  if (std::isnan(value) || value <= 0) return 0;
  return eng::RtMath::SaturatingToInt(value);
}

int partsDestroyer::ReducedBossHealth(int health, int percent) {
  if (percent >= 100) return 0;
  // The 64-bit product cannot overflow for ordinary percentages. A reduction of 20 on 999 gives 80
  // x 999 / 100 = 799; a negative percent raises the health.
  const std::int64_t reduced = static_cast<std::int64_t>(100 - percent) * health / 100;
  return HealthFrom(static_cast<double>(reduced));
}

// With 4 kinds, 3 stays 3, while 4 and 9 both give 0; this is a reset, not a modulo. No kinds at
// all also gives 0.
int partsDestroyer::WrappedBossKind(int counter, int kinds) { return counter > kinds - 1 || counter < 0 ? 0 : counter; }

std::vector<float> partsDestroyer::ParseFloatArray(std::string_view input, int targetLength,
                                                   const std::vector<float>& fallback) {
  eng::Debug::Log("原始输入: '" + std::string(input) + "'");
  if (input.empty()) {
    eng::Debug::Log("输入为空");
    return fallback;
  }
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  // Each semicolon ends a part, so "1;2;" gives three parts, the last one empty.
  while (true) {
    const std::size_t at = input.find(';', from);
    parts.push_back(input.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) break;
    from = at + 1;
  }
  eng::Debug::Log("分割后的部分数量: " + std::to_string(parts.size()));
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string codes;
    // The byte codes make invisible characters in a remote text show up in the log.
    for (unsigned char c : parts[i]) codes += (codes.empty() ? "" : " ") + std::to_string(static_cast<int>(c));
    eng::Debug::Log(eng::text::Format("部分 {0}: '{1}' ({2})", static_cast<int>(i), std::string(parts[i]), codes));
  }
  std::vector<float> out(static_cast<std::size_t>(std::max(targetLength, 0)));
  float last = 0;
  // "1;2" with a targetLength of 4 gives 1, 2, 2, 2. Parts beyond targetLength are never parsed,
  // so a bad one there does no harm.
  for (int i = 0; i < targetLength; ++i) {
    if (i < static_cast<int>(parts.size())) {
      const std::string text = Cleaned(parts[static_cast<std::size_t>(i)]);
      float v = 0;
      // A NaN is no number of a health list: the list is refused like any
      // other part that does not parse.
      if (!eng::text::ParseFloatInvariant(text, v) || std::isnan(v)) {
        eng::Debug::LogError(eng::text::Format("解析失败，索引 {0}, 值: '{1}', 错误: {2}", i, text, "not a number"));
        // One bad part discards the whole list, including the numbers already read.
        return fallback;
      }
      last = v;
      eng::Debug::Log(eng::text::Format("成功解析索引 {0}: {1}", i, v));
    }
    out[static_cast<std::size_t>(i)] = last;
  }
  return out;
}

// Levels count from 1. Each leaves out one of the seven kinds and spreads three of the other six
// over the slots. Level 1 leaves out kind 1, keeps 2 to 7 and picks 2, 4 and 6, so slot 1 returns
// 3, the zero-based index of kind 4.
int partsDestroyer::GetBossAssignment(int level) const {
  const int a = (level - 1) % kMiniBossKinds;
  const int q = (level - 1) / kMiniBossKinds;
  std::vector<int> candidates;
  for (int k = 1; k <= kMiniBossKinds; ++k)
    if (k != a + 1) candidates.push_back(k);
  // Every seven levels the start moves on by 2, which hands the same three kinds to other slots:
  // level 8 picks 4, 6, 2 where level 1 picked 2, 4, 6.
  const int shifted = a + 2 * q;
  const int count = static_cast<int>(candidates.size());
  std::vector<int> picks;
  // Steps of 2 among six candidates never meet, so the three slots get different kinds.
  for (int step : {0, 2, 4}) {
    const int* pick = CheckedIndex::At(candidates, (shifted + step) % count, "partsDestroyer mini-boss candidates",
                                       const_cast<partsDestroyer*>(this));
    picks.push_back(pick ? *pick : 0);
  }
  const int* mine =
      CheckedIndex::At(picks, miniBossIndex, "partsDestroyer mini-boss slots", const_cast<partsDestroyer*>(this));
  if (!mine || *mine <= 0) return -1;
  return *mine - 1;
}

// ---- set-up ----------------------------------------------------------------

bool partsDestroyer::MiniBossesOn() const { return isMiniBoss && EndPhaseSettings::MiniBosses(); }

// Runs the remote overrides from general to specific, so the later ones win. The mini-boss model
// is chosen first and does not depend on the health.
void partsDestroyer::Start() {
  endPart* end = eP.get();
  if (MiniBossesOn()) {
    if (originBuilding) originBuilding->SetActive(false);
    SetActive(miniBossParent.get(), true);
    // Without an end zone the slot is filled as for level 1.
    miniKind_ = GetBossAssignment(end ? end->miniBossNopref : 1);
    if (miniKind_ >= 0)
      if (eng::Animator* anim = CheckedIndex::Get(MiniAnims, miniKind_, "partsDestroyer.MiniAnims", this))
        anim->gameObject()->SetActive(true);
  } else if (originBuilding && miniBossParent) {
    // Requires both references, so a plain building without a mini-boss parent is left as it is.
    originBuilding->SetActive(true);
    SetActive(miniBossParent.get(), false);
  }
  // Comes before the boss and mini-boss values, so that their lists fall back to the new
  // multipliers when the remote text is unusable.
  if (EndPhaseSettings::ProgSet()) {
    multiplier = newMultiplier;
    totalHealth = newTotalHealth;
  }
  if (isBoss && EndPhaseSettings::PersistentLevel() && EndPhaseSettings::PersistentBossHp()) {
    // 0 means unset and keeps the base chosen above; a negative base becomes 0 through HealthFrom.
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
    // One base per slot, the last one repeated: "1000;2000" gives slot 2 a base of 2000.
    if (const float* base = CheckedIndex::At(bases, miniBossIndex, "miniboss_hp_base_eb", this))
      totalHealth = HealthFrom(*base);
    // Needs no check for an empty text, since parsing then returns the current multipliers.
    multiplier = ParseFloatArray(EndPhaseSettings::MiniBossHpMult(), kBossMultiplierCount, multiplier);
  }
  pM = pluginScript::Instance.get();
  // Targets made from the end zone's template reach the scene's managers
  // through their singletons and the end zone.
  if (!gM) gM = gamemanager::Instance;
  if (!rM && end && end->rC) rM = end->rC->rocketM;
  // Has to come last: it consumes the base health and multipliers settled above and ends by
  // deactivating the object.
  SetBuildsHealth();
}

int partsDestroyer::RowIndex() const { return transform()->GetSiblingIndex(); }

int partsDestroyer::BossKind() const {
  const endPart* end = eP.get();
  return end ? end->jackpotBossNopref : 0;
}

eng::Animator* partsDestroyer::BossAnimator() const {
  if (!isBoss || Anims.empty()) return nullptr;
  return CheckedIndex::Get(Anims, BossKind(), "partsDestroyer.Anims", const_cast<partsDestroyer*>(this));
}

// Turns the base health into the final one. The result replaces totalHealth, so a second call
// would scale it again.
void partsDestroyer::SetBuildsHealth() {
  endPart* end = eP.get();
  int i = 0, n = 0;
  if (end) {
    n = static_cast<int>(end->endBuildings.size());
    // The position in the end zone's list feeds the health override and the log; a target not
    // found there counts as index 0.
    for (int k = 0; k < n; ++k)
      if (end->endBuildings[static_cast<std::size_t>(k)].get() == this) i = k;
  }
  // The boss kinds are the models under bossParent; a counter past the last
  // kind wraps to the first.
  auto wrapBossCounter = [&] {
    if (!isBoss || !end) return;
    // Without bossParent the number of animators stands for the number of kinds.
    const int kinds = bossParent ? bossParent->childCount() : static_cast<int>(Anims.size());
    end->jackpotBossNopref = WrappedBossKind(end->jackpotBossNopref, kinds);
  };
  int overrideHealth = 0;
  UpgradeStatsManager* stats = UpgradeStatsManager::Instance.get();
  // An override is final: the counter multiplier, the boss reduction and the building factor are
  // all skipped. The boss counter is still wrapped, because the model is picked from it below.
  if (stats && UpgradeStatsManager::IsFeatureEnabled() && stats->TryGetBuildingHpOverride(i, n, overrideHealth)) {
    totalHealth = HealthFrom(overrideHealth);
    wrapBossCounter();
  } else {
    const int counter = end ? end->jackpotbossHealthMultiPref : 0;
    if (!multiplier.empty()) {
      // A counter past the list keeps the last multiplier: with 16 entries, counter 20 uses index
      // 15.
      const int at = std::min(counter, static_cast<int>(multiplier.size()) - 1);
      if (const float* m = CheckedIndex::At(multiplier, at, "partsDestroyer.multiplier", this)) {
        // The multiplier is rounded to two decimals before use and the product is truncated: 1.254
        // becomes 1.25, and 1.25 x 150 = 187.5 gives 187.
        const double rounded = eng::RtMath::Round(static_cast<double>(*m), 2);
        totalHealth = HealthFrom(std::trunc(rounded * totalHealth));
      }
    } else {
      eng::Debug::LogWarning("partsDestroyer.multiplier: the list is empty, the base health stays", this);
    }
    if (isBoss) {
      wrapBossCounter();
      // Applied after the multiplier, so the percentage is taken off the scaled health.
      totalHealth = ReducedBossHealth(totalHealth, EndPhaseSettings::BossHpReduction());
    }
    const float factor = EndPhaseSettings::PersistentBuildingMult();
    // Only buildings take this factor; a mini-boss slot counts as a building while mini bosses are
    // off.
    if (factor != 1.f && EndPhaseSettings::PersistentLevel() && !isBoss && !MiniBossesOn()) {
      // NaN differs from 1 and so gets this far; without the test HealthFrom would turn the health
      // into 0.
      if (std::isnan(factor))
        eng::Debug::LogWarning("persistent_level_end_building_mult_eb is not a number; the health stays", this);
      else
        totalHealth = HealthFrom(std::trunc(static_cast<double>(factor) * totalHealth));
    }
  }
  // Both start at full health; landings then lower UIHealth, while startHealth keeps the full
  // value.
  startHealth = UIHealth = static_cast<float>(totalHealth);
  eng::Debug::Log(eng::text::Format("[BuildingHealthSet] {0} {1}", i + 1, totalHealth));
  if (healthText) healthText->text = std::to_string(totalHealth) + "/" + std::to_string(totalHealth);
  if (isBoss && bossParent) {
    // Uses the counter after the wrap, so the child index matches one of the models.
    if (eng::Transform* model = bossParent->GetChild(BossKind())) {
      model->gameObject()->SetActive(true);
      // The break-up bodies are replaced by those of the boss model just shown, so other models'
      // bodies are not used.
      rbs.clear();
      for (eng::Rigidbody* body : model->gameObject()->GetComponentsInChildren<eng::Rigidbody>(true))
        rbs.emplace_back(body);
    }
  }
  // The row's target stays hidden and cannot be touched until it is activated again.
  gameObject()->SetActive(false);
}

void partsDestroyer::ApplyColliderZOffset(float offset) {
  eng::BoxCollider* box = boxColls.get();
  if (!box) return;
  // The original centre is kept from the first call, so offsets do not add up: 1 followed by 2
  // leaves the centre 2 further, not 3.
  if (!_colliderCenterCached) {
    _defaultColliderCenter = box->center;
    _colliderCenterCached = true;
  }
  box->center = eng::Vec3(_defaultColliderCenter.x, _defaultColliderCenter.y, _defaultColliderCenter.z + offset);
}

void partsDestroyer::MoveUp() {
  // Local height 0 is the resting place, reached with a slight overshoot; the link ties the tween
  // to this object.
  eng::tw::LocalMoveY(transform(), 0, 0.6f).SetEase(eng::tw::Ease::OutBack).SetLink(gameObject());
}

void partsDestroyer::OnTriggerEnter(eng::Collider* other) {
  if (isDone || !other || !other->gameObject()->CompareTag("Player")) return;
  // Set before the call, so further contacts cannot start the shooting twice. The contact is used
  // up even without an end zone.
  isDone = true;
  if (endPart* end = eP.get()) end->StartShoot();
}
