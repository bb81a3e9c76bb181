/*
 * Chooses which model variant a plane shows, switches it on and hands out the skin targets that
 * belong to it. ApplyPlaneUpgradeVariant finds the plane's group, works out an index from the
 * store and the upgrade stats, and activates that variant. GetActivePlaneVariant repeats the same
 * choice without switching anything. No index is remembered between calls, so the two name the
 * same variant only while levels, switches and lists stay unchanged.
 */
#include "shop/stage/PlaneUpgradeVariantGroup.h"

#include <algorithm>

#include "engine/scene/Reflection.h"
#include "progression/catalogue/ArmoryDataStorage.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "shop/shopmanager.h"

ENG_COMPONENT(PlaneUpgradeVariantGroup, eng::Behaviour)
ENG_FIELDS(PlaneUpgradeVariantGroup, _variants, _variantTargets)

namespace {
// Each full 6 Fuel levels raise the look by one variant.
constexpr int kFuelLevelsPerTier = 6;
}  // namespace

PlaneSkinTargets* PlaneUpgradeVariantGroup::GetVariantTarget(int index) const {
  if (index < 0 || index >= static_cast<int>(_variantTargets.size())) return nullptr;
  return _variantTargets[static_cast<std::size_t>(index)].get();
}

ArmoryDataSaver* PlaneUpgradeVariantGroup::GetArmorySave(const shopmanager* shop, ArmoryDataSaver* fallback) {
  if (shop && shop->armoryData) return shop->armoryData.get();
  return fallback;
}

bool PlaneUpgradeVariantGroup::UsePlaneUpgradeVisuals(const ArmoryDataSaver* store) {
  if (!store || !store->armoryData) return false;
  return store->armoryData->UsePlaneUpgradeVisuals();
}

int PlaneUpgradeVariantGroup::GetPlaneUpgradeLevel(ArmoryDataSaver* store, int planeIndex) {
  return store ? store->GetArmoryItemLevel(1, planeIndex) : 0;
}

bool PlaneUpgradeVariantGroup::TryGetVariantGroup(const std::vector<eng::Ref<PlaneUpgradeVariantGroup>>& groups,
                                                  eng::Transform* planeRoot, int planeIndex,
                                                  PlaneUpgradeVariantGroup*& group) {
  group = nullptr;
  if (planeIndex >= 0 && planeIndex < static_cast<int>(groups.size()))
    group = groups[static_cast<std::size_t>(planeIndex)].get();
  // A listed group that belongs to another object is not this plane's.
  if (group && planeRoot && group->gameObject() != planeRoot->gameObject()) group = nullptr;
  // This search serves both a plane without a list entry and one whose entry was just rejected.
  if (!group && planeRoot) group = planeRoot->gameObject()->GetComponent<PlaneUpgradeVariantGroup>();
  // With an empty variant list the result is false although `group` is set, so callers must go by
  // the result and not by the pointer.
  return group && !group->_variants.empty();
}

int PlaneUpgradeVariantGroup::GetVariantIndex(ArmoryDataSaver* store, int planeIndex) const {
  // The two sources add up: upgrade level 2 and Fuel level 13 give 2 + 13 / 6 = 4, which a group
  // of four variants caps at index 3.
  int v = UsePlaneUpgradeVisuals(store) ? GetPlaneUpgradeLevel(store, planeIndex) : 0;
  if (UpgradeStatsManager::IsFeatureEnabled())
    if (const UpgradeStatsManager* stats = UpgradeStatsManager::Instance.get())
      v += stats->GetLevel(UpgradeStatType::Fuel) / kFuelLevelsPerTier;
  if (v < 0) return 0;
  // An empty list would give -1 here; the static callers avoid that by asking TryGetVariantGroup
  // first.
  return std::min(v, static_cast<int>(_variants.size()) - 1);
}

int PlaneUpgradeVariantGroup::GetShownVariantIndex(ArmoryDataSaver* store, int planeIndex) const {
  // Fuel alone never changes the shown look: with upgrade visuals off, Fuel level 12 can make
  // GetVariantIndex return 2, while this returns 0.
  return UsePlaneUpgradeVisuals(store) ? GetVariantIndex(store, planeIndex) : 0;
}

int PlaneUpgradeVariantGroup::GetValidVariantIndex(const std::vector<eng::Ref<eng::GameObject>>& variants,
                                                   int preferredIndex) {
  const int count = static_cast<int>(variants.size());
  if (preferredIndex >= 0 && preferredIndex < count && variants[static_cast<std::size_t>(preferredIndex)])
    return preferredIndex;
  // The search restarts at 0 and does not look for the nearest entry: if 3 is missing and 0 and 2
  // exist, the answer is 0.
  for (int i = 0; i < count; ++i)
    if (variants[static_cast<std::size_t>(i)]) return i;
  return -1;
}

int PlaneUpgradeVariantGroup::GetActiveVariantIndex(const std::vector<eng::Ref<eng::GameObject>>& variants) {
  for (int i = 0; i < static_cast<int>(variants.size()); ++i) {
    const eng::GameObject* variant = variants[static_cast<std::size_t>(i)].get();
    // Only the variant's own switch counts, so one under an inactive parent still qualifies.
    if (variant && variant->activeSelf()) return i;
  }
  return -1;
}

eng::Transform* PlaneUpgradeVariantGroup::ActivateVariant(int variantIndex, eng::Transform* planeRoot,
                                                          PlaneSkinTargets*& targets) {
  targets = nullptr;
  const int count = static_cast<int>(_variants.size());
  if (count == 0) return planeRoot;
  // The clamp needs at least one entry, hence the check for an empty list above. Index 5 of three
  // variants becomes 2, and if entry 2 is missing the first existing one is taken.
  const int chosen = GetValidVariantIndex(_variants, std::clamp(variantIndex, 0, count - 1));
  if (chosen < 0) return planeRoot;
  // One pass switches every other variant off, so two looks are not shown on top of each other.
  for (int i = 0; i < count; ++i)
    if (eng::GameObject* variant = _variants[static_cast<std::size_t>(i)].get()) variant->SetActive(i == chosen);
  eng::GameObject* shown = _variants[static_cast<std::size_t>(chosen)].get();
  if (planeRoot) SetLayerRecursively(shown, planeRoot->gameObject()->layer());
  // This may be null; ApplyPlaneSkin then falls back to its caller's renderer lists.
  targets = GetVariantTarget(chosen);
  return shown->transform();
}

eng::Transform* PlaneUpgradeVariantGroup::EnsureFallbackPlaneChildVisible(eng::Transform* planeRoot) {
  if (!planeRoot || planeRoot->childCount() == 0) return planeRoot;
  const int layer = planeRoot->gameObject()->layer();
  for (int i = 0; i < planeRoot->childCount(); ++i) {
    eng::GameObject* child = planeRoot->GetChild(i)->gameObject();
    // The search ends at the first active child; further active children keep their own layers.
    if (child->activeSelf()) {
      SetLayerRecursively(child, layer);
      return planeRoot;
    }
  }
  eng::GameObject* first = planeRoot->GetChild(0)->gameObject();
  first->SetActive(true);
  SetLayerRecursively(first, layer);
  return planeRoot;
}

void PlaneUpgradeVariantGroup::SetLayerRecursively(eng::GameObject* object, int layer) {
  if (!object) return;
  object->set_layer(layer);
  eng::Transform* t = object->transform();
  // Each object has a layer of its own, so the whole hierarchy is walked, inactive children
  // included.
  for (int i = 0; i < t->childCount(); ++i) SetLayerRecursively(t->GetChild(i)->gameObject(), layer);
}

eng::Transform* PlaneUpgradeVariantGroup::ApplyPlaneUpgradeVariant(
    const std::vector<eng::Ref<PlaneUpgradeVariantGroup>>& groups, ArmoryDataSaver* store, eng::Transform* planeRoot,
    int planeIndex, PlaneSkinTargets*& targets) {
  targets = nullptr;
  PlaneUpgradeVariantGroup* group = nullptr;
  // The fallback covers both a missing group and one without variants, and `targets` stays null in
  // either case.
  if (!TryGetVariantGroup(groups, planeRoot, planeIndex, group)) return EnsureFallbackPlaneChildVisible(planeRoot);
  return group->ActivateVariant(group->GetShownVariantIndex(store, planeIndex), planeRoot, targets);
}

eng::Transform* PlaneUpgradeVariantGroup::GetActivePlaneVariant(
    const std::vector<eng::Ref<PlaneUpgradeVariantGroup>>& groups, ArmoryDataSaver* store, eng::Transform* planeParent,
    int planeIndex, PlaneSkinTargets*& targets) {
  targets = nullptr;
  if (!planeParent || planeIndex < 0 || planeIndex >= planeParent->childCount()) return nullptr;
  PlaneUpgradeVariantGroup* group = nullptr;
  if (!TryGetVariantGroup(groups, planeParent->GetChild(planeIndex), planeIndex, group)) return nullptr;
  // This is the same fallback as in ActivateVariant. No clamp is needed, because the shown index
  // is already within the non-empty list.
  const int index = GetValidVariantIndex(group->_variants, group->GetShownVariantIndex(store, planeIndex));
  if (index < 0) return nullptr;
  targets = group->GetVariantTarget(index);
  // GetValidVariantIndex returns only existing entries, so the entry is used without a null check.
  return group->_variants[static_cast<std::size_t>(index)]->transform();
}
