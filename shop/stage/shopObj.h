#pragma once
// The preview stage: the small 3D set behind the hangar screens (the skin
// shop, the plane-upgrade tutorial), filmed by its own camera and shown on
// the screens through two images. It shows one plane at a time and marks an
// item the player does not own by greying the images (the locked look).
//
// The views: a plane with its upgrade variant and a skin (shopObj.cpp, the
// skin previews and the gun and bomb views in shopObjViews.cpp), the
// lift-and-swap to a plane's new upgrade look (shopObjUpgradeSwap.cpp) and
// the drag turning. The crate views are in shopObjCrate.cpp.

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/camera/Renderer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/MediaAssets.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/graphics/Image.h"

class ArmoryDataSaver;
class PlaneSkinTargets;
class PlaneUpgradeVariantGroup;
class shopmanager;

class shopObj : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> planeParent;  // one child per plane, child i = plane index i
  eng::Ref<shopmanager> sM;
  int jetno = 0;                            // the plane on the stage
  eng::Ref<eng::ParticleSystem> smokePart;  // played when a skin is unlocked
  eng::Ref<eng::GameObject> container;      // root of the stage, shown while a view is up
  eng::Ref<eng::GameObject> UnlockObj;      // shown in the unlocked look
  eng::Ref<eng::Image> shopImg;
  eng::Ref<eng::Image> ItemImg;
  eng::Ref<eng::Transform> rotParent;  // turned by dragging
  eng::Ref<eng::Animator> planeanim;   // idle animation of the stage plane, trigger "upgrade"
  eng::Ref<eng::GameObject> gunObj;    // the gun of the plane-upgrade view
  eng::Ref<eng::Transform> cam;        // the stage camera
  eng::Ref<eng::Transform> upgradeCamPos;
  // Skin renderers of stage planes without skin targets (body renderer by
  // plane index, the wings), the armory store read when the shop manager
  // has none, and the variant group of each stage plane (entries may be
  // missing).
  std::vector<eng::Ref<eng::MeshRenderer>> jetSkin;
  std::vector<eng::Ref<eng::MeshRenderer>> wings;
  eng::Ref<ArmoryDataSaver> _armorySave;
  std::vector<eng::Ref<PlaneUpgradeVariantGroup>> _planeVariantGroups;
  // The one-item views of the item-unlock panel: one child per gun (child i
  // = gun index i), the bomb view with its mesh holder and the bomb meshes
  // by bomb index; whether the bomb view was up.
  eng::Ref<eng::Transform> gunParent;
  eng::Ref<eng::Transform> RocketParent;
  eng::Ref<eng::MeshFilter> RocketMesh;
  std::vector<eng::Ref<eng::Mesh>> Rockets;
  bool LastRocketState = false;
  bool LastPlaneState = false;
  bool LastGunState = false;
  // Epic extras of the stage plane (child skin, grandchild plane) and its
  // standard part, hidden by the bladeless epic skin.
  eng::Ref<eng::Transform> epicJetObj;
  eng::Ref<eng::GameObject> normalBlade;
  int rotSpeed = 1000;     // drag turning factor
  bool canRotate = false;  // a drag is in progress
  // The lift-and-swap: what it lifts (the plane parent when none), the loop
  // effect after a swap, heights, times, eases and sounds.
  eng::Ref<eng::Transform> _upgradeLiftRoot;
  eng::Ref<eng::ParticleSystem> _upgradeLoopParticles;
  float _upgradeLiftY = 3.5f;
  float _upgradeLiftDuration = 0.35f;
  float _upgradeSwapDelay = 0.8f;
  float _upgradeDropDuration = 0.35f;
  eng::tw::Ease _upgradeLiftEase = eng::tw::Ease::OutQuad;
  eng::tw::Ease _upgradeDropEase = eng::tw::Ease::InQuad;
  std::string _upgradeLiftSfxKey;
  std::string _upgradeSwapSfxKey;
  eng::tw::TweenHandle _planeUpgradeSequence;  // the swap in progress, if any

  // ---- plane, skin, gun and bomb views (shopObjViews.cpp) ----
  // Plane jetNo in the equipped skin, unlocked or locked (the look is kept
  // while the shop is open from the armory page).
  void ChangeJet(int jetNo, bool isUnLocked);
  // The stage plane wears skin skinNo (selectedNo non-zero: epic) on its
  // body, the equipped skin on its wings.
  void ChangeJetSkin(int selectedNo, int skinNo);
  // As setObj, without the unlock marker and with the animation untouched.
  void setLoadImg(int value, bool isPlane);
  void ChangeGun(int gunNo, bool isUnLocked);
  void ChangeRockets(int ROcketNo, bool isUnLocked);
  void StartRot();
  void StopRot();
  // The reward bar's first-gun view.
  void SetFirstGUn(bool Enabled);
  void CloseAll();
  // The views saved by the crate view come back.
  void SetLastState();
  void Update() override;
  // The turn of a drag step: -(pointer motion) x rotSpeed x frame time, in
  // degrees about the vertical axis.
  static float DragTurnDegrees(float pointerMotion, int rotSpeed, float deltaTime);

  // ---- the lift-and-swap (shopObjUpgradeSwap.cpp) ----
  // Lifts the stage plane, swaps in the model of its new upgrade level and
  // sets it down; at once without the lift when the stage is hidden or the
  // look does not change.
  void PlayPlaneUpgradeVisualSwap(int planeIndex);
  // The crate view (shopObjCrate.cpp): the views' states saved when a crate
  // is shown, the camera pose, the crate set with its animator (triggers
  // "open" and "reset") and normal scale, and the lid and body of each
  // crate kind.
  eng::Ref<eng::Transform> crateCamPos;
  eng::Ref<eng::GameObject> crateObj;
  eng::Ref<eng::Animator> crateAnim;
  eng::Vec3 crateScale = eng::Vec3::one;
  std::vector<eng::Ref<eng::GameObject>> topCrateVariants;
  std::vector<eng::Ref<eng::GameObject>> bottomCrateVariants;

  // Plane view of plane `value` in the unlocked look; with isPlane false the
  // plane parent is hidden instead.
  void setObj(int value, bool isPlane);
  // The unlocked look: UnlockObj shown, images opaque white, plane animation on.
  void UnlockMethod();
  // The locked look: UnlockObj hidden, images grey (0.5, 0.5, 0.5) at 0.6.
  void LockMethod();
  void SetObjForUI();
  void CloseContainer();
  void StartAnim();
  // Plane animation off, the animator's and the turned parent's rotations reset.
  void StopAnim();
  // The plane-upgrade view: camera to the upgrade pose, plane 0 with the
  // trigger "upgrade", the gun shown.
  void EnablePlaneUpgrade();
  // Ends that view: plane 0 and the gun hidden, the stage hidden.
  void DisablePlaneUpgrade();
  // The upgrade pose with one item of a category: plane `itemIndex`
  // (category 1), bomb mesh `itemIndex` (0) or gun `itemIndex` (any other);
  // the other views hidden. An index without a model is logged and shows
  // nothing of that category.
  void EnablePlaneUpgradeByIndex(int categories, int itemIndex);
  // Hides every plane, gun and the bomb view, and the stage.
  void DisablePlaneUpgradeByIndex();
  // Puts the first two bomb meshes in the green-bomb switch's order, by
  // their asset names, when the switch can be read.
  void EnsureGreenBombOrder();
  // ---- crate view (shopObjCrate.cpp) ----
  // Crate view of kind variationNo: the plane, gun and bomb views saved and
  // hidden, the camera to the crate pose, the crate set with that kind's lid
  // and body.
  void ShowCrate(int variationNo);
  void SetCrates(int variationNo);
  // The crate's "open" trigger.
  void OpenCrate();
  // The crate shrinks away (0.5 s, back-in); then the camera returns to the
  // upgrade pose.
  void CloseCrate();
  // The crate back to its normal scale; its "reset" trigger.
  void ResetCrate();
  void OnEnable() override;
  void OnDisable() override;

  // The variant rules of the stage's planes (see PlaneUpgradeVariantGroup).
  eng::Transform* ApplyPlaneUpgradeVariant(eng::Transform* planeRoot, int planeIndex, PlaneSkinTargets*& targets);
  eng::Transform* GetActivePlaneVariant(int planeIndex, PlaneSkinTargets*& targets);
  void ApplyPlaneSkin(int planeIndex, PlaneSkinTargets* activeTargets, eng::Sprite* bodyTexture,
                      eng::Sprite* wingTexture);

 private:
  static void HideChildren(eng::Transform* parent);
  // Shows child `index`; false (logged) when there is none.
  bool ShowChild(eng::Transform* parent, int index, const char* what);
  void ApplyUpgradeNow(eng::Transform* plane, int planeIndex);
  eng::Transform* GetUpgradeLiftRoot() const;
  // The epic extras' root when the lift does not carry it (neither under the
  // lift root nor above it); none otherwise.
  eng::Transform* ExtrasBesideLift(const eng::Transform* lift) const;
  void PlayUpgradeParticles();
  void StopUpgradeParticles();
  static void PlayUpgradeSfx(const std::string& key);
  // Shows the plane parent with only child `plane`, its upgrade variant and
  // the equipped skin; false when there is no plane parent or no such child
  // (logged).
  bool ShowPlane(int plane);
};
