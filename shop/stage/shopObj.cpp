/*
 * Shows one item at a time on the preview stage by switching scene objects on and off, and sets
 * the locked or unlocked look. Plane views run through ShowPlane, which activates one child, has
 * its upgrade variant chosen and hands the skin targets found there to the skin step. Epic extras
 * are separate: setObj adds them after the plane is shown, and views without a plane turn them
 * off. jetno carries the stage plane's index over to later skin previews. The bomb list can change
 * order while the component is enabled, so a bomb index has meaning only after
 * EnsureGreenBombOrder.
 */
#include "shop/stage/shopObj.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/math/color/Color.h"
#include "engine/math/space/Quat.h"
#include "engine/scene/Reflection.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"
#include "foundation/switches/GreenBombFeature.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "shop/shopmanager.h"
#include "shop/skins/PlaneSkinTargets.h"
#include "shop/stage/PlaneUpgradeVariantGroup.h"

ENG_COMPONENT(shopObj, eng::Behaviour)
ENG_FIELDS(shopObj, planeParent, sM, jetno, smokePart, container, UnlockObj, shopImg, ItemImg, rotParent, planeanim,
           gunObj, cam, upgradeCamPos, jetSkin, wings, _armorySave, _planeVariantGroups, gunParent, RocketParent,
           RocketMesh, Rockets, LastRocketState, LastPlaneState, LastGunState, epicJetObj, normalBlade, rotSpeed,
           _upgradeLiftRoot, _upgradeLoopParticles, _upgradeLiftY, _upgradeLiftDuration, _upgradeSwapDelay,
           _upgradeDropDuration, _upgradeLiftEase, _upgradeDropEase, _upgradeLiftSfxKey, _upgradeSwapSfxKey,
           crateCamPos, crateObj, crateAnim, crateScale, topCrateVariants, bottomCrateVariants)
ENG_METHODS(shopObj, UnlockMethod, LockMethod, SetObjForUI, CloseContainer, StartAnim, StopAnim, EnablePlaneUpgrade,
            DisablePlaneUpgrade, DisablePlaneUpgradeByIndex, StartRot, StopRot, CloseAll, SetLastState)

namespace {
void Show(const eng::Ref<eng::GameObject>& obj, bool on) {
  if (obj) obj->SetActive(on);
}
void Tint(const eng::Ref<eng::Image>& image, eng::Color c) {
  if (image) image->color = c;
}
}  // namespace

bool shopObj::ShowPlane(int plane) {
  eng::Transform* parent = planeParent.get();
  if (!parent) return false;
  // The parent is switched on before the range check, because other views hide it as a whole. With
  // a bad index it therefore stays active with every child off.
  parent->gameObject()->SetActive(true);
  if (plane < 0 || plane >= parent->childCount()) {
    eng::Debug::LogWarning("shopObj:: plane " + std::to_string(plane) + " is not on the stage (" +
                               std::to_string(parent->childCount()) + " planes); nothing shown.",
                           this);
    for (int i = 0; i < parent->childCount(); ++i) parent->GetChild(i)->gameObject()->SetActive(false);
    return false;
  }
  // Each child is set, not just the wanted one, so whichever plane was up before goes off in the
  // same pass.
  for (int i = 0; i < parent->childCount(); ++i) parent->GetChild(i)->gameObject()->SetActive(i == plane);
  // Filled by the variant step and read by the skin step, so the variant has to be applied first
  // for the texture to land on the model now showing.
  PlaneSkinTargets* targets = nullptr;
  ApplyPlaneUpgradeVariant(parent->GetChild(plane), plane, targets);
  // A skin index past its table was logged by the shop; the plane keeps
  // the texture it wears.
  if (eng::Sprite* texture = sM ? sM->SetJetSkin() : nullptr) ApplyPlaneSkin(plane, targets, texture, nullptr);
  return true;
}

eng::Transform* shopObj::ApplyPlaneUpgradeVariant(eng::Transform* planeRoot, int planeIndex,
                                                  PlaneSkinTargets*& targets) {
  return PlaneUpgradeVariantGroup::ApplyPlaneUpgradeVariant(
      _planeVariantGroups, PlaneUpgradeVariantGroup::GetArmorySave(sM.get(), _armorySave.get()), planeRoot, planeIndex,
      targets);
}

eng::Transform* shopObj::GetActivePlaneVariant(int planeIndex, PlaneSkinTargets*& targets) {
  // Takes the plane parent and an index, where the apply call above takes the plane's own root.
  return PlaneUpgradeVariantGroup::GetActivePlaneVariant(
      _planeVariantGroups, PlaneUpgradeVariantGroup::GetArmorySave(sM.get(), _armorySave.get()), planeParent.get(),
      planeIndex, targets);
}

void shopObj::ApplyPlaneSkin(int planeIndex, PlaneSkinTargets* activeTargets, eng::Sprite* bodyTexture,
                             eng::Sprite* wingTexture) {
  PlaneSkinTargets::ApplyPlaneSkin(jetSkin, wings, planeIndex, activeTargets, bodyTexture, wingTexture);
}

// gunParent and RocketParent are left as they are; just the tutorial gun, gunObj, is hidden here.
void shopObj::setObj(int value, bool isPlane) {
  Show(container, true);
  Show(gunObj, false);
  if (!isPlane) {
    if (planeParent) planeParent->gameObject()->SetActive(false);
    UnlockMethod();
    // The extras may hang outside planeParent, so hiding that parent is not enough to remove them.
    if (sM) sM->TurnOffExtras(epicJetObj.get());
    return;
  }
  if (!planeParent) return;  // without planes the view ends with the stage shown
  // The result is not checked: for an index off the stage, jetno still takes the value and the
  // unlocked look is still set.
  ShowPlane(value);
  jetno = value;
  if (sM) sM->SetEpicExtras(epicJetObj.get(), value, normalBlade.get(), sM->SKinSelectedNo);
  UnlockMethod();
}

void shopObj::UnlockMethod() {
  Show(UnlockObj, true);
  Tint(shopImg, eng::Color(1, 1, 1, 1));
  Tint(ItemImg, eng::Color(1, 1, 1, 1));
  StartAnim();
}

// The animation is not touched here, so a plane that was idling goes on idling in grey.
void shopObj::LockMethod() {
  Show(UnlockObj, false);
  Tint(shopImg, eng::Color(0.5f, 0.5f, 0.5f, 0.6f));
  Tint(ItemImg, eng::Color(0.5f, 0.5f, 0.5f, 0.6f));
}

void shopObj::SetObjForUI() { Show(UnlockObj, false); }

void shopObj::CloseContainer() { Show(container, false); }

// Sets the enabled flag alone. A speed of 0 left by StartRot stays until StopRot.
void shopObj::StartAnim() {
  if (planeanim) planeanim->set_enabled(true);
}

void shopObj::StopAnim() {
  if (eng::Animator* anim = planeanim.get()) {
    // Switched off before the reset, so that the animator does not write over the identity
    // rotation.
    anim->set_enabled(false);
    anim->transform()->set_localRotation(eng::Quat::identity);
  }
  // Drops the turn the player has built up by dragging.
  if (rotParent) rotParent->set_localRotation(eng::Quat::identity);
}

void shopObj::EnablePlaneUpgrade() {
  // Local values are copied, so the camera lands exactly on the marker only if both parents have
  // the same pose. If either reference is missing the camera stays put.
  if (cam && upgradeCamPos) {
    cam->set_localPosition(upgradeCamPos->localPosition());
    cam->set_localRotation(upgradeCamPos->localRotation());
  }
  Show(container, true);
  // jetno keeps its earlier value, so a later ChangeJetSkin still addresses the plane set by
  // setObj or ChangeJet.
  ShowPlane(0);
  if (planeanim) planeanim->SetTrigger("upgrade");
  Show(gunObj, true);
}

// Child 0 is enough because EnablePlaneUpgrade shows plane 0. The camera stays in the upgrade
// pose.
void shopObj::DisablePlaneUpgrade() {
  if (eng::Transform* parent = planeParent.get(); parent && parent->childCount() > 0)
    parent->GetChild(0)->gameObject()->SetActive(false);
  Show(gunObj, false);
  Show(container, false);
}

// ---- one-item views --------------------------------------------------------------

void shopObj::HideChildren(eng::Transform* parent) {
  if (!parent) return;
  for (int i = 0; i < parent->childCount(); ++i) parent->GetChild(i)->gameObject()->SetActive(false);
}

// Siblings are not hidden, so callers run HideChildren first to end up with one item. A missing
// parent returns false without a log line.
bool shopObj::ShowChild(eng::Transform* parent, int index, const char* what) {
  if (!parent) return false;
  if (index < 0 || index >= parent->childCount()) {
    eng::Debug::LogWarning(std::string("shopObj:: no ") + what + " " + std::to_string(index) + " on the stage.", this);
    return false;
  }
  parent->GetChild(index)->gameObject()->SetActive(true);
  return true;
}

// The remote value may arrive while the stage is already up, so the order is set again then.
// OnDisable must remove the same binding.
void shopObj::OnEnable() { OV_RemoteConfigHelper::OnRemoteReady += eng::Bind(this, &shopObj::EnsureGreenBombOrder); }

void shopObj::OnDisable() { OV_RemoteConfigHelper::OnRemoteReady -= eng::Bind(this, &shopObj::EnsureGreenBombOrder); }

void shopObj::EnsureGreenBombOrder() {
  bool greenFirst = false;
  // With no readable switch the list keeps its present order.
  if (!GreenBombFeature::TryGetEnabled(greenFirst)) return;
  GreenBombFeature::EnsureFirstTwoOrderByName<std::vector<eng::Ref<eng::Mesh>>>(
      &Rockets, greenFirst, [](const eng::Ref<eng::Mesh>& m) { return m ? m->assetPath() : std::string(); });
}

void shopObj::EnablePlaneUpgradeByIndex(int categories, int itemIndex) {
  // Must come before Rockets is indexed, or itemIndex 0 or 1 could pick the other bomb's mesh.
  EnsureGreenBombOrder();
  if (cam && upgradeCamPos) {
    cam->set_localPosition(upgradeCamPos->localPosition());
    cam->set_localRotation(upgradeCamPos->localRotation());
  }
  Show(container, true);
  // Everything is hidden before the new item is looked up, so a bad index leaves an empty stage
  // instead of the previous item.
  if (RocketParent) RocketParent->gameObject()->SetActive(false);
  HideChildren(planeParent.get());
  HideChildren(gunParent.get());
  Show(gunObj, false);
  // A skin's extra belongs to the plane views only.
  if (categories != 1 && sM) sM->TurnOffExtras(epicJetObj.get());
  if (categories == 1) {
    ShowPlane(itemIndex);
  } else if (categories == 0) {
    // With three meshes, indices 0 to 2 pass; 3, -1 or an empty slot is logged and RocketParent
    // stays hidden.
    if (itemIndex < 0 || itemIndex >= static_cast<int>(Rockets.size()) ||
        !Rockets[static_cast<std::size_t>(itemIndex)]) {
      eng::Debug::LogWarning("shopObj:: no bomb mesh " + std::to_string(itemIndex) + " on the stage.", this);
      return;
    }
    if (eng::MeshFilter* mesh = RocketMesh.get()) mesh->sharedMesh = Rockets[static_cast<std::size_t>(itemIndex)];
    if (RocketParent) RocketParent->gameObject()->SetActive(true);
    // Lets SetLastState bring the bomb view back. ShowCrate overwrites it with RocketParent's real
    // state.
    LastRocketState = true;
  } else {
    if (gunParent) gunParent->gameObject()->SetActive(true);
    ShowChild(gunParent.get(), itemIndex, "gun");
  }
}

// planeParent and gunParent keep their own active flags, since only their children are hidden;
// ShowCrate would still save them as shown.
void shopObj::DisablePlaneUpgradeByIndex() {
  HideChildren(planeParent.get());
  if (sM) sM->TurnOffExtras(epicJetObj.get());
  HideChildren(gunParent.get());
  if (RocketParent) RocketParent->gameObject()->SetActive(false);
  Show(container, false);
}
