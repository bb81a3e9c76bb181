/*
 * Picks the level to play, lays its course out as rows of gates and moves the saved progress on.
 * Awake settles the level list, the level and the skill tracker; Start builds the rows from l and
 * so relies on Awake having run. Rows outside the first window are created inactive, and
 * EnableNextRing reveals them as rows are passed. The looping cursors move in memory while a level
 * is chosen and reach the preferences only in SaveParts, so choosing a level does not by itself
 * advance the stored progress.
 */
#include "run/level/ringmanager.h"

#include <algorithm>
#include <climits>

#include "combat/gun/planegunmanager.h"
#include "combat/skill/SkillLayerRuntimeTracker.h"
#include "engine/camera/Renderer.h"
#include "engine/core/Debug.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/json/Json.h"
#include "engine/tween/Tweens.h"
#include "foundation/CheckedIndex.h"
#include "foundation/ProgressionPrefKeys.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "run/gamemanager.h"
#include "run/hud/EvolutionBar.h"
#include "run/hud/IngameUI.h"
#include "run/level/rings.h"
#include "run/level/ringsParent.h"
#include "run/obstacles/ObsManager.h"
#include "run/obstacles/rocketObs.h"
#include "run/plane/PlaneFuelManager.h"
#include "run/stack/newrocketContrlr.h"
#include "run/stack/rocketmanager.h"

ENG_COMPONENT(ringmanager, eng::Behaviour)
ENG_FIELDS(ringmanager, RemoteConfigLevels, levels, newLevels, RVLevels, upgradeStatsLevels, upgradeStatsBombDropLevels,
           attacklevels, InnerRings, rocketPrefab, ringPrefab, TopDownringPrefab, RingContainer, EndPart, EndPartLand,
           BgParent, fogMesh, fogMats, fogYPos, levelDisplayer, GameDisplayPos, obsM, rC, gM, UI, isAttackLevel,
           startSpawnRings, upgradeStatsExtraRings, upgradeStatsEndPartZOffset, rocketLevelNoPref, attackLevelPref,
           _skillTracker)
ENG_METHODS(ringmanager, SetPowers, SpawnFirstRocket, StartRocketDrop, EnableNextRing, SetRingIcon, SaveParts)

namespace {
// False while there is no ABmanager, so such a scene plays the ordinary lists.
bool UpgradeStatsOn() {
  ABmanager* ab = ABmanager::Instance.get();
  return ab && ab->upgrade_stats_eb();
}
}  // namespace

std::string ringmanager::LevelIndexKey() {
  // Each mode has its own counter, so switching the feature leaves the other mode's progress
  // alone. ChooseLevel reads and SaveParts writes through this one key.
  return std::string(UpgradeStatsOn() ? RunPrefKeys::UpgradeStatsLevelNo : RunPrefKeys::RocketLevelNo);
}

void ringmanager::SavePrefs(const std::string& key, int value) { eng::Prefs::SetInt(key, value); }

// The copy is made by writing the rows to JSON and reading them back, so only what the records
// serialise comes across. Empty input and a failed read both give an empty list; callers cannot
// tell them apart.
std::vector<ringsaction> ringmanager::DeepCopy(const std::vector<ringsaction>& rows) {
  RingsActionCloneWrapper source{rows};
  RingsActionCloneWrapper copy;
  if (rows.empty() || !eng::json::FromJson(eng::json::ToJson(source), copy)) return {};
  return copy.rings;
}

// ---- choice of the level ----------------------------------------------------

void ringmanager::Awake() {
  // The order matters: the list must be settled before ChooseLevel picks from it, and both the
  // tracker and the level must be known before the level is handed over.
  PrepareSkillTracker();
  ChooseLevelList();
  ChooseLevel();
  if (SkillLayerRuntimeTracker* tracker = _skillTracker.get()) tracker->SetLevelContext(l.get());
  // For a split level the flight level is the context, since l is then usually a composed record.
  // In the other cases _flightLevelSource is empty and l serves.
  levelmanager* context = _flightLevelSource ? _flightLevelSource.get() : l.get();
  UpgradeStatsManager::SetHasPlanePhaseInCurrentLevel(!isAttackLevel && context && !context->StartRocket);
  // The scene's manager may be created after this loader; it takes the
  // level's override all the same.
  if (UpgradeStatsManager* stats = UpgradeStatsManager::Resolve(); stats && UpgradeStatsManager::IsFeatureEnabled())
    stats->SetLevelOverride(context ? context->upgradeStatsOverride.get() : nullptr);
}

SkillLayerRuntimeTracker* ringmanager::SkillTracker() const { return _skillTracker.get(); }

void ringmanager::PrepareSkillTracker() {
  const gamemanager* gm = gM ? gM.get() : gamemanager::Instance.get();
  // Without a gamemanager the tracker counts as used, unless this is an attack level.
  const bool used = !isAttackLevel && (!gm || (gm->isRocketGame && !gm->isAttackGame && !gm->isBaseLevel));
  SkillLayerRuntimeTracker* tracker = _skillTracker.get();
  // The assigned tracker comes first, then one on this object, then one elsewhere in the scene. A
  // new one is added further down only when all three fail, so a second tracker is not made beside
  // an existing one.
  if (!tracker) tracker = GetComponent<SkillLayerRuntimeTracker>();
  if (!tracker) tracker = eng::Object::FindObjectOfType<SkillLayerRuntimeTracker>(true);
  if (!used) {
    // A tracker that was merely found is switched off as well; clearing the field makes the null
    // tests in Awake and Start pass it by.
    if (tracker) tracker->set_enabled(false);
    _skillTracker = nullptr;
    return;
  }
  if (!tracker) tracker = gameObject()->AddComponent<SkillLayerRuntimeTracker>();
  if (tracker) tracker->set_enabled(true);
  _skillTracker = tracker;
}

void ringmanager::ChooseLevelList() {
  // Kept before a remote choice can replace levels, because the bomb-drop fallback cuts its rows
  // from this list.
  _legacyLevels = levels;
  if (UpgradeStatsOn()) return;
  ABmanager* ab = ABmanager::Instance.get();
  if (!ab) return;
  // A non-zero set outranks the two switches even when no sequence carries its number; levels then
  // stays as it is. If a number is repeated, the first sequence wins.
  if (const int set = ab->LevelSet(); set != 0) {
    for (const LevelSequence& seq : RemoteConfigLevels)
      if (seq.levelsetnum == set) {
        levels = seq.levels;
        return;
      }
  } else if (ab->ShowRVGateLevel()) {
    levels = RVLevels;
  } else if (ab->ProgSet()) {
    levels = newLevels;
  }
}

// Returns the index at the cursor and moves the cursor on, back to loopStart after the last entry.
// With 20 levels and the start at 16, cursor 19 returns 19 and becomes 16, while cursor 25 is out
// of range, returns 16 and becomes 17. With 10 levels the start is held at 9, so once there the
// last level repeats. An empty list returns 0 and leaves the cursor alone.
int ringmanager::LoopedIndex(int length, int& cursor) const {
  if (length <= 0) return 0;
  const int last = length - 1;
  int loopStart;
  ABmanager* ab = ABmanager::Instance.get();
  // The remote loop start counts only together with a remote set, and 0 means the default start.
  // Clamping keeps a start past the end inside the list.
  if (!isAttackLevel && ab && ab->LevelSet() != 0 && ab->LevelLoopStart() != 0)
    loopStart = std::clamp(ab->LevelLoopStart(), 0, last);
  else if (isAttackLevel)
    loopStart = 0;
  else
    loopStart = std::min(16, last);
  int r = cursor;
  if (r < 0 || r > last) r = loopStart;
  cursor = r < last ? r + 1 : loopStart;
  return r;
}

void ringmanager::ChooseLevel() {
  const bool statsOn = UpgradeStatsOn();
  // The component's own rocketLevelNoPref is the fallback while nothing is stored under the key.
  levelIndex_ = eng::Prefs::GetInt(LevelIndexKey(), rocketLevelNoPref);
  if (levelIndex_ < 0) {
    eng::Debug::LogWarning(
        "[ringmanager] stored level index " + std::to_string(levelIndex_) + " is negative; level 0 is played", this);
    levelIndex_ = 0;
  }
  upgradeStatsBombDropLevelNoPref = eng::Prefs::GetInt("upgradeStatsBombDropLevelNoPref", 1);
  randomNoPref = eng::Prefs::GetInt(RunPrefKeys::RandomLevelNo, 16);
  attackLevelPref = eng::Prefs::GetInt("attackLevelPref", attackLevelPref);
  attackrandomNoPref = eng::Prefs::GetInt("attackrandomNoPref", 0);
  if (statsOn && levelIndex_ <= 0) eng::Prefs::SetInt(ProgressionPrefKeys::UpgradeStatsCardsIntroduced, 0);

  if (isAttackLevel) {
    const int n = static_cast<int>(attacklevels.size());
    // The list is played once in order before the cursor takes over: with 5 levels, 4 is used
    // directly and 5 goes through attackrandomNoPref.
    const int i = attackLevelPref >= 0 && attackLevelPref < n ? attackLevelPref : LoopedIndex(n, attackrandomNoPref);
    l = CheckedIndex::Get(attacklevels, i, "attacklevels", this);
    return;
  }
  if (SplitLevelApplies()) {
    split_ = true;
    _flightLevelSource = ChooseFlightLevel();
    // The bomb-drop level is resolved only when there is a flight level to join it to.
    _bombDropLevelSource = _flightLevelSource ? ResolveUpgradeStatsBombDropLevel() : nullptr;
    l = ComposeUpgradeStatsLevel(_flightLevelSource.get(), _bombDropLevelSource.get());
    if (!l)
      eng::Debug::LogWarning("[ringmanager] the upgrade-stats flight level is missing; no course is laid out", this);
  } else if (levels.empty()) {
    eng::Debug::LogWarning("[ringmanager] the level list is empty; no course is laid out", this);
    l = nullptr;
  } else {
    const int n = static_cast<int>(levels.size());
    // LoopedIndex moves randomNoPref, so it is called only once the list has been played through.
    // Despite the cursor's name the order is sequential, not random.
    const int i = levelIndex_ < n ? levelIndex_ : std::clamp(LoopedIndex(n, randomNoPref), 0, n - 1);
    l = CheckedIndex::Get(levels, i, "levels", this);
  }
  eng::Debug::Log(std::string("Level Set Last Level Name") + (l ? l->name() : std::string("null")));
}

// ---- split upgrade-stats levels ---------------------------------------------

bool ringmanager::HasAnyBombDropSource() const { return !upgradeStatsBombDropLevels.empty() || !_legacyLevels.empty(); }

bool ringmanager::SplitLevelApplies() const {
  // Index 0 is left out, so the first level of the upgrade-stats mode comes from levels and split
  // levels begin at index 1.
  return UpgradeStatsOn() && !isAttackLevel && levelIndex_ > 0 && !upgradeStatsLevels.empty() && HasAnyBombDropSource();
}

levelmanager* ringmanager::ChooseFlightLevel() {
  const int n = static_cast<int>(upgradeStatsLevels.size());
  // Shifted by one because split levels begin at index 1: that index plays entry 0 of
  // upgradeStatsLevels.
  const int i = std::max(levelIndex_ - 1, 0);
  const int pick = i < n ? i : std::clamp(LoopedIndex(n, randomNoPref), 0, n - 1);
  return CheckedIndex::Get(upgradeStatsLevels, pick, "upgradeStatsLevels", this);
}

UpgradeStatsBombDropLevelConfig* ringmanager::ResolveUpgradeStatsBombDropLevel() {
  // The counter runs round the list: with 3 entries the values 1, 2 and 3 pick entries 1, 2 and 0.
  // A negative stored value counts as 0, which keeps the remainder from going negative.
  const int b = std::max(upgradeStatsBombDropLevelNoPref, 0);
  if (!upgradeStatsBombDropLevels.empty()) {
    const int n = static_cast<int>(upgradeStatsBombDropLevels.size());
    return CheckedIndex::Get(upgradeStatsBombDropLevels, b % n, "upgradeStatsBombDropLevels", this);
  }
  if (_legacyLevels.empty()) return nullptr;
  const int n = static_cast<int>(_legacyLevels.size());
  const levelmanager* source = CheckedIndex::Get(_legacyLevels, b % n, "levels", this);
  if (!source) return nullptr;
  const int rowCount = static_cast<int>(source->rings.size());
  // Row BombDropNo - 1 is the last flight row, so the drop rows start at BombDropNo: 10 rows with
  // BombDropNo 7 give rows 7 to 9. A number past the end gives none, and 0 or less gives them all.
  const int from = std::clamp(source->BombDropNo, 0, rowCount);
  auto record = std::make_unique<UpgradeStatsBombDropLevelConfig>();
  record->set_name(source->name() + "_BombDropRuntime");
  record->rings = DeepCopy(std::vector<ringsaction>(source->rings.begin() + from, source->rings.end()));
  // The pointer is taken before the move, which empties record. runtimeRecords_ owns the object
  // from then on, so the pointer is good for as long as that entry stays.
  UpgradeStatsBombDropLevelConfig* made = record.get();
  runtimeRecords_.push_back(std::move(record));
  return made;
}

// Puts the bomb-drop rows behind the flight level's own flight rows in a new record, so neither
// source changes. Without a flight level there is no level; without a bomb-drop level the flight
// level itself is returned, complete with its own drop rows.
levelmanager* ringmanager::ComposeUpgradeStatsLevel(levelmanager* flight, UpgradeStatsBombDropLevelConfig* bombDrop) {
  if (!flight) return nullptr;
  if (!bombDrop) return flight;
  const int flightRows = std::clamp(flight->BombDropNo, 0, static_cast<int>(flight->rings.size()));
  auto level = std::make_unique<levelmanager>();
  level->set_name(flight->name() + "_Flight__" + bombDrop->name() + "_BombDrop");
  level->rings = DeepCopy(std::vector<ringsaction>(flight->rings.begin(), flight->rings.begin() + flightRows));
  const std::vector<ringsaction> dropRows = DeepCopy(bombDrop->rings);
  level->rings.insert(level->rings.end(), dropRows.begin(), dropRows.end());
  // The clamped count marks the seam: 7 flight rows followed by 3 drop rows give BombDropNo 7, and
  // row 7 is the first of the drop.
  level->BombDropNo = flightRows;
  level->minPower = flight->minPower;
  level->maxPower = flight->maxPower;
  level->bgNo = flight->bgNo;
  level->StartRocket = flight->StartRocket;
  level->startDistance = flight->startDistance;
  level->upgradeStatsOverride = flight->upgradeStatsOverride;
  levelmanager* made = level.get();
  runtimeRecords_.push_back(std::move(level));
  _activeLevel = made;
  return made;
}

// ---- layout -----------------------------------------------------------------

void ringmanager::Start() {
  if (gM && l) gM->SetSky(l->bgNo);
  LayOut();
  // The icons are set on the rows that LayOut has just made, so this cannot come before it.
  if (!isAttackLevel) SetRingIcon();
  // The stored number counts from 0, while levelNo, which goes to the analytics, counts from 1.
  levelNo = eng::RtMath::SaturatingAdd(UI ? UI->levelNoPref : eng::Prefs::GetInt(RunPrefKeys::LevelNo, 0), 1);
  if (SkillLayerRuntimeTracker* tracker = _skillTracker.get()) tracker->BindRuntime(rC.get(), this);
}

void ringmanager::LayOut() {
  levelmanager* level = l.get();
  if (!level) return;
  const int rowCount = static_cast<int>(level->rings.size());
  // The list gets its full size first, so rings[i] belongs to row i even if a row cannot be made.
  // Such a slot stays empty and later loops skip it.
  rings.assign(static_cast<std::size_t>(rowCount), {});
  newrocketContrlr* stack = rC.get();
  if (level->StartRocket) {
    if (stack) {
      stack->isForward = false;
      stack->StartMidPlaneUp();
    }
    // A level that starts in the drop phase has its course at this fixed world position;
    // startDistance applies only to the flight course below.
    transform()->set_position(eng::Vec3(0, -80, -1.2f));
    if (stack) {
      stack->FlipRocket();
      stack->ChangeCollectParticleUp();
      if (planegunmanager* gun = stack->planeGunM.get(); gun && gun->gunObj) gun->gunObj->SetActive(false);
    }
  } else if (isAttackLevel) {
    if (stack) stack->ChangeCollectParticleUp();
  } else {
    transform()->set_localPosition(eng::Vec3(0, 0, static_cast<float>(level->startDistance)));
  }
  const bool attackGame = gM && gM->isAttackGame;
  for (int i = 0; i < rowCount; ++i) {
    const ringsaction& row = level->rings[static_cast<std::size_t>(i)];
    ringsParent* tpl = (level->StartRocket || row.upRing) ? TopDownringPrefab.get() : ringPrefab.get();
    if (!tpl || !RingContainer) {
      eng::Debug::LogWarning("[ringmanager] a row template or the row container is missing", this);
      return;
    }
    ringsParent* r = eng::Object::Instantiate(tpl, RingContainer.get());
    if (!r) continue;
    rings[static_cast<std::size_t>(i)] = r;
    r->rM = this;
    r->isAttackLevel = isAttackLevel;
    // With BombDropNo 7, rows 0 to 6 are flight, rows from 7 on are drop, and row 6 gets the
    // bombDrop mark. At 0 or less every row is a drop row and none is marked.
    const bool dropPhase = i >= level->BombDropNo || level->BombDropNo <= 0;
    r->SetSkillContext(i, dropPhase ? SkillPhase::BombDrop : SkillPhase::Flight, _skillTracker.get());
    r->bombDrop = i + 1 == level->BombDropNo;
    if (row.upRing) {
      r->transform()->set_rotation(eng::Quat::identity);
      r->upRing = true;
    }
    eng::Transform* t = r->transform();
    const eng::Vec3 p = t->localPosition();
    // The attack game stacks its rows downwards along y; otherwise they run forward along z and
    // sink by yDistance. The offsets change after a row is placed, so a row's distances are the
    // gap to the next one, and the last row's are the gap to the end part.
    if (attackGame) {
      t->set_localPosition(eng::Vec3(p.x, spawnDis, p.z));
      spawnDis -= static_cast<float>(row.spawnDistance);
    } else {
      t->set_localPosition(eng::Vec3(p.x, spawnYDis, spawnDis));
      spawnDis += static_cast<float>(row.spawnDistance);
      spawnYDis -= static_cast<float>(row.yDistance);
    }
    if (row.isAnim)
      r->EnableAnim(row.isRev);
    else if (row.isRotate) {
      r->isSiderotate = true;
      r->SideRotateAnim();
    }
    // ringenableCount is also where EnableNextRing goes on, so it has to match the number of rows
    // shown here.
    if (i < RowWindow()) {
      r->isSpawnedFirst = true;
      ++ringenableCount;
      r->gameObject()->SetActive(true);
    } else {
      r->gameObject()->SetActive(false);
    }
    PlaceObstacles(r, row);
    const int gateCount = static_cast<int>(row.count.size());
    for (int j = 0; j < gateCount; ++j) {
      const ringvalues& g = row.count[static_cast<std::size_t>(j)];
      r->SetCount(gateCount, g.SingleRingPos);
      r->SetAction(j, static_cast<int>(g.Action), g.Value, static_cast<int>(g.variations), stack, g.DeciVal, g.isRV,
                   g.NoAdsValue);
      // Rows marked upRing get neither shootable gates nor add-ons; in other rows only variations
      // 0, 1 and 4 can be shot.
      if (!row.upRing) {
        const int v = static_cast<int>(g.variations);
        if (v == 0 || v == 1 || v == 4) r->MakeShootable(j, v);
        if (g.isAddon) {
          ::rings* gate = CheckedIndex::Get(r->ringsC, j, "ringsC", r);
          if (ObsManager* maker = Obstacles(); maker && gate)
            maker->SpawnRingAddOns(static_cast<int>(g.addOns), g.addonHealth, gate->transform(),
                                   gate->ringCollider.get());
          r->AddonsRing(gate);
        }
      }
    }
  }
  // Both wait for the finished rows: the check point hangs on the drop row, and the end part uses
  // the offsets left after the last row. The early return for a missing template skips them.
  PlaceCheckPoint();
  PlaceEndPart();
}

ObsManager* ringmanager::Obstacles() const { return obsM ? obsM.get() : ObsManager::Instance.get(); }

void ringmanager::PlaceObstacles(ringsParent* r, const ringsaction& row) {
  // On an animated row the fixed -3.4 replaces the row's own position for small obstacles and
  // drones; the rocket and the multiplier keep theirs.
  if (row.isObs)
    r->SetObsCount(row.smallObs.obsCount, row.isAnim, row.isAnim ? -3.4f : row.smallObs.obsPos, row.smallObs.radius,
                   row.smallObs.obsNo, row.smallObs.vertDis, row.upRing);
  if (row.isRocket) r->EnableRocket(row.rocket.rocketPos);
  if (row.isDrones) r->SetDrones(row.isAnim ? -3.4f : row.drones.dronePos, row.drones.isArmed);
  if (row.isMultiplier)
    if (ObsManager* maker = Obstacles()) maker->SpawnMultiplier(r->transform(), row.MultiplierPos);
}

void ringmanager::PlaceCheckPoint() {
  levelmanager* level = l.get();
  if (!level || level->StartRocket || isAttackLevel || level->BombDropNo <= 0 || !RingContainer) return;
  // Children of the container are taken as rows in order, so it must hold nothing ahead of them:
  // BombDropNo 7 means child 6. With fewer children than that there is no such row and no check
  // point.
  if (RingContainer->childCount() < level->BombDropNo) return;
  eng::Transform* dropRow = RingContainer->GetChild(level->BombDropNo - 1);
  if (ObsManager* maker = Obstacles()) maker->SpawnCheckPoint(dropRow->position(), dropRow);
}

int ringmanager::RowWindow() const {
  return startSpawnRings + (UpgradeStatsManager::IsFeatureEnabled() ? upgradeStatsExtraRings : 0);
}

void ringmanager::PlaceEndPart() {
  levelmanager* level = l.get();
  if (!level || level->rings.empty() || !EndPart) return;
  eng::Transform* t = EndPart->transform();
  const eng::Vec3 p = t->localPosition();
  if (isAttackLevel) {
    t->set_localPosition(eng::Vec3(p.x, spawnDis, p.z));
  } else {
    spawnYDis -= 30;
    // The end part goes 5 beyond the place a further row would get, so an offset of 60 after the
    // last row gives 65. A course that starts in the drop phase uses a fixed depth instead.
    float z = level->StartRocket ? -2.5f : spawnDis + 5;
    if (UpgradeStatsManager::IsFeatureEnabled()) {
      // The end part waits out of the way until the drop snaps it under the
      // falling stack (SnapEndPartToZ).
      z += upgradeStatsEndPartZOffset;
      if (EndPartLand) EndPartLand->SetActive(false);
    }
    t->set_localPosition(eng::Vec3(p.x, spawnYDis, z));
  }
  EndPart->SetActive(true);
  if (BgParent) {
    if (level->bgNo >= 0 && level->bgNo < BgParent->childCount())
      BgParent->GetChild(level->bgNo)->gameObject()->SetActive(true);
    else
      eng::Debug::LogWarning("BgParent: index " + std::to_string(level->bgNo) + " is outside the list of " +
                                 std::to_string(BgParent->childCount()),
                             this);
  }
  if (fogMesh) {
    if (const float* y = CheckedIndex::At(fogYPos, level->bgNo, "fogYPos", this)) {
      const eng::Vec3 f = fogMesh->transform()->position();
      fogMesh->transform()->set_position(eng::Vec3(f.x, *y, f.z));
    }
    if (eng::Material* m = CheckedIndex::Get(fogMats, level->bgNo, "fogMats", this))
      if (auto* r = fogMesh->GetComponent<eng::Renderer>()) r->sharedMaterials = {eng::Ref<eng::Material>(m)};
  }
}

void ringmanager::SetPowers() {
  // Awake must have chosen a level before this has any effect.
  if (!gM || !l) return;
  gM->WinPowerNo = l->maxPower;
  gM->passPowerNo = l->minPower;
  if (rC) rC->SetLevelSlider();
}

void ringmanager::SpawnFirstRocket() {
  if (ringsParent* row = startRocket.get())
    if (rocketObs* rocket = row->RocketObj.get()) {
      // Set before activation, so the flag already holds when the rocket becomes active.
      rocket->checkDistance = true;
      rocket->gameObject()->SetActive(true);
    }
  if (isAttackLevel && levelDisplayer && GameDisplayPos) {
    eng::Transform* t = levelDisplayer->transform();
    t->set_position(GameDisplayPos->position());
    t->set_rotation(GameDisplayPos->rotation());
    t->set_localScale(GameDisplayPos->localScale());
  }
}

void ringmanager::StartRocketDrop() {
  int mini = 1;
  if (l && l->StartRocket) {
    if (rC && rC->rocketObj && rC->moveParent) {
      rC->rocketObj->SetParent(rC->moveParent.get(), true);
      // Local angles are relative to the parent, so they are set after the change of parent.
      rC->rocketObj->set_localEulerAngles(eng::Vec3(-45, 0, 0));
    }
    if (gM) gM->ChangeCam(true);
    if (rC) rC->RocketDrop();
    // The analytics get 2 for a level that starts in the drop phase and 1 for one that starts in
    // flight.
    mini = 2;
  } else {
    if (gM) gM->ChangeCam(false);
  }
  if (pluginScript* analytics = pluginScript::Instance.get()) analytics->miniLevelStarted(levelNo, mini);
}

void ringmanager::EnableNextRing() {
  ++_ringsPassed;
  newrocketContrlr* stack = rC.get();
  // The extra rows count only until the bombs are dropped. With 5 rows and 3 extra, 4 passed rows
  // allow 12; after the drop, 5 passed rows allow 10, so nothing new appears until the passed
  // count catches up.
  const int window =
      startSpawnRings +
      (UpgradeStatsManager::IsFeatureEnabled() && stack && !stack->IsBombDropped() ? upgradeStatsExtraRings : 0);
  const int end = std::min(window + _ringsPassed, static_cast<int>(rings.size()));
  for (; ringenableCount < end; ++ringenableCount) {
    ringsParent* r = rings[static_cast<std::size_t>(ringenableCount)].get();
    // A row that SetRingPos has already activated is counted but not shrunk and grown again.
    if (!r || r->gameObject()->activeSelf()) continue;
    r->transform()->set_localScale(eng::Vec3::zero);
    r->gameObject()->SetActive(true);
    eng::tw::Scale(r->transform(), eng::Vec3::one, 0.5f).SetEase(eng::tw::Ease::OutBack).SetLink(r->gameObject());
  }
}

void ringmanager::SetRingIcon() {
  // The icons come from the evolution bar, the gun's image and the fuel
  // icon; without a stack nothing changes.
  newrocketContrlr* stack = rC.get();
  if (!stack || !stack->rocketM) return;
  eng::Sprite* fuel = stack->planeFuelM ? stack->planeFuelM->GetFuelIcon() : nullptr;
  eng::Sprite* gun = stack->planeGunM ? stack->planeGunM->GetCurrentImg() : nullptr;
  EvolutionBar* evolution = stack->rocketM->evolveBar.get();
  eng::Sprite* bomb =
      evolution ? evolution->GetCurrentRocket(stack->selectedRocketNo, stack->currentRocketVariation) : nullptr;
  // Starts three rows before the first one not yet revealed: with ringenableCount 8, rows from 5
  // on change and rows 0 to 4 keep the icons they have.
  for (int i = std::max(0, ringenableCount - 3); i < static_cast<int>(rings.size()); ++i) {
    ringsParent* r = rings[static_cast<std::size_t>(i)].get();
    if (r && !r->upRing) r->ApplyRingIcons(bomb, gun, fuel);
  }
}

void ringmanager::SnapEndPartToZ(float z) {
  if (!EndPart) return;
  eng::Transform* t = EndPart->transform();
  const eng::Vec3 p = t->position();
  t->set_position(eng::Vec3(p.x, p.y, z));
  // Brings back the land that PlaceEndPart hides while the upgrade stats are on.
  if (EndPartLand) EndPartLand->SetActive(true);
}

void ringmanager::SetRingPos(eng::Vec3 pos) {
  levelmanager* level = l.get();
  if (!level) return;
  // Only drop rows are moved, and only their z changes. They are activated whatever the window
  // says, while ringenableCount stays as it is; EnableNextRing later steps over them.
  const int from = std::clamp(level->BombDropNo, 0, static_cast<int>(rings.size()));
  for (int i = from; i < static_cast<int>(rings.size()); ++i) {
    ringsParent* r = rings[static_cast<std::size_t>(i)].get();
    if (!r) continue;
    r->gameObject()->SetActive(true);
    const eng::Vec3 p = r->transform()->position();
    r->transform()->set_position(eng::Vec3(p.x, p.y, pos.z));
  }
  if (EndPart) {
    const eng::Vec3 p = EndPart->transform()->position();
    EndPart->transform()->set_position(eng::Vec3(p.x, p.y, pos.z));
  }
}

void ringmanager::SaveParts() {
  if (isAttackLevel) {
    ++attackLevelPref;
    SavePrefs("attackLevelPref", attackLevelPref);
    // The cursor has moved only if the list was already played through; otherwise the value read
    // in ChooseLevel is written back.
    SavePrefs("attackrandomNoPref", attackrandomNoPref);
    return;
  }
  if (split_) {
    // The next split level takes the next bomb-drop level; a negative stored
    // value counts as 0, as when it was read.
    const int b = std::max(upgradeStatsBombDropLevelNoPref, 0);
    upgradeStatsBombDropLevelNoPref = b < INT_MAX ? b + 1 : 0;
    SavePrefs("upgradeStatsBombDropLevelNoPref", upgradeStatsBombDropLevelNoPref);
  }
  // With the upgrade stats on, the level number advances only once the boss is dead, so an
  // unfinished level is offered again. levelIndex_ itself stays, so a second call stores the same
  // number, whereas the bomb-drop counter above moves with each call.
  if (!UpgradeStatsManager::IsFeatureEnabled() || (gM && gM->IsBossDead)) SavePrefs(LevelIndexKey(), levelIndex_ + 1);
  SavePrefs(std::string(RunPrefKeys::RandomLevelNo), randomNoPref);
}
