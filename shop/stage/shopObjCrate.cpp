// The preview stage's crate view, shown by the loot crate screen.

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tweens.h"
#include "shop/shopmanager.h"
#include "shop/stage/shopObj.h"

ENG_METHODS(shopObj, ShowCrate, OpenCrate, CloseCrate, ResetCrate)

namespace {
// Reads the object's own flag, so a view inside a hidden container still counts as on. A missing
// one counts as off.
bool ActiveOf(const eng::Transform* t) { return t && t->gameObject()->activeSelf(); }
void SetActiveOf(eng::Transform* t, bool on) {
  if (t) t->gameObject()->SetActive(on);
}
void TakePose(eng::Transform* cam, const eng::Transform* pose) {
  if (!cam || !pose) return;
  cam->set_localPosition(pose->localPosition());
  cam->set_localRotation(pose->localRotation());
}
}  // namespace

void shopObj::ShowCrate(int variationNo) {
  if (container) container->SetActive(true);
  // The three flags are read before the views are hidden below. A second call before SetLastState
  // would save the hidden states in their place.
  LastPlaneState = ActiveOf(planeParent.get());
  LastGunState = ActiveOf(gunParent.get());
  LastRocketState = ActiveOf(RocketParent.get());
  SetActiveOf(planeParent.get(), false);
  SetActiveOf(gunParent.get(), false);
  SetActiveOf(RocketParent.get(), false);
  if (sM) sM->TurnOffExtras(epicJetObj.get());
  TakePose(cam.get(), crateCamPos.get());
  if (crateObj) crateObj->SetActive(true);
  SetCrates(variationNo);
}

void shopObj::SetCrates(int variationNo) {
  for (const auto* list : {&topCrateVariants, &bottomCrateVariants})
    for (const auto& part : *list)
      if (part) part->SetActive(false);
  // A kind needs both a lid and a body, so the shorter list sets the limit: with 4 lids and 3
  // bodies, kinds 0 to 2 are valid, and 3 is logged with all parts left hidden.
  const auto count = static_cast<int>(std::min(topCrateVariants.size(), bottomCrateVariants.size()));
  if (variationNo < 0 || variationNo >= count) {
    eng::Debug::LogWarning("shopObj:: crate kind " + std::to_string(variationNo) + " has no look on the stage (" +
                               std::to_string(count) + " kinds).",
                           this);
    return;
  }
  if (auto& top = topCrateVariants[static_cast<std::size_t>(variationNo)]) top->SetActive(true);
  if (auto& bottom = bottomCrateVariants[static_cast<std::size_t>(variationNo)]) bottom->SetActive(true);
}

void shopObj::OpenCrate() {
  if (eng::Animator* anim = crateAnim.get()) anim->SetTrigger("open");
}

void shopObj::CloseCrate() {
  eng::GameObject* crate = crateObj.get();
  if (!crate) return;
  // The completion runs half a second later, so it holds a reference it can test in case the stage
  // is gone by then.
  eng::Ref<shopObj> self = this;
  // The crate ends at scale zero but still active; ResetCrate gives it its size back.
  eng::tw::Scale(crate->transform(), eng::Vec3::zero, 0.5f)
      .SetEase(eng::tw::Ease::InBack)
      .SetLink(crate)
      .OnComplete([self] {
        if (shopObj* stage = self.get()) TakePose(stage->cam.get(), stage->upgradeCamPos.get());
      });
}

void shopObj::ResetCrate() {
  eng::Transform* crate = crateAnim ? crateAnim->transform() : crateObj ? crateObj->transform() : nullptr;
  if (!crate) return;
  // Running tweens on this transform end first, otherwise a shrink in progress would overwrite the
  // restored scale on its next step.
  eng::tw::Kill(crate);
  crate->set_localScale(crateScale);
  if (eng::Animator* anim = crateAnim.get()) anim->SetTrigger("reset");
}
