// The bomb stack's count of bombs, its level and power, the fire gates it
// forwards to the gun, its evolution stage and bomb meshes, and the equipped
// bomb's abilities.
#include <algorithm>

#include "combat/gun/planegunmanager.h"
#include "engine/core/Debug.h"
#include "engine/core/text/Text.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/tween/Tweens.h"
#include "foundation/CheckedIndex.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "run/hud/EvolutionBar.h"
#include "run/hud/IngameUI.h"
#include "run/level/GateArithmetic.h"
#include "run/level/ringmanager.h"
#include "run/plane/planeCntrlr.h"
#include "run/stack/meshRocket.h"
#include "run/stack/newrocketContrlr.h"
#include "run/stack/rocketmanager.h"

// ---- count ----------------------------------------------------------------

void newrocketContrlr::AddRocket(float Count, eng::Vec3 Pos, bool isMenu, bool isStart) {
  // Without pC the capacity is 0, so bombs are then added only while they are dropping or in the
  // attack level.
  const int capacity = pC ? pC->maxCapacity : 0;
  const int units = eng::RtMath::SaturatingToInt(Count);
  for (int k = 0; k < units; ++k) {
    // Tested again for each unit, since every bomb added uses up room. With capacity 10, 8 bombs
    // active and a count of 5, two are added and the other three units do nothing.
    if (!(StartDropRocket || ActiveCount() < capacity || isAttackLevel)) continue;
    meshRocket* bomb = nullptr;
    // Pooled bombs are reused from the front before a new one is made. Entries whose bomb is gone
    // give null and are dropped until a live one turns up.
    while (!totalRockets.empty() && !bomb) {
      bomb = totalRockets.front().get();
      totalRockets.erase(totalRockets.begin());
    }
    if (!bomb && rocketPrefab && rocketObj) bomb = eng::Object::Instantiate(rocketPrefab.get(), rocketObj.get());
    // With an empty pool and no prefab or parent, later units would fail too. Stopping here keeps
    // spawnCount equal to the bombs really added.
    if (!bomb) break;
    activeRocketList.emplace_back(bomb);
    // RemoveRocket switches the trail off when it pools a bomb, so the stack's current state has
    // to be applied again.
    bomb->SetBombOnFireTrail(_bombOnFireTrailApplied);
    if (rocketM) bomb->SetRocketMesh(rocketM->SetRocketMesh(selectedRocketNo, GetBombMeshVariantIndex()));
    eng::Transform* t = bomb->transform();
    // A reused bomb still has its old scale. Starting from zero lets pooled and new bombs pop in
    // alike.
    t->set_localScale(eng::Vec3::zero);
    eng::tw::Scale(t, eng::Vec3::one, 0.5f).SetEase(eng::tw::Ease::OutBack).SetLink(bomb->gameObject());
    bomb->gameObject()->SetActive(true);
    if (StartDropRocket && bomb->rocketAnim) bomb->rocketAnim->set_enabled(true);
    ++spawnCount;
    if (!isMenu && !isStart) ++currentRocketCountNo;
  }
  AdjustBombPos(isMenu, isStart);
  if (!isStart) PlayCollectParticle(3, Pos, nullptr);
  // Has to follow the loop, because the power is computed from spawnCount.
  SetPower();
  SetSizeRocket();
  if (isStart) {
    if (RocketNoText) RocketNoText->text = eng::text::Int(spawnCount);
  } else {
    DisplayRocketCountText(spawnCount, 0);
  }
}

void newrocketContrlr::RemoveRocket(float Count, eng::Vec3 Pos) {
  // In the attack level one bomb is kept back: removing 5 from a stack of 3 leaves 1 there and 0
  // elsewhere.
  const int floor = rM && rM->isAttackLevel ? 1 : 0;
  const int units = eng::RtMath::SaturatingToInt(Count);
  for (int k = 0; k < units; ++k) {
    if (ActiveCount() != floor && !activeRocketList.empty()) {
      // The newest bomb goes first. The reference is copied before pop_back, since the list entry
      // is gone afterwards and the pool still needs it.
      eng::Ref<meshRocket> last = activeRocketList.back();
      activeRocketList.pop_back();
      if (meshRocket* bomb = last.get()) {
        bomb->SetBombOnFireTrail(false);
        if (rocketObj) bomb->transform()->SetParent(rocketObj.get(), true);
        totalRockets.push_back(last);
        bomb->gameObject()->SetActive(false);
      }
      // Counted down even if the entry's bomb was already gone, because the entry itself has left
      // the list.
      --spawnCount;
      --currentRocketCountNo;
    }
    if (ActiveCount() == 0) NoRocketDead(StartDropRocket);
  }
  AdjustBombPos(false, false);
  PlayCollectParticle(1, Pos, nullptr);
  SetPower();
  SetSizeRocket();
  DisplayRocketCountText(spawnCount, 1);
}

void newrocketContrlr::UpdateRocketCount() {
  // Only isStart silences the collect particle and the count text, so both still run here,
  // although the menu flag is set.
  AddRocket(1, rocketObj ? rocketObj->position() : transform()->position(), true, false);
}

void newrocketContrlr::MaxCapacity(eng::Vec3 Pos) { (void)Pos; }

void newrocketContrlr::SetMaxCapacity(bool Istrue) {
  // The flag and its sign change together. The flag does not block adding bombs, as AddRocket
  // compares with the capacity itself, but ReduceLevels reads it to know when to clear the sign.
  reachedMaxCapacity = Istrue;
  if (maxCapacityObj) maxCapacityObj->SetActive(Istrue);
}

// ---- level and power -------------------------------------------------------

void newrocketContrlr::SetPower() {
  ABmanager* ab = ABmanager::Instance.get();
  // The power is worked out afresh from level, bomb count and start power. Anything
  // ApplyDamageStat put into it earlier is therefore lost until that method runs again.
  const int power = GateArithmetic::StackPower(currentLevel, spawnCount, rocketStartPower, ab && ab->ProgSet());
  powerLevel = currentPowerNo = power;
  currentLevelNo = currentLevel;
  // Replaces the running count kept by AddRocket and RemoveRocket, so both counters agree after
  // each call.
  currentRocketCountNo = spawnCount;
  if (IngameUI* ui = UI.get()) ui->SetSliderValue();
}

namespace {
// The damage stat while the global upgrade stats are on.
UpgradeStatsManager* DamageStats() {
  // Null covers both a missing manager and a feature that is off, so callers need just one test.
  UpgradeStatsManager* stats = UpgradeStatsManager::Instance.get();
  return stats && UpgradeStatsManager::IsFeatureEnabled() ? stats : nullptr;
}
bool AdditiveDamage(const UpgradeStatsManager* stats) {
  // A missing config counts as the multiplying formula.
  const UpgradeStatsConfig* config = stats->Config();
  return config && config->damageFormula == UpgradeStatsConfig::DamageFormulaMode::V2_Additive;
}
}  // namespace

// Uses the same formula as ApplyDamageStat but stores nothing. A base of 40 becomes 60 with a
// multiplying value of 1.5, or 55 with an additive value of 15.
int newrocketContrlr::GetDisplayPower(int basePower) const {
  UpgradeStatsManager* stats = DamageStats();
  if (!stats) return basePower;
  const float v = stats->GetDamageValue();
  if (AdditiveDamage(stats)) return GateArithmetic::SaturatingAdd(basePower, eng::RtMath::SaturatingToInt(v));
  return eng::RtMath::SaturatingToInt(v * static_cast<float>(basePower));
}

// Changes the stored power in place, so it belongs after SetPower and once per recalculation. Run
// twice with a multiplier of 1.5, it would turn 40 into 60 and then 90.
void newrocketContrlr::ApplyDamageStat() {
  UpgradeStatsManager* stats = DamageStats();
  if (!stats) return;
  const float v = stats->GetDamageValue();
  if (AdditiveDamage(stats)) {
    currentPowerNo = GateArithmetic::SaturatingAdd(currentPowerNo, eng::RtMath::SaturatingToInt(v));
    powerLevel = GateArithmetic::SaturatingAdd(powerLevel, eng::RtMath::SaturatingToInt(v));
  } else {
    currentPowerNo = eng::RtMath::SaturatingToInt(v * static_cast<float>(currentPowerNo));
    powerLevel = eng::RtMath::SaturatingToInt(v * static_cast<float>(powerLevel));
  }
}

void newrocketContrlr::CalculateValues() { SetPower(); }

void newrocketContrlr::AddInGameLevel(int Val, eng::Vec3 Pos) {
  // Val may be negative. The sums saturate instead of wrapping, and the clamps below stop both
  // levels at 0. Both must be up to date before SetPhaseVal, which picks the stage from one and
  // passes the other to the bar.
  currentLevel = GateArithmetic::SaturatingAdd(currentLevel, Val);
  currentLevelNo = GateArithmetic::SaturatingAdd(currentLevelNo, Val);
  if (currentLevel < 0) currentLevel = 0;
  if (currentLevelNo < 0) currentLevelNo = 0;
  // Only the upper threshold is tested here; ReduceLevels watches the lower one. Between
  // thresholds just the bar moves.
  if (currentLevel >= NextPharseVal)
    SetPhaseVal(false, false);
  else if (EvolutionBar* bar = rocketM ? rocketM->evolveBar.get() : nullptr)
    bar->UpdateEvolution(currentLevel);
  SetPower();
  if (Val != 0) {
    PlayCollectParticle(0, Pos, nullptr);
    DisplayLevelText(0);
    eng::Debug::Log("AddingLevelsInGame");
  }
}

void newrocketContrlr::ReduceLevels(int Val, eng::Vec3 Pos) {
  currentLevel = std::max(0, GateArithmetic::SaturatingSub(currentLevel, Val));
  currentLevelNo = std::max(0, GateArithmetic::SaturatingSub(currentLevelNo, Val));
  // Landing exactly on the lower threshold runs the phase update too. Level 0 takes the other
  // branch and only moves the bar.
  if (currentLevel != 0 && PrevPharseVal >= currentLevel)
    SetPhaseVal(false, true);
  else if (EvolutionBar* bar = rocketM ? rocketM->evolveBar.get() : nullptr)
    bar->UpdateEvolution(currentLevel);
  PlayCollectParticle(1, Pos, nullptr);
  DisplayLevelText(1);
  SetPower();
  // The sign is cleared only when it is on and the stack has room again.
  if (reachedMaxCapacity && pC && ActiveCount() < pC->maxCapacity) SetMaxCapacity(false);
}

void newrocketContrlr::SetStartRockeLevel(int startVal) {
  // Set before SetPower, which reads the level and copies it to currentLevelNo.
  currentLevel = startVal;
  SetPower();
  ShowNumber(currentLevel);
  UpdateSlider(currentLevel);
}

// ---- fire forwarding --------------------------------------------------------

void newrocketContrlr::AddFireRate(int val, eng::Vec3 Pos) {
  // The gun owns the fire values. The particle plays even without a gun, with kind 0 for gains and
  // kind 1 for losses in these four methods.
  if (planeGunM) planeGunM->AddFireRate(val);
  PlayCollectParticle(0, Pos, nullptr);
}
void newrocketContrlr::AddFirePower(int val, eng::Vec3 Pos) {
  if (planeGunM) planeGunM->AddFirePower(val);
  PlayCollectParticle(0, Pos, nullptr);
}
void newrocketContrlr::ReduceFireRate(int val, eng::Vec3 Pos) {
  if (planeGunM) planeGunM->ReduceFireRate(val);
  PlayCollectParticle(1, Pos, nullptr);
}
void newrocketContrlr::ReduceFirePower(int val, eng::Vec3 Pos) {
  if (planeGunM) planeGunM->ReduceFirePower(val);
  PlayCollectParticle(1, Pos, nullptr);
}
int newrocketContrlr::GetFireRateLevel() const { return planeGunM ? planeGunM->fireRateLevel : 0; }
int newrocketContrlr::GetFireRangeLevel() const { return planeGunM ? planeGunM->fireRangeLevel : 0; }

// ---- evolution and meshes ---------------------------------------------------

void newrocketContrlr::SetROcketVariants() {
  // The thresholds must be in place before SetPhaseVal reads them. They grow from the current
  // level: level 10 gives 18 and 36, so the stack begins at stage 0.
  if (rocketM) rocketM->SetPharseVal(currentLevel);
  SetPhaseVal(true, false);
}

void newrocketContrlr::SetPhaseVal(bool isStart, bool isReduce) {
  const int start = rocketM ? rocketM->startPharse : 0;
  const int first = rocketM ? rocketM->Pharse1Val : 0;
  const int second = rocketM ? rocketM->Pharse2Val : 0;
  const int L = currentLevel;
  int stage = 0;
  // The stage follows from currentLevel alone, so one large gain can skip a stage and a loss can
  // step back. With thresholds 18 and 36, level 17 is stage 0, 18 is stage 1 and 36 is stage 2.
  // The higher threshold is tested first, because such a level passes the lower one as well.
  if (L >= second) {
    stage = 2;
    PrevPharseVal = second;
    // No further stage exists, so this high bound keeps ordinary gains in AddInGameLevel from
    // running the phase update again.
    NextPharseVal = 100000;
  } else if (L >= first) {
    stage = 1;
    PrevPharseVal = first;
    NextPharseVal = second;
  } else {
    PrevPharseVal = start;
    NextPharseVal = first;
  }
  // Stored before the coroutine starts, since GetBombMeshVariantIndex reads it when the meshes are
  // chosen.
  currentRocketVariation = stage;
  if (EvolutionBar* bar = rocketM ? rocketM->evolveBar.get() : nullptr) {
    bar->SetEvolution(PrevPharseVal, NextPharseVal, currentLevelNo, isStart, isReduce);
    bar->SetRocketIcons(selectedRocketNo, stage, stage + 1, isStart, false);
  }
  if (rM) rM->SetRingIcon();
  // An inactive object cannot run a coroutine, so it gets neither the mesh change nor the effects.
  if (gameObject()->activeInHierarchy()) StartCoroutine(DelayUpgrade(isStart, isReduce));
}

eng::Routine newrocketContrlr::DelayUpgrade(bool isStart, bool isReduce) {
  // At the start the meshes are set at once and without a bounce; later changes wait briefly and
  // then play the effects.
  if (isStart) {
    UpdateIngameMesh(true);
    co_return;
  }
  co_await eng::Wait{0.35f};
  // While the damage stat is on, the mesh follows its level and not the stage, so there is nothing
  // to swap. The effects still play.
  if (!DamageStats()) UpdateIngameMesh(false);
  IngameUpgradeEffects(isReduce, nullptr);
}

int newrocketContrlr::GetBombMeshVariantIndex() const {
  // Whole-number division gives six levels to each variant: levels 0 to 5 use 0, levels 6 to 11
  // use 1.
  if (UpgradeStatsManager* stats = DamageStats()) return stats->GetLevel(UpgradeStatType::Damage) / 6;
  return currentRocketVariation;
}

void newrocketContrlr::UpdateIngameMesh(bool isStart) {
  if (!rocketM) return;
  // Looked up once, as all active bombs share one type and variant.
  eng::Mesh* mesh = rocketM->SetRocketMesh(selectedRocketNo, GetBombMeshVariantIndex());
  for (const auto& r : activeRocketList) {
    meshRocket* bomb = r.get();
    if (!bomb) continue;
    bomb->SetRocketMesh(mesh);
    if (!isStart) eng::tw::PunchScale(bomb->transform(), eng::Vec3::one, 0.5f, 3, 0.35f).SetLink(bomb->gameObject());
  }
}

void newrocketContrlr::RefreshBombVisualsFromUpgradeTier(bool playBounceAnimation) {
  // With the damage stat off the mesh depends on the stage, which UpdateIngameMesh handles.
  if (!DamageStats() || !rocketM) return;
  eng::Mesh* mesh = rocketM->SetRocketMesh(selectedRocketNo, GetBombMeshVariantIndex());
  for (const auto& r : activeRocketList) {
    meshRocket* bomb = r.get();
    if (!bomb) continue;
    bomb->SetRocketMesh(mesh);
    if (playBounceAnimation)
      eng::tw::PunchScale(bomb->transform(), _tierUpgradePunchScale, _tierUpgradePunchDuration,
                          _tierUpgradePunchVibrato, _tierUpgradePunchElasticity)
          .SetLink(bomb->gameObject());
  }
  // Haptics and effects play once for the whole stack, not once per bomb.
  if (!playBounceAnimation) return;
  PlayTierUpgradeHaptics();
  PlayTierUpgradeEffects(nullptr);
}

void newrocketContrlr::ChangeRocket(int rocketNo) {
  // Kept even without rocketM, so later mesh lookups use the new choice. Pooled bombs are not
  // touched here; AddRocket gives them the right mesh when they return.
  selectedRocketNo = rocketNo;
  if (!rocketM) return;
  rocketM->currentRocketNo = rocketNo;
  eng::Mesh* mesh = rocketM->SetRocketMesh(selectedRocketNo, GetBombMeshVariantIndex());
  for (const auto& r : activeRocketList)
    if (r) r->SetRocketMesh(mesh);
}

void newrocketContrlr::RefreshGreenBombPresentation() {
  if (!rocketM) return;
  // Choosing the same number again is not idle: the mesh lookup first updates the order of the
  // bomb types, so that number may now give another mesh.
  ChangeRocket(selectedRocketNo);
  if (rM) rM->SetRingIcon();
}

// ---- abilities and plane ----------------------------------------------------

void newrocketContrlr::GetAbilities(float rocketPower, float startCount, float accuracy, float criticalHit) {
  const int extraPower = pC ? pC->extraBombPower : 0;
  const int extraBombs = pC ? pC->extraBombs : 0;
  rocketCriticalHit = criticalHit;
  rocketStartCount = startCount + static_cast<float>(extraBombs);
  rocketAccuracy = accuracy * 100;
  rocketStartPower = extraPower + eng::RtMath::SaturatingToInt(rocketPower);
  const int capacity = pC ? pC->maxCapacity : 0;
  // A start count of 3 with 2 extra bombs and capacity 4 gives a target of 4. The uncapped 5 is
  // compared with the capacity below and switches the sign on.
  const int target = std::min(eng::RtMath::SaturatingToInt(rocketStartCount), capacity);
  const eng::Vec3 at = transform()->position();
  // Missing bombs come in one call with the start flag, which leaves out the collect particle.
  // Surplus bombs are removed one at a time until the target is met.
  if (ActiveCount() < target) AddRocket(static_cast<float>(target - ActiveCount()), at, false, true);
  while (ActiveCount() > target && ActiveCount() > 0) RemoveRocket(1, at);
  SetMaxCapacity(rocketStartCount > static_cast<float>(capacity));
  // Has to come before SetROcketVariants, which derives the thresholds from the level set here.
  SetStartRockeLevel(rocketStartPower);
  SetRocketPos(true);
  SetROcketVariants();
}

void newrocketContrlr::SetRocketPos(bool UpdatePos) {
  if (isAttackLevel) return;
  // The selected plane comes from the shop; without a shop's choice it is 0.
  planeNo = 0;
  // A null entry leaves the mount where it is, and the same holds for the left side.
  if (eng::Transform* r = CheckedIndex::Get(rightRocketPosList, planeNo, "rightRocketPosList", this);
      r && rightRocketPos)
    rightRocketPos->set_localPosition(r->localPosition());
  if (eng::Transform* l = CheckedIndex::Get(leftRocketPosList, planeNo, "leftRocketPosList", this); l && leftRocketPos)
    leftRocketPos->set_localPosition(l->localPosition());
  if (UpdatePos) AdjustBombPos(true, false);
}

void newrocketContrlr::AssignZpos() {
  if (isAttackLevel) return;
  // Without an entry for this plane, currentMaxZ keeps its last value.
  if (const float* z = CheckedIndex::At(RocketMaxZ, planeNo, "RocketMaxZ", this)) currentMaxZ = *z;
}
