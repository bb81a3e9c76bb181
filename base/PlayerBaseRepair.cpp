// The screen's attacked state and the repair: a damaged base blocks the
// brick button and offers a repair in bricks or for a rewarded video
// ("FreeRestore"); the repair routine restores the buildings and the view.
#include <string>

#include "base/Base.h"
#include "base/PlayerBase.h"
#include "base/speechBubble.h"
#include "engine/anim/Animator.h"
#include "engine/camera/Light.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/ProgressionPrefKeys.h"
#include "foundation/ads/RewardPayment.h"
#include "foundation/ads/admanager.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/sdk/pluginScript.h"

ENG_METHODS(PlayerBase, RepairBuildings, RVRepairBase)

namespace {
void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (eng::GameObject* g = go.get()) g->SetActive(on);
}
// Fades the light to the given colour over one second. The callbacks hold a Ref and test it on
// each call, because the light can go away while the tween still runs; the link ties the tween to
// the light's object.
void TweenLight(eng::Light* light, eng::Color to) {
  if (!light) return;
  eng::Ref<eng::Light> ref = light;
  eng::tw::ToColor([ref] { return ref ? ref->color : eng::Color(1, 1, 1, 1); },
                   [ref](eng::Color c) {
                     if (eng::Light* l = ref.get()) l->color = c;
                   },
                   to, 1)
      .SetLink(light->gameObject());
}
}  // namespace

bool PlayerBase::HoldsSkipTicket() const { return RewardPayment::SceneHoldsTicket(); }

// Puts the screen into its attacked look when the base has been attacked, and in any case
// refreshes the repair price and button. It never restores the normal look; that is done at the
// end of Repair.
void PlayerBase::CheckBrickCount() {
  const Base* b = base.get();
  const int cost = b ? b->RepairBrickNoPref : 0;
  if (b && b->attackedBaseNoPref != 0) {
    for (const auto& o : hasBricksObj) Show(o, false);
    for (const auto& o : noBricksObj) Show(o, true);
    Show(skipItsObj, HoldsSkipTicket());
    Show(LockedCam, true);
    // The camera's animator stays off while the locked camera is shown; Repair switches it on
    // again half a second after the buildings are restored.
    if (eng::Animator* cam = CamAnim.get()) cam->set_enabled(false);
    TweenLight(dLight.get(), lightColor);
  }
  if (eng::Text* t = RepairBrickNoText.get()) t->text = std::to_string(cost);
  // Holding exactly the price is enough: with a cost of 120, 120 bricks enable the button and 119
  // do not.
  if (eng::Button* button = repairButton.get()) button->interactable = brickNoPref >= cost;
}

void PlayerBase::RepairBuildings() { RepairButton(false); }

void PlayerBase::RepairButton(bool isRv) {
  const Base* b = base.get();
  // An undamaged base returns here, before any bricks are taken.
  if (!b || b->attackedBaseNoPref == 0) return;
  if (!isRv) {
    const int cost = b->RepairBrickNoPref;
    if (brickNoPref < cost) return;
    // With 500 bricks and a cost of 120, 380 remain, and that same figure is saved, shown in both
    // texts and reported as the balance.
    brickNoPref -= cost;
    eng::Prefs::SetInt(ProgressionPrefKeys::Bricks, brickNoPref);
    if (eng::Text* t = TotalBrickText.get()) t->text = std::to_string(brickNoPref);
    if (eng::Text* t = UIBrickText.get()) t->text = std::to_string(brickNoPref);
    if (pluginScript* analytics = pluginScript::Instance.get())
      analytics->MoneyTransaction(true, cost, brickNoPref, "BaseRepair", "bricks", "NO SHOP");
  }
  StartCoroutine(Repair());
}

// Only asks for the payment; the repair itself starts in OnRepairVideo. The ticket mark is
// refreshed here and again there, because paying may use a ticket up.
void PlayerBase::RVRepairBase() {
  admanager::RewardButtonFor("FreeRestore", this, &PlayerBase::OnRepairVideo, skipItsObj.get(), false);
  Show(skipItsObj, HoldsSkipTicket());
}

void PlayerBase::OnRepairVideo(RewardPayment::Means) {
  // Paid by a watched video or a skip ticket: the repair is free.
  RepairButton(true);
  Show(skipItsObj, HoldsSkipTicket());
}

// Runs on a fixed schedule: sound, shake, light and particles at once, the locked camera off after
// 0.25 s, the buildings restored after 1 s, and the normal buttons back after 1.5 s.
eng::Routine PlayerBase::Repair() {
  if (AudioManager* audio = AudioManager::instance.get()) audio->Play("Repair");
  if (!noBricksObj.empty()) Show(noBricksObj.front(), false);
  DisableSpeechBubble();
  if (eng::Animator* anim = BuildingbrickButtonAnim.get()) {
    anim->gameObject()->SetActive(true);
    anim->SetBool("ContinueShake", true);
  }
  TweenLight(dLight.get(), eng::Color(1, 1, 1, 1));
  if (eng::ParticleSystem* p = repairParticle.get()) p->Play();
  co_await eng::Wait{0.25f};
  Show(LockedCam, false);
  co_await eng::Wait{0.75f};
  if (eng::Animator* anim = BuildingbrickButtonAnim.get()) anim->gameObject()->SetActive(false);
  // The base is fetched again after the waits, since it may have gone in the meantime.
  if (Base* b = base.get()) {
    b->RepairAllBuildings();
    b->ResetBaseAttackNo();
  }
  // FixedUpdate refuses to throw while this flag is set, and sets it again when it finds an attack
  // count. The count is therefore reset in the same stretch between two waits.
  isBaseDamaged = false;
  co_await eng::Wait{0.5f};
  if (eng::Animator* cam = CamAnim.get()) cam->set_enabled(true);
  for (const auto& o : noBricksObj) Show(o, false);
  for (const auto& o : hasBricksObj) Show(o, true);
  BrickCheck();
  if (eng::ParticleSystem* p = restoreParticle.get()) p->Play();
  if (Base* b = base.get())
    eng::tw::PunchScale(b->transform(), eng::Vec3(0.01f, 0.01f, 0.01f), 0.6f, 10, 1).SetLink(b->gameObject());
}
