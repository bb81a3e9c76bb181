/*
 * Keeps the shown base in step with stored progress: how far each building has risen, which are
 * damaged, which shields stand and which segments look finished. SetEnvironment copies one
 * BuidingsVar entry's buildings into _baseBuildings, and the building methods index that list in
 * build order. Start replays the stored state in order: damage, built buildings, current building,
 * then segments. After that, UpgradeBuilding raises currentBuilding by AddBuildingValue, and
 * SetCurrentBuilding completes it and moves on to the next. Damage and shields are stored as plain
 * counts, so list order decides which entries they mean.
 */
#include "base/Base.h"

#include <algorithm>
#include <string>

#include "base/BaseConfig.h"
#include "base/BaseRules.h"
#include "base/MetaConfig.h"
#include "base/MetaDataSaver.h"
#include "base/PlayerBase.h"
#include "base/attack/TimeCalculater.h"
#include "engine/core/Debug.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "foundation/audio/AudioManager.h"

ENG_COMPONENT(Base, eng::Behaviour)
ENG_FIELDS(Base, _config, _baseBuildings, _shields, _emptyAttackPoints, pB, shieldNoPref, LockedMat, environment,
           BasesName, BuidingsVar, UnlockedParticle, Camera, subBaseParent, subBases, basePanel, baseInfoText,
           baseNameText, prevSubBaseArrow, NextSubBaseArrow, metaData, saver, cI, tC)
ENG_METHODS(Base, NextSubBase, PrevSubBase, RepairAllBuildings, ResetBaseAttackNo, EnableSubBase, UpgradeBuilding,
            SpawnAttackerPlanes, RepairAllShields, RepairBuilding)

namespace {
// Gives null both for an index outside the list and for an empty reference, so callers need a
// single check.
template <class T>
T* At(const std::vector<eng::Ref<T>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}
void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (eng::GameObject* g = go.get()) g->SetActive(on);
}
}  // namespace

// The pointer leads into BuidingsVar itself, so it holds only until that vector is resized or
// reassigned.
Base::BuildingsVarient* Base::Varient() {
  return currentVarient >= 0 && currentVarient < static_cast<int>(BuidingsVar.size())
             ? &BuidingsVar[static_cast<std::size_t>(currentVarient)]
             : nullptr;
}

// The const_cast shares the range check above; Varient changes nothing, so constness is kept in
// practice.
const Base::BuildingsVarient* Base::currentBuildingVarient() const { return const_cast<Base*>(this)->Varient(); }

void Base::Awake() {
  // The field's present value is the default, so a value set in the scene counts until a number
  // has been stored.
  shieldNoPref = eng::Prefs::GetInt("shieldNoPref", shieldNoPref);
  attackedBaseNoPref = eng::Prefs::GetInt("attackedBaseNoPref", 0);
  RepairBrickNoPref = eng::Prefs::GetInt("RepairBrickNoPref", 0);
  for (const eng::Ref<BaseShield>& s : _shields)
    if (BaseShield* shield = s.get()) shield->Damage();
  // Only the number of shields is stored. All are broken first, then each pass repairs the first
  // one still damaged: with 2 stored and 3 shields, the first two stand. This depends on Repair
  // clearing isDamaged at once.
  for (int n = 0; n < shieldNoPref; ++n)
    for (const eng::Ref<BaseShield>& s : _shields)
      if (BaseShield* shield = s.get(); shield && shield->isDamaged) {
        shield->Repair();
        break;
      }
}

void Base::Start() {
  partLength = static_cast<int>(_baseBuildings.size());
  // A stale damage count never reaches past the buildings.
  const int damaged = BaseRules::ClampCount(attackedBaseNoPref, partLength);
  if (damaged != attackedBaseNoPref)
    eng::Debug::LogWarning("Base:: " + std::to_string(attackedBaseNoPref) + " damaged buildings stored but only " +
                           std::to_string(partLength) + " stand; " + std::to_string(damaged) + " are shown damaged.");
  // Damage falls on the front of the build order, the same end from which DropBombOnBase picks its
  // buildings.
  for (int i = 0; i < damaged; ++i)
    if (BaseBuilding* b = At(_baseBuildings, i)) b->Damage();
  LayOutSubBases(true);
  const PlayerBase* screen = pB.get();
  const int built = screen ? BaseRules::ClampCount(screen->PlayerBasePartNoPref, partLength) : 0;
  for (int i = 0; i < built; ++i)
    if (BaseBuilding* b = At(_baseBuildings, i)) b->gameObject()->SetActive(true);
  if (BaseBuilding* first = At(_baseBuildings, 0)) first->gameObject()->SetActive(true);
  eng::Debug::Log("Adding");
  // The whole part counts finished buildings and the fraction is the current one's share: 2 built
  // with 30 of 120 health gives 2.25. A total of 0 would divide by zero, so then only whole
  // buildings are shown.
  if (screen && screen->totalBaseHealth > 0)
    SetTotalBaseBuildingsProgress(
        static_cast<float>(screen->PlayerBaseHealthPref) / static_cast<float>(screen->totalBaseHealth) + built, false);
  else
    SetTotalBaseBuildingsProgress(static_cast<float>(built), false);
  // Must be loaded before SetCurrentBuilding, whose CheckSegment reads it.
  if (const MetaDataSaver* store = saver.get()) CurrentsegmentNo = store->attackData.CurrentsegmentNo;
  // When everything is built, built equals partLength and this call returns without picking a
  // current building.
  SetCurrentBuilding(built, true);
  RestoreSegments();
}

// A shield with a bomb already on its way no longer counts, so a second bomb looks for another
// target.
bool Base::IsShieldActive() const {
  for (const eng::Ref<BaseShield>& s : _shields)
    if (const BaseShield* shield = s.get(); shield && !shield->isDamaged && !shield->isTargeted) return true;
  return false;
}

bool Base::IsDamaged() const {
  for (const eng::Ref<BaseBuilding>& b : _baseBuildings)
    if (b && b->isDamaged) return true;
  return false;
}

// Unfinished buildings do not count as standing, so a base without a completed building, or with
// no buildings at all, is reported as destroyed.
bool Base::IsDestroyed() const {
  for (const eng::Ref<BaseBuilding>& b : _baseBuildings)
    if (b && !b->isDamaged && b->IsCompleted()) return false;
  return true;
}

// Mean progress over the whole list: 1, 0.5, 0 and 0 give 0.375. Empty references add nothing but
// still count in the divisor.
float Base::TotalBaseProgress() const {
  if (_baseBuildings.empty()) return 0;
  float sum = 0;
  for (const eng::Ref<BaseBuilding>& b : _baseBuildings)
    if (b) sum += b->buildProgress;
  return sum / static_cast<float>(_baseBuildings.size());
}

// Switches the building list and the shown root. CurrentsegmentNo and currentBuilding keep their
// values here; ResetSegments and SetCurrentBuilding change them. `prev` matters only with
// isBaseChange.
void Base::SetEnvironment(int e, bool isBaseChange, int prev) {
  const int count = static_cast<int>(BuidingsVar.size());
  if (e < 0 || e >= count) {
    eng::Debug::LogWarning("Base:: environment " + std::to_string(e) + " does not exist; environment 0 is shown.");
    e = 0;
  }
  for (const eng::Ref<eng::GameObject>& root : environment) Show(root, false);
  if (e < static_cast<int>(environment.size())) Show(environment[static_cast<std::size_t>(e)], true);
  currentBaseName = e < static_cast<int>(BasesName.size()) ? BasesName[static_cast<std::size_t>(e)] : std::string();
  _baseBuildings.clear();
  // With BuidingsVar empty, e is 0 and equals count, so the check is still needed after the
  // fallback.
  if (e < count) _baseBuildings = BuidingsVar[static_cast<std::size_t>(e)].BaseBuildings;
  partLength = static_cast<int>(_baseBuildings.size());
  // The environment left behind is wound back to unbuilt, with its buildings hidden and its
  // segments locked, so it starts from nothing if it is shown again.
  if (isBaseChange && prev >= 0 && prev < count) {
    BuildingsVarient& old = BuidingsVar[static_cast<std::size_t>(prev)];
    for (const eng::Ref<BaseBuilding>& b : old.BaseBuildings)
      if (BaseBuilding* building = b.get()) {
        building->SetBuildProgress(0, true);
        building->gameObject()->SetActive(false);
      }
    for (const eng::Ref<eng::MeshRenderer>& part : old.parts)
      if (eng::MeshRenderer* r = part.get()) r->sharedMaterials = {LockedMat, LockedMat};
  }
  currentVarient = e;
}

// Returns where bricks for this building should fly, falling back to building 0 for a bad index,
// or null without any building. Each call outside the start also steps brickValPref (1, 2, 4, 6),
// so a repeated call for the same building would raise it again.
eng::Transform* Base::SetBrickCurrentBuilding(int building, bool isStart) {
  BaseBuilding* target = At(_baseBuildings, building);
  if (!target) target = At(_baseBuildings, 0);
  PlayerBase* screen = pB.get();
  if (screen) {
    if (!isStart) screen->brickValPref = BaseRules::StepUp(screen->brickValPref);
    eng::Prefs::SetInt("brickValPref", screen->brickValPref);
  }
  return target ? target->brickMovePos.get() : nullptr;
}

// Completes the building in progress and makes `building` the current one. An index outside the
// list changes nothing, so the last building is not completed through this path.
void Base::SetCurrentBuilding(int building, bool isStart) {
  if (building >= partLength || building < 0) return;
  // currentBuilding still holds the previous building here, so this must run before it is
  // reassigned. Index 0 has no predecessor, which keeps a building of a former environment from
  // being completed after a change.
  if (building > 0) {
    if (BaseBuilding* done = currentBuilding.get()) {
      done->SetBuildProgress(1, false);
      Show(done->brickIndicatorPos, false);
      if (eng::ParticleSystem* success = done->SuccessParticle.get()) {
        success->Play();
        if (eng::ParticleSystem* unlocked = UnlockedParticle.get()) {
          unlocked->transform()->set_position(success->transform()->position());
          unlocked->Play();
        }
      }
      if (done->_animatorCached) done->_animatorCached->set_enabled(true);
      if (eng::Transform* model = done->modelParent.get())
        eng::tw::PunchScale(model, eng::Vec3(0.2f, 0.2f, 0.2f), 0.2f, 10, 1).SetLink(model->gameObject());
    }
  }
  BaseBuilding* next = At(_baseBuildings, building);
  currentBuilding = next;
  PlayerBase* screen = pB.get();
  if (next) {
    next->gameObject()->SetActive(true);
    Show(next->brickIndicatorPos, true);
    if (!isStart) {
      if (eng::Transform* model = next->modelParent.get())
        eng::tw::PunchScale(model, eng::Vec3(0, 0.3f, 0), 0.5f, 10, 1).SetLink(model->gameObject());
      if (screen) screen->baseBrickVal = BaseRules::StepUp(screen->baseBrickVal);
    }
  }
  // Follows the step of baseBrickVal so that the new brick size counts: 4 against a total of 100
  // adds 0.04 per arrival. Without a positive total the former value stays.
  if (screen && screen->totalBaseHealth > 0)
    AddBuildingValue = static_cast<float>(screen->baseBrickVal) / static_cast<float>(screen->totalBaseHealth);
  CheckSegment(isStart);
  if (subBaseController* dummy = DummySubBase.get())
    if (eng::Transform* parent = dummy->buildingParent.get()) {
      // At the start every miniature part up to this building is hidden, later just the newly
      // reached one: a start at 3 hides children 0 to 3, and the next move hides child 4.
      for (int i = isStart ? 0 : building; i <= building && i < parent->childCount(); ++i)
        parent->GetChild(i)->gameObject()->SetActive(false);
    }
}

// Progress stops at 1, and reaching it does not change the current building; SetCurrentBuilding
// has to do that.
void Base::UpgradeBuilding() {
  BaseBuilding* b = currentBuilding.get();
  if (!b) return;
  b->SetBuildProgress(std::clamp(b->buildProgress + AddBuildingValue, 0.f, 1.f), false);
  if (eng::ParticleSystem* smoke = b->smokeParticle.get()) smoke->Play();
}

void Base::SetTotalBaseBuildingsProgress(float progress, bool isReset) {
  if (isReset) {
    for (const eng::Ref<BaseBuilding>& b : _baseBuildings)
      if (b) b->gameObject()->SetActive(false);
    if (BaseBuilding* first = At(_baseBuildings, 0)) first->gameObject()->SetActive(true);
  }
  // Each building takes its share of the running total: 2.25 gives 1, 1, 0.25 and then 0 for the
  // rest.
  for (int i = 0; i < static_cast<int>(_baseBuildings.size()); ++i)
    if (BaseBuilding* b = At(_baseBuildings, i)) b->SetBuildProgress(std::clamp(progress - i, 0.f, 1.f), true);
}

// The stored damage count is left alone; without ResetBaseAttackNo the next Start would damage the
// buildings again.
void Base::RepairAllBuildings() {
  for (const eng::Ref<BaseBuilding>& b : _baseBuildings)
    if (BaseBuilding* building = b.get(); building && building->IsCompleted() && building->isDamaged)
      building->Repair();
}

// Both zeros reopen a gate: AttackBase damages buildings only while the count is 0, and
// ComputeRepairCost sets a price only while none is set.
void Base::ResetBaseAttackNo() {
  attackedBaseNoPref = 0;
  RepairBrickNoPref = 0;
  eng::Prefs::SetInt("attackedBaseNoPref", 0);
  eng::Prefs::SetInt("RepairBrickNoPref", 0);
}

// Gives the segment at CurrentsegmentNo its finished look once enough buildings are complete, then
// takes the next index from the store. With partNo 3 and 6, nothing happens at 2 buildings and
// segment 0 changes at 3. One call handles at most one segment.
void Base::CheckSegment(bool isStart) {
  BuildingsVarient* v = Varient();
  const PlayerBase* screen = pB.get();
  if (!v || !screen || v->parts.empty()) return;
  const int segments = static_cast<int>(v->parts.size());
  const int s = std::clamp(CurrentsegmentNo, 0, segments - 1);
  // A segment without a partNo entry gets threshold 0 and is reached at once.
  const int threshold = s < static_cast<int>(v->partNo.size()) ? v->partNo[static_cast<std::size_t>(s)] : 0;
  if (screen->PlayerBasePartNoPref < threshold) return;
  if (eng::MeshRenderer* r = v->parts[static_cast<std::size_t>(s)].get()) r->sharedMaterials = v->mats;
  if (v->waterFallNo == s) Show(v->waterFalls, true);
  if (MetaDataSaver* store = saver.get()) CurrentsegmentNo = store->AddPartSegment(segments, isStart);
}

// Reapplies the finished look to all segments reached earlier. The index is read from the store
// again because CheckSegment may have moved it since Start loaded it. With no completed building,
// nothing is restored.
void Base::RestoreSegments() {
  BuildingsVarient* v = Varient();
  const PlayerBase* screen = pB.get();
  if (!v || !screen || screen->PlayerBasePartNoPref == 0) return;
  const int segments = static_cast<int>(v->parts.size());
  if (MetaDataSaver* store = saver.get()) CurrentsegmentNo = store->attackData.CurrentsegmentNo;
  eng::Debug::Log("Segment is : " + std::to_string(CurrentsegmentNo));
  if (CurrentsegmentNo < 0 || (segments > 0 && CurrentsegmentNo >= segments))
    eng::Debug::LogWarning("Base:: reached segment " + std::to_string(CurrentsegmentNo) + " is outside the " +
                           std::to_string(segments) + " segments; it is kept within them.");
  const int n = BaseRules::RestoredSegments(CurrentsegmentNo, segments);
  for (int i = 0; i < n; ++i) {
    if (eng::MeshRenderer* r = v->parts[static_cast<std::size_t>(i)].get()) r->sharedMaterials = v->mats;
    if (v->waterFallNo == i) Show(v->waterFalls, true);
  }
}

void Base::BlastShake(eng::Vec3 position) {
  if (eng::ImpulseSource* shake = cI.get()) shake->GenerateImpulseAt(position, eng::Vec3::up);
  if (AudioManager* audio = AudioManager::instance.get()) audio->Play("Basemissile");
}

void Base::SetShiedAttacked(eng::Vec3 position) { BlastShake(position); }
