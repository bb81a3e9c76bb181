#pragma once
// The look variants of one plane model, one per upgrade tier (index 0 the
// base look), with the skin targets of each, and the rules by which a plane
// view (the shop's preview stage, the player's plane) picks, shows and skins
// a variant. Entries of both lists may be missing.
//
// The variant index of a plane is its armory upgrade level when the
// catalogue asks for plane upgrade visuals, plus, with the global upgrade
// stats on, the Fuel stat's tier (level / 6), clamped to the variants. A
// view shows variant 0 while the catalogue's upgrade visuals are off, and
// names that same variant when it lays a skin on the shown plane.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "shop/skins/PlaneSkinTargets.h"

class ArmoryDataSaver;
class shopmanager;

class PlaneUpgradeVariantGroup : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::GameObject>> _variants;
  std::vector<eng::Ref<PlaneSkinTargets>> _variantTargets;

  const std::vector<eng::Ref<eng::GameObject>>& Variants() const { return _variants; }
  // The skin targets of variant `index`; none for a negative index, past the
  // list, or a missing entry.
  PlaneSkinTargets* GetVariantTarget(int index) const;

  // ---- where a view reads the plane's levels ----
  // The shop manager's armory store when there is one, else `fallback`.
  static ArmoryDataSaver* GetArmorySave(const shopmanager* shop, ArmoryDataSaver* fallback);
  // The catalogue's upgrade-visuals switch; false without a store or catalogue.
  static bool UsePlaneUpgradeVisuals(const ArmoryDataSaver* store);
  // The plane's armory upgrade level; 0 without a store.
  static int GetPlaneUpgradeLevel(ArmoryDataSaver* store, int planeIndex);

  // ---- picking ----
  // groups[planeIndex] when it sits on `planeRoot` (or there is no root),
  // else the group component on `planeRoot`. True when a group was found and
  // its variant list is not empty.
  [[nodiscard]] static bool TryGetVariantGroup(const std::vector<eng::Ref<PlaneUpgradeVariantGroup>>& groups,
                                               eng::Transform* planeRoot, int planeIndex,
                                               PlaneUpgradeVariantGroup*& group);
  // Upgrade level (with upgrade visuals) + Fuel tier (with the upgrade
  // stats), 0 for a negative sum, at most the last variant.
  int GetVariantIndex(ArmoryDataSaver* store, int planeIndex) const;
  // The variant a view shows: GetVariantIndex with upgrade visuals, else 0.
  int GetShownVariantIndex(ArmoryDataSaver* store, int planeIndex) const;
  // `preferredIndex` when that entry exists, else the first entry that
  // exists; -1 for an empty list or one without entries.
  static int GetValidVariantIndex(const std::vector<eng::Ref<eng::GameObject>>& variants, int preferredIndex);
  // The first existing entry that is active itself; -1 when none.
  static int GetActiveVariantIndex(const std::vector<eng::Ref<eng::GameObject>>& variants);

  // ---- showing ----
  // Shows exactly variant `variantIndex` (clamped, then the first existing
  // one when it is missing), gives its hierarchy the root's layer and
  // returns its transform with its skin targets; `planeRoot` when there is
  // no variant to show.
  eng::Transform* ActivateVariant(int variantIndex, eng::Transform* planeRoot, PlaneSkinTargets*& targets);
  // A plane without variants keeps a visible child: the first active child
  // (or child 0, activated) takes the root's layer. Returns `planeRoot`.
  static eng::Transform* EnsureFallbackPlaneChildVisible(eng::Transform* planeRoot);
  static void SetLayerRecursively(eng::GameObject* object, int layer);
  // Shows the variant plane `planeIndex` should wear (or keeps a child
  // visible when it has no group); returns what the skin goes on.
  static eng::Transform* ApplyPlaneUpgradeVariant(const std::vector<eng::Ref<PlaneUpgradeVariantGroup>>& groups,
                                                  ArmoryDataSaver* store, eng::Transform* planeRoot, int planeIndex,
                                                  PlaneSkinTargets*& targets);
  // Names, without changing anything, the variant that plane `planeIndex`
  // (a child of `planeParent`) shows, with its skin targets; none without
  // a parent, past its children or without a group.
  static eng::Transform* GetActivePlaneVariant(const std::vector<eng::Ref<PlaneUpgradeVariantGroup>>& groups,
                                               ArmoryDataSaver* store, eng::Transform* planeParent, int planeIndex,
                                               PlaneSkinTargets*& targets);
};
