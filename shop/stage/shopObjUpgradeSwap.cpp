// The lift-and-swap of the preview stage: when a plane reaches a new upgrade
// look, the stage lifts it, swaps in the new variant with the equipped skin
// and sets it down, then runs the loop effect until the next swap.
#include "engine/core/Debug.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "foundation/audio/AudioManager.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "shop/skins/PlaneSkinTargets.h"
#include "shop/stage/PlaneUpgradeVariantGroup.h"
#include "shop/stage/shopObj.h"
#include "shop/shopmanager.h"

eng::Transform* shopObj::GetUpgradeLiftRoot() const {
  return _upgradeLiftRoot ? _upgradeLiftRoot.get() : planeParent.get();
}

eng::Transform* shopObj::ExtrasBesideLift(const eng::Transform* lift) const {
  eng::Transform* extras = epicJetObj.get();
  // Extras under the lift already move with it, and moving a root above the lift would carry the
  // lift along; either way the height would count twice.
  if (!extras || !lift || extras->IsChildOf(lift) || lift->IsChildOf(extras)) return nullptr;
  return extras;
}

void shopObj::PlayUpgradeParticles() {
  eng::ParticleSystem* loop = _upgradeLoopParticles.get();
  if (!loop) return;
  // StopUpgradeParticles turns emission off, so Play alone would bring no new particles. A loop
  // already playing is not restarted.
  loop->emission.enabled = true;
  if (!loop->isPlaying()) loop->Play();
}

void shopObj::StopUpgradeParticles() {
  eng::ParticleSystem* loop = _upgradeLoopParticles.get();
  if (!loop) return;
  loop->emission.enabled = false;
  // Ends emission only, so particles already in the air live out their time; true includes the
  // child systems.
  loop->Stop(true, eng::StopBehavior::StopEmitting);
}

void shopObj::PlayUpgradeSfx(const std::string& key) {
  if (key.empty()) return;
  if (AudioManager* audio = AudioManager::instance.get()) audio->Play(key);
}

// The same variant and skin steps as in ShowPlane, without changing which plane is active. A null
// sprite leaves the texture as it is.
void shopObj::ApplyUpgradeNow(eng::Transform* plane, int planeIndex) {
  PlaneSkinTargets* targets = nullptr;
  ApplyPlaneUpgradeVariant(plane, planeIndex, targets);
  if (shopmanager* shop = sM.get())
    if (eng::Sprite* skin = shop->SetJetSkin()) ApplyPlaneSkin(planeIndex, targets, skin, nullptr);
}

void shopObj::PlayPlaneUpgradeVisualSwap(int planeIndex) {
  eng::Transform* parent = planeParent.get();
  eng::Transform* lift = GetUpgradeLiftRoot();
  if (!parent || planeIndex < 0 || planeIndex >= parent->childCount() || !lift) {
    eng::Debug::LogWarning("shopObj:: no stage plane " + std::to_string(planeIndex) + " to swap.", this);
    return;
  }
  eng::Transform* plane = parent->GetChild(planeIndex);
  PlaneUpgradeVariantGroup* group = nullptr;
  // A plane without a variant group has nothing to swap, so neither its model nor its skin is
  // touched.
  if (!PlaneUpgradeVariantGroup::TryGetVariantGroup(_planeVariantGroups, plane, planeIndex, group)) return;

  ArmoryDataSaver* store = PlaneUpgradeVariantGroup::GetArmorySave(sM.get(), _armorySave.get());
  // target is the look the saved upgrade level calls for, active the one now on the stage. Target
  // 2 with active 1 plays the lift; 1 and 1, or a negative index on either side, goes straight to
  // ApplyUpgradeNow.
  const int target =
      PlaneUpgradeVariantGroup::GetValidVariantIndex(group->_variants, group->GetShownVariantIndex(store, planeIndex));
  const int active = PlaneUpgradeVariantGroup::GetActiveVariantIndex(group->_variants);
  if (!PlaneUpgradeVariantGroup::UsePlaneUpgradeVisuals(store) || !parent->gameObject()->activeInHierarchy() ||
      target < 0 || active < 0 || target == active) {
    ApplyUpgradeNow(plane, planeIndex);
    return;
  }

  plane->gameObject()->SetActive(true);
  StopUpgradeParticles();
  PlayUpgradeSfx(_upgradeLiftSfxKey);
  // The armory page counts the plane's abilities up as the swap starts.
  if (shopmanager* shop = sM.get())
    if (ArmoryUI* armory = shop->armoryUI.get()) armory->TryPlayPlaneAbilityUpgradeAnimation(planeIndex);

  const float rest = lift->localPosition().y;
  // Two sequences must not move the same lift at once.
  _planeUpgradeSequence.Kill();
  // The epic extra sits on the plane: when its root is not under the lift
  // root it rises and comes down by the same height, from where it stands.
  eng::Transform* extras = ExtrasBesideLift(lift);
  // The lift goes to an absolute height, the extras by the same difference. With the lift resting
  // at 0.5 and a lift height of 3.5 the rise is 3, so extras at 1.2 go to 4.2 and later return to
  // 1.2.
  const float extrasRest = extras ? extras->localPosition().y : 0.f;
  eng::Ref<shopObj> self = this;
  // The callbacks run well after this method returns, so they hold references and test them before
  // use.
  eng::Ref<eng::Transform> planeRef = plane;
  eng::tw::Sequence& seq = eng::tw::NewSequence();
  seq.Append(eng::tw::LocalMoveY(lift, _upgradeLiftY, _upgradeLiftDuration).SetEase(_upgradeLiftEase));
  if (extras)
    seq.Join(eng::tw::LocalMoveY(extras, extrasRest + (_upgradeLiftY - rest), _upgradeLiftDuration)
                 .SetEase(_upgradeLiftEase));
  seq.AppendCallback([self] {
    if (self) PlayUpgradeSfx(self->_upgradeSwapSfxKey);
  });
  // The plane waits at the top before the model changes. With the default times the swap falls at
  // 0.35 + 0.8 = 1.15 s and the drop ends at 1.5 s.
  seq.AppendInterval(_upgradeSwapDelay);
  seq.AppendCallback([self, planeRef, planeIndex] {
    if (self && planeRef) self->ApplyUpgradeNow(planeRef.get(), planeIndex);
  });
  seq.Append(eng::tw::LocalMoveY(lift, rest, _upgradeDropDuration).SetEase(_upgradeDropEase));
  if (extras) seq.Join(eng::tw::LocalMoveY(extras, extrasRest, _upgradeDropDuration).SetEase(_upgradeDropEase));
  // The loop effect waits for the drop to end, so it starts with the plane back at rest.
  seq.OnComplete([self] {
    if (self) self->PlayUpgradeParticles();
  });
  seq.SetLink(gameObject());
  // Kept so that the next swap can end this one.
  _planeUpgradeSequence = eng::tw::TweenHandle(&seq);
}
