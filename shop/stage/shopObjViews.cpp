// The preview stage's views of one item: a plane in the equipped skin, a
// skin previewed on the stage plane, a gun, a bomb mesh, the reward bar's
// first gun; and the drag that turns the shown item.
#include <string>

#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/math/space/Quat.h"
#include "engine/math/vector/Vec3.h"
#include "engine/time/Time.h"
#include "shop/shopmanager.h"
#include "shop/skins/PlaneSkinTargets.h"
#include "shop/stage/shopObj.h"

namespace {
void SetShown(const eng::Ref<eng::GameObject>& obj, bool on) {
  if (obj) obj->SetActive(on);
}
void SetShown(const eng::Ref<eng::Transform>& t, bool on) {
  if (t) t->gameObject()->SetActive(on);
}
}  // namespace

void shopObj::ChangeJet(int jetNo, bool isUnLocked) {
  SetShown(container, true);
  // Set before the planeParent check, so ChangeJetSkin gets this index even on a stage without
  // planes.
  jetno = jetNo;
  SetShown(RocketParent, false);
  SetShown(gunParent, false);
  SetShown(gunObj, false);
  if (!planeParent) return;
  // Switches planeParent back on as well, which the gun and bomb views hide.
  ShowPlane(jetNo);
  if (sM) sM->SetEpicExtras(epicJetObj.get(), jetNo, normalBlade.get(), sM->SKinSelectedNo);
  if (sM && sM->isArmoryopen) return;  // the armory page decides the look
  if (isUnLocked)
    UnlockMethod();
  else
    LockMethod();
}

void shopObj::ChangeJetSkin(int selectedNo, int skinNo) {
  shopmanager* shop = sM.get();
  if (!shop) {
    eng::Debug::LogWarning("shopObj:: no shop manager; the stage plane keeps its skin.", this);
    return;
  }
  // Works on plane jetno, so setObj or ChangeJet has to have chosen the plane before a skin is
  // previewed.
  eng::Sprite* body = shop->ShopObjSetJetSkin(selectedNo, skinNo, epicJetObj.get(), jetno, normalBlade.get());
  // The wings keep the equipped skin (its extras sit on the player's plane,
  // not on the stage plane).
  eng::Sprite* wing = shop->SetJetSkin();
  PlaneSkinTargets* targets = nullptr;
  // Looks up the variant already showing, so a preview does not choose a new upgrade look.
  GetActivePlaneVariant(jetno, targets);
  // Without a body sprite the wings are not set either.
  if (body) ApplyPlaneSkin(jetno, targets, body, wing);
  SetShown(RocketParent, false);
}

void shopObj::setLoadImg(int value, bool isPlane) {
  SetShown(container, true);
  SetShown(gunObj, false);
  if (!isPlane) {
    SetShown(planeParent, false);
    if (sM) sM->TurnOffExtras(epicJetObj.get());
  } else if (planeParent) {
    // jetno is not updated here, so skin previews still address the plane from the last setObj or
    // ChangeJet.
    ShowPlane(value);
    if (sM) sM->SetEpicExtras(epicJetObj.get(), value, normalBlade.get(), sM->SKinSelectedNo);
  }
  SetShown(UnlockObj, false);
  if (shopImg) shopImg->color = eng::Color(1, 1, 1, 1);
  if (ItemImg) ItemImg->color = eng::Color(1, 1, 1, 1);
}

void shopObj::ChangeGun(int gunNo, bool isUnLocked) {
  SetShown(container, true);
  SetShown(planeParent, false);
  SetShown(RocketParent, false);
  SetShown(gunParent, true);
  // Clears the gun shown before. If gunNo has no child, gunParent stays on but empty, and the
  // locked or unlocked look is set all the same.
  HideChildren(gunParent.get());
  ShowChild(gunParent.get(), gunNo, "gun");
  if (sM) sM->TurnOffExtras(epicJetObj.get());
  if (isUnLocked)
    UnlockMethod();
  else
    LockMethod();
}

void shopObj::ChangeRockets(int ROcketNo, bool isUnLocked) {
  // Has to run before ROcketNo is used, since it can exchange the first two meshes.
  EnsureGreenBombOrder();
  SetShown(container, true);
  SetShown(planeParent, false);
  SetShown(gunParent, false);
  // The sign is tested first, so a negative number is never cast to an unsigned index.
  if (ROcketNo < 0 || ROcketNo >= static_cast<int>(Rockets.size()) || !Rockets[static_cast<std::size_t>(ROcketNo)]) {
    eng::Debug::LogWarning("shopObj:: no bomb mesh " + std::to_string(ROcketNo) + " on the stage.", this);
    SetShown(RocketParent, false);
  } else {
    if (eng::MeshFilter* mesh = RocketMesh.get()) mesh->sharedMesh = Rockets[static_cast<std::size_t>(ROcketNo)];
    SetShown(RocketParent, true);
  }
  if (sM) sM->TurnOffExtras(epicJetObj.get());
  if (isUnLocked)
    UnlockMethod();
  else
    LockMethod();
}

// ---- turning -----------------------------------------------------------------------

float shopObj::DragTurnDegrees(float pointerMotion, int speed, float deltaTime) {
  // A motion of 0.5 at speed 1000 and a 0.02 s frame gives -0.5 x 1000 x 0.02 = -10 degrees.
  return -pointerMotion * static_cast<float>(speed) * deltaTime;
}

void shopObj::StartRot() {
  eng::Debug::Log("Rotating");
  canRotate = true;
  // Freezes the idle at its current frame, so it does not move the plane while the player turns
  // it. The animator stays enabled.
  if (planeanim) planeanim->speed = 0;
}

void shopObj::StopRot() {
  canRotate = false;
  // Sets normal speed, not the speed from before the drag.
  if (planeanim) planeanim->speed = 1;
}

void shopObj::Update() {
  if (!canRotate || !rotParent) return;
  const float degrees = DragTurnDegrees(eng::Input::GetAxis("Mouse X"), rotSpeed, eng::Time::deltaTime());
  // The axis is the world's vertical, so a tilted parent still turns upright.
  if (degrees != 0) rotParent->Rotate(eng::Vec3(0, 1, 0), degrees, eng::Space::World);
}

// ---- the reward bar's gun, closing, the saved views ---------------------------------

void shopObj::SetFirstGUn(bool Enabled) {
  HideChildren(planeParent.get());
  if (sM) sM->TurnOffExtras(epicJetObj.get());
  if (eng::Transform* guns = gunParent.get()) {
    // Disabling does not switch the gun parent off; gun 0 and the container are hidden instead.
    if (Enabled) guns->gameObject()->SetActive(true);
    if (guns->childCount() > 0) guns->GetChild(0)->gameObject()->SetActive(Enabled);
  }
  // The plane parent's rotation is reset only while this component is disabled; rotParent keeps
  // its turn.
  if (!enabled()) {
    if (eng::Transform* planes = planeParent.get()) {
      if (planes->childCount() > 0) planes->GetChild(0)->gameObject()->SetActive(false);
      planes->set_localRotation(eng::Quat::identity);
    }
  }
  SetShown(container, Enabled);
}

// The container stays as it is, so the stage itself may remain up, empty.
void shopObj::CloseAll() {
  HideChildren(planeParent.get());
  if (sM) sM->TurnOffExtras(epicJetObj.get());  // the extras go with the planes
  HideChildren(gunParent.get());
  SetShown(RocketParent, false);
  SetShown(UnlockObj, false);
  StartAnim();
}

// Only the parents were hidden by ShowCrate, so the plane or gun chosen before reappears with
// them. The epic extras and the camera are not restored here.
void shopObj::SetLastState() {
  SetShown(planeParent, LastPlaneState);
  SetShown(gunParent, LastGunState);
  SetShown(RocketParent, LastRocketState);
}
