/*
 * Turns build progress into shader values and swaps the healthy and damaged views.
 * SetBuildProgress stores the target; Update then eases displayedProgress towards it and writes it
 * as "_Cutout", while an instant change writes it at once. Both work on one material list,
 * collected a single time by Awake or by an earlier SetBuildProgress. Damage and Repair call the
 * base class first, because ApplyViews reads the isDamaged flag set there.
 */
#include "base/buildings/BaseBuilding.h"

#include <algorithm>

#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"

ENG_COMPONENT(BaseBuilding, BaseDamagable)
ENG_FIELDS(BaseBuilding, buildProgress, _viewHealthy, _viewDamaged, buildingLocalBottom, buildingLocalTop,
           _buildingParts, _animatorCached, displayedProgress, brickMovePos, brickIndicatorPos, smokeParticle,
           SuccessParticle, modelParent, isPlane, jetObj, canCheck)

void BaseBuilding::Awake() { CacheMaterials(); }

void BaseBuilding::CacheMaterials() {
  // Parts added to _buildingParts after the first call are not picked up.
  if (_materialsCached) return;
  _materialsCached = true;
  // Each renderer gets its own instances; the building keeps them all, so
  // its shader values touch nothing outside it.
  for (const eng::Ref<eng::MeshRenderer>& part : _buildingParts) {
    eng::MeshRenderer* r = part.get();
    if (!r) continue;
    for (eng::Material* m : r->materials())
      if (m && std::find(_cachedMaterials.begin(), _cachedMaterials.end(), m) == _cachedMaterials.end())
        _cachedMaterials.push_back(m);
  }
  for (eng::Material* m : _cachedMaterials) {
    m->SetFloat("_Cutout", displayedProgress);
    m->SetFloat("_BotPos", buildingLocalBottom);
    m->SetFloat("_TopPos", buildingLocalTop);
  }
}

void BaseBuilding::SetBuildProgress(float progress, bool instant) {
  buildProgress = progress;
  if (eng::Animator* anim = _animatorCached.get()) anim->set_enabled(progress >= 1);
  if (instant) displayedProgress = progress;
  CacheMaterials();
  for (eng::Material* m : _cachedMaterials) {
    // Follows the target, not the eased value, so it flips to 1 while the cut-out may still be
    // rising.
    m->SetFloat("_IsDone", progress >= 1 ? 1.f : 0.f);
    if (instant) m->SetFloat("_Cutout", displayedProgress);
  }
}

void BaseBuilding::Update() {
  if (!canCheck) return;
  // A frame of 0.1 s closes 0.3 of the gap: 0, 0.3, 0.51 towards 1. The clamp keeps a frame longer
  // than a third of a second from overshooting.
  displayedProgress += (buildProgress - displayedProgress) * std::clamp(eng::Time::deltaTime() * 3.f, 0.f, 1.f);
  for (eng::Material* m : _cachedMaterials) m->SetFloat("_Cutout", displayedProgress);
  if (isPlane && !isJetEnabled && IsCompleted()) {
    isJetEnabled = true;
    if (eng::GameObject* jet = jetObj.get()) jet->SetActive(false);
  }
}

void BaseBuilding::ApplyViews() {
  if (eng::GameObject* healthy = _viewHealthy.get()) healthy->SetActive(!isDamaged);
  if (eng::GameObject* damaged = _viewDamaged.get()) damaged->SetActive(isDamaged);
}

void BaseBuilding::Damage() {
  BaseDamagable::Damage();
  ApplyViews();
}

void BaseBuilding::Repair() {
  BaseDamagable::Repair();
  ApplyViews();
}
