/*
 * Carries the boss from intro to death. StartFight scales the health and runs one of two intro
 * coroutines, both of which end by raising the appeared signal. PlayBossFIghtButton then starts
 * the coroutine that sets canFight and canHit, which open the throw timer in Update and the bullet
 * damage in OnTriggerEnter. Update only triggers the throw animation: Collect or CollectRocket
 * fills throwObj, and Throw releases it. Health falls through bullets and ReduceHealth, and Update
 * starts Dead once it reaches zero.
 */
#include "combat/boss/fight/Boss.h"

#include "combat/boss/AIManager.h"
#include "combat/boss/ShooterCntrl.h"
#include "combat/boss/fight/throwobjects.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/GameObject.h"
#include "engine/math/random/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/events/VoidSignalChannelSO.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/sdk/pluginScript.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "run/plane/planeCntrlr.h"
#include "shop/shopmanager.h"
#include "shop/stage/shopObj.h"

ENG_COMPONENT(Boss, eng::Behaviour)
ENG_FIELDS(Boss, anim, bossCam, gM, aM, rotParent, health, BossSkin, entryParticle, gameplaypanel, bosspanel,
           firstSlider, secoundSlider, pC, bossKillTime, throwObj, handPos, isKong, isGodzilla, movePos, reachPos, tO,
           moveSpeed, squidAudio, bossAudio, bossHipPos, bossCamPos, COllectRadius, thanosParticle, _bossAppearedSignal)
ENG_METHODS(Boss, StartFight, PlayBossFIghtButton, StopBossFight, Collect, CollectRocket, Throw, RotateStart, RotateEnd,
            PlaySound, PlayDieSound, PlaySquidAudio, PlayEntryParticle, Shake, PlayThanosBlast, ResetToBomb)

gamemanager* Boss::GM() const { return gM ? gM.get() : gamemanager::Instance.get(); }
// The reference set on the component wins over the global instance. Either way the result can be
// null, so callers check it.
AIManager* Boss::AI() const { return aM ? aM.get() : AIManager::Instance.get(); }

void Boss::SetShooterFire(bool can) {
  if (gamemanager* gm = GM(); gm && gm->sC) gm->sC->canshoot = can;
}

void Boss::SlideGun(eng::Vec3 to) {
  gamemanager* gm = GM();
  if (gm && gm->gunObj) eng::tw::LocalMove(gm->gunObj->transform(), to, 1).SetLink(gm->gunObj.get());
}

namespace {
void StopShotLoop() {
  if (AudioManager* audio = AudioManager::instance.get()) audio->Pause("bulletshoot");
}

IngameUI* Hud(gamemanager* gm) { return gm && gm->UI ? gm->UI.get() : IngameUI::Instance.get(); }
}  // namespace

// ---- intro -----------------------------------------------------------------

void Boss::StartFight() {
  // The reduction is a percentage: 50 health with a reduction of 20 becomes 50 * 80 / 100 = 40.
  // The result is written back into health, so a second call would reduce it again.
  health = health * (100 - ABmanager::endBossHpReduction()) / 100;
  // Taken after the reduction, so that the bars measure against the health the fight really starts
  // with.
  totalHealth = health;
  // The first throw comes 1 to 3.1 seconds into the fight, not into the intro, because Update
  // counts down only while canFight is set.
  throwTimer = eng::Random::Range(1.f, 3.1f);
  gamemanager* gm = GM();
  if (gm && gm->sC) gm->sC->bossFight = true;
  StartCoroutine(isGodzilla ? GodzillaFight() : KongFight());
  if (IngameUI* ui = Hud(gm); ui && ui->commonPanel) ui->commonPanel->SetActive(false);
  StopShotLoop();
}

// The part both intros share. StartRVFIght undoes the camera, gun and fire changes made here, so a
// change to one of these needs its counterpart there.
void Boss::IntroCommon() {
  if (gameplaypanel) gameplaypanel->SetActive(false);
  SetShooterFire(false);
  SlideGun(eng::Vec3(0, 0, -0.2f));
  // The blend time is set before the boss camera is activated, so that the switch to that camera
  // already uses it.
  if (gamemanager* gm = GM(); gm && gm->cB) gm->cB->defaultBlend.time = 1;
  if (bossCam) bossCam->SetActive(true);
  if (anim) anim->SetTrigger("fight");
}

// The skin appears one second after the camera switch, and the signal follows 3.5 seconds later,
// 4.5 seconds after the start.
eng::Routine Boss::KongFight() {
  IntroCommon();
  co_await eng::Wait{1};
  for (const auto& s : BossSkin)
    if (s) s->SetActive(true);
  co_await eng::Wait{3.5f};
  if (_bossAppearedSignal) _bossAppearedSignal->Raise();
}

eng::Routine Boss::GodzillaFight() {
  for (const auto& s : BossSkin)
    if (s) s->SetActive(true);
  if (movePos) {
    // moveSpeed is a duration here, and the wait below uses the same number, so the walk is over
    // before the shared intro begins. With the default 2, the signal comes after 2 + 3.1 + 1.9 = 7
    // seconds; without movePos both walk and wait are skipped.
    eng::tw::Move(transform(), movePos->position(), moveSpeed).SetEase(eng::tw::Ease::Linear).SetLink(gameObject());
    co_await eng::Wait{moveSpeed};
  }
  IntroCommon();
  co_await eng::Wait{3.1f};
  if (reachPos)
    eng::tw::Move(transform(), reachPos->position(), 1).SetEase(eng::tw::Ease::Linear).SetLink(gameObject());
  co_await eng::Wait{1.9f};
  if (_bossAppearedSignal) _bossAppearedSignal->Raise();
}

// ---- fight -----------------------------------------------------------------

void Boss::PlayBossFIghtButton() { StartCoroutine(StartRVFIght()); }

// Gives the camera and the gun a second to return before either side can do damage.
eng::Routine Boss::StartRVFIght() {
  if (bossCam) bossCam->SetActive(false);
  gamemanager* gm = GM();
  if (IngameUI* ui = Hud(gm); ui && ui->bossFightActivePanel) ui->bossFightActivePanel->SetActive(true);
  SlideGun(eng::Vec3::zero);
  co_await eng::Wait{1};
  // Both flags stay false through the intro, so until this point bullets cost the boss nothing and
  // no throw is triggered.
  canFight = true;
  canHit = true;
  if (bosspanel) bosspanel->SetActive(true);
  SetShooterFire(true);
}

void Boss::Update() {
  if (canFight && health > 0) {
    throwTimer -= eng::Time::deltaTime();
    if (throwTimer <= 0) {
      if (anim) anim->SetTrigger("throw");
      // Later throws are spaced 7 to 8.1 seconds apart, much wider than the delay before the
      // first.
      throwTimer = eng::Random::Range(7.f, 8.1f);
    }
  } else if (canFight && health <= 0) {
    // Cleared before Dead is started, so that the next frame fails both conditions and the death
    // sequence runs only once.
    canFight = false;
    isDead = true;
    StartCoroutine(Dead());
  }
  if (isDead && bossCamPos && bossHipPos) {
    // The camera point follows the hip on the ground plane and keeps its own height: a hip at (3,
    // 1, 8) and a camera point at height 6 give (3, 6, 8).
    const eng::Vec3 cam = bossCamPos->position();
    const eng::Vec3 hip = bossHipPos->position();
    bossCamPos->set_position(eng::Vec3(hip.x, cam.y, hip.z));
  }
}

// Both bars go to the same fill, the second one later and slower, so the loss stays visible for a
// moment. At 39 of 40 health the fill is 0.975. The zero check covers calls made before StartFight
// has set totalHealth.
void Boss::FillBars(float first, float second, float delay) {
  const float fill = totalHealth > 0 ? health / totalHealth : 0;
  if (firstSlider) eng::tw::FillAmount(firstSlider.get(), fill, first).SetLink(gameObject());
  if (secoundSlider) eng::tw::FillAmount(secoundSlider.get(), fill, second).SetDelay(delay).SetLink(gameObject());
}

void Boss::OnTriggerEnter(eng::Collider* other) {
  if (!other || !canHit || !other->gameObject()->CompareTag("bullet")) return;
  const eng::Vec3 at = other->transform()->position();
  AIManager* ai = AI();
  if (ai) ai->PlayHit(at, 1);
  health -= 1;
  FillBars(0.1f, 0.3f, 0.5f);
  if (ai) ai->ShowBossKill(at, 1);
  other->gameObject()->SetActive(false);
}

// Takes the loss without looking at canHit and may leave health below zero; the death itself is
// left to the next Update.
void Boss::ReduceHealth(float no) {
  health -= no;
  FillBars(0.3f, 0.6f, 0.8f);
  if (anim) anim->SetTrigger("hurt");
}

eng::Routine Boss::Dead() {
  if (bosspanel) bosspanel->SetActive(false);
  // Throw parents released objects to rotParent, so switching off both the held object and that
  // parent removes whatever could still reach the plane.
  if (throwObj) throwObj->gameObject()->SetActive(false);
  if (rotParent) rotParent->gameObject()->SetActive(false);
  SetShooterFire(false);
  SlideGun(eng::Vec3(0, 0, -0.85f));
  gamemanager* gm = GM();
  planeCntrlr* plane = pC ? pC.get() : (gm ? gm->pC.get() : nullptr);
  if (plane && plane->bossFightRotateAnim) plane->bossFightRotateAnim->set_enabled(false);
  if (anim) anim->SetTrigger("dead");
  if (bossCam) bossCam->SetActive(true);
  StopShotLoop();
  co_await eng::Wait{1};
  // Slow motion lasts for the next wait only; the scale is back at 1 before the win is shown.
  eng::Time::set_timeScale(0.3f);
  co_await eng::Wait{0.5f};
  eng::Time::set_timeScale(1);
  co_await eng::Wait{static_cast<float>(bossKillTime)};
  if (bossCam) bossCam->SetActive(false);
  if (bosspanel) bosspanel->SetActive(false);
  IngameUI* ui = Hud(gm);
  if (ui) ui->Win(1);
  // The level is reported as levelNoPref plus one, so index 4 is sent as 5. Without a HUD the
  // number sent is 1.
  if (pluginScript* analytics = pluginScript::Instance.get())
    analytics->OptionalLevelCompleted(plane ? plane->SetBossName() : std::string(), ui ? ui->levelNoPref + 1 : 1);
}

// Ends the level as a win without the death sequence, whatever health is left.
void Boss::BaseGift() {
  if (bossCam) bossCam->SetActive(false);
  if (bosspanel) bosspanel->SetActive(false);
  if (IngameUI* ui = Hud(GM())) ui->Win(1);
}

void Boss::StopBossFight() {
  BaseGift();
  SlideGun(eng::Vec3(0, 0, -0.85f));
}

// ---- animation events --------------------------------------------------------

void Boss::Collect() {
  // Takes the first collider tagged "obs" within COllectRadius of the hand. When there is none,
  // throwObj keeps its earlier value.
  if (!handPos) return;
  for (eng::Collider* c : eng::Physics::OverlapSphere(handPos->position(), COllectRadius)) {
    if (!c->gameObject()->CompareTag("obs")) continue;
    throwObj = c->transform();
    throwObj->SetParent(handPos.get(), true);
    // Zeroing the local position after the parent change puts the object exactly at the hand.
    throwObj->set_localPosition(eng::Vec3::zero);
    return;
  }
}

void Boss::CollectRocket() {
  if (tO.empty()) return;
  // The index advances before it is used, so three objects are taken in the order 1, 2, 0, and a
  // single object is taken every time.
  toCount = toCount + 1 >= static_cast<int>(tO.size()) ? 0 : toCount + 1;
  throwObj = tO[static_cast<std::size_t>(toCount)];
}

void Boss::Throw() {
  if (!throwObj) return;
  eng::GameObject* go = throwObj->gameObject();
  go->SetActive(true);
  throwObj->SetParent(rotParent.get(), true);
  if (throwobjects* t = go->GetComponent<throwobjects>()) {
    // The boss and the manager are handed over before the component is enabled, so it has them
    // from its first active frame.
    t->bS = this;
    t->aM = AI();
    t->set_enabled(true);
  }
  // Letting go of the reference makes a repeated throw event do nothing until another object is
  // collected.
  throwObj = nullptr;
}

void Boss::RotateStart() { eng::tw::LocalRotate(transform(), eng::Vec3(0, 173, 0), 0.5f).SetLink(gameObject()); }

void Boss::RotateEnd() { eng::tw::LocalRotate(transform(), eng::Vec3(0, 139, 0), 0.2f).SetLink(gameObject()); }

void Boss::PlaySound() {
  // playAudio is a latch: the sound plays once, however often the animation event fires.
  if (playAudio || !bossAudio) return;
  playAudio = true;
  bossAudio->Play();
}

void Boss::PlayDieSound() {
  if (!bossAudio) return;
  // Uses the same source as PlaySound, and the doubled pitch stays on it afterwards.
  bossAudio->pitch = 2;
  bossAudio->Play();
}

void Boss::PlaySquidAudio() {
  if (squidAudio) squidAudio->Play();
}

void Boss::PlayEntryParticle() {
  if (entryParticle) entryParticle->Play();
  if (gamemanager* gm = GM()) gm->BulletShake(transform()->position());
}

void Boss::Shake() {
  if (gamemanager* gm = GM()) gm->BulletShake(transform()->position());
  if (AudioManager* audio = AudioManager::instance.get()) audio->Play("walk");
}

void Boss::PlayThanosBlast() {
  if (thanosParticle) thanosParticle->Play();
}

void Boss::ResetToBomb() {
  if (const shopmanager* shop = shopmanager::Instance.get(); shop && shop->sO && shop->sO->UnlockObj)
    shop->sO->UnlockObj->SetActive(false);
  if (gamemanager* gm = GM()) gm->SetLight();
}
