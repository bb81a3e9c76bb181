// partsDestroyer: the win check after the last target and the boss's death
// (dissolve, death sequence, money packs).

#include <algorithm>

#include "combat/endphase/config/BossDeathConfig.h"
#include "combat/endphase/destroyer/partsDestroyer.h"
#include "combat/endphase/destroyer/partsDestroyerInternal.h"
#include "engine/camera/Renderer.h"
#include "engine/core/Lookup.h"
#include "engine/math/random/Random.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"

using parts_destroyer_internal::SetActive;

// ---- win check ---------------------------------------------------------------

void partsDestroyer::CheckWin(bool isLast) {
  // Goes on after the last rocket or once the boss is dead; other landings and misses end here.
  // The second argument passed to gamemanager::CheckWin says whether this target is a boss, not
  // whether it fell.
  if (!isLast && !isBossDead) return;
  gamemanager* gm = gM.get();
  if (UIHealth > 0) {
    if (gm) {
      if (isBoss)
        gm->CheckWin(3, true);
      else
        gm->CheckWin(1.5f, false);
    }
    return;
  }
  if (!isBoss) {
    if (gm) gm->CheckWin(2, false);
    return;
  }
  // The running BossDeathSequence makes the reward and win calls when it finishes; going on here
  // would end the phase before the money packs are out.
  if (_bossDeathSequencePending) return;
  // The flag is shared with BossDeathSequence, so whichever path comes first gives the reward and
  // the other skips it.
  if (!grantedBossReward) {
    grantedBossReward = true;
    if (IngameUI* ui = gm && gm->UI ? gm->UI.get() : IngameUI::Instance.get()) ui->JackpotBossReward();
  }
  if (gm) gm->CheckWin(5.5f, true);
}

// Holds the win check back by one second, or by three when a living boss or mini boss gets its bar
// refilled.
eng::Routine partsDestroyer::DelayedCheck(bool isLast) {
  co_await eng::Wait{1};
  const bool living = UIHealth > 0 && (isBoss || isMiniBoss);
  // Switching the particle object on also marks the refill as taken: while it stays active,
  // another landing's DelayedCheck skips this block.
  if (living && hpParticle && !hpParticle->gameObject()->activeSelf()) {
    hpParticle->gameObject()->SetActive(true);
    co_await eng::Wait{2};
    RiseBarAndRefill();
  }
  CheckWin(isLast);
}

// Changes the display only. UIHealth and totalHealth keep their values, so the CheckWin that
// follows still judges the health left by the landing.
void partsDestroyer::RiseBarAndRefill() {
  if (healthBarUI) {
    eng::Transform* bar = healthBarUI->transform();
    const float big = isBoss ? 6.f : 3.f;
    const float settle = isBoss ? 3.3f : 1.2f;
    // The bar may be destroyed during the first tween, so the callback holds a Ref and tests it
    // before starting the second.
    eng::Ref<eng::Transform> ref = bar;
    eng::tw::Scale(bar, big, 0.5f).SetLink(gameObject()).OnComplete([ref, settle] {
      if (ref) eng::tw::Scale(ref.get(), settle, 0.5f).SetLink(ref->gameObject());
    });
  }
  if (HealthFiller) eng::tw::FillAmount(HealthFiller.get(), 1, 1).SetLink(gameObject());
  if (healthText)
    healthText->text =
        std::to_string(static_cast<int>(startHealth)) + "/" + std::to_string(static_cast<int>(startHealth));
  if (hpParticle) hpParticle->Play();
  if (hpBossParticle) {
    hpBossParticle->gameObject()->SetActive(true);
    hpBossParticle->Play();
  }
}

// ---- boss death ----------------------------------------------------------------

eng::Routine partsDestroyer::Dissolve() {
  const BossDeathConfig* config = bossDeathConfig.get();
  eng::Transform* model = bossParent ? bossParent->GetChild(BossKind()) : nullptr;
  if (!config || !model) co_return;
  // Collected once before the loop; each Ref is tested again every frame because a renderer can
  // vanish while the routine is suspended.
  std::vector<eng::Ref<eng::Renderer>> renderers;
  for (eng::Renderer* r : model->gameObject()->GetComponentsInChildren<eng::Renderer>(true)) renderers.emplace_back(r);
  const float duration = config->dissolveDuration;
  const eng::tw::Ease ease = config->dissolveEase;
  float elapsed = 0;
  // Progress is elapsed time over duration, then eased: 0.5 s of 2 s feeds 0.25 to the curve. A
  // duration of 0 skips the loop, so nothing is divided by it and the model is hidden at once.
  while (elapsed < duration) {
    const float amount = eng::tw::Evaluate(ease, std::clamp(elapsed / duration, 0.f, 1.f));
    for (const auto& r : renderers)
      if (r)
        for (eng::Material* m : r->materials())
          if (m) m->SetFloat("_DissolveAmount", amount);
    co_await eng::NextFrame{};
    elapsed += eng::Time::deltaTime();
  }
  SetActive(bossParent.get(), false);
}

// Waits out the explosion, spawns the packs, lets them settle, then makes the calls that CheckWin
// held back. Without a config it goes straight to those calls.
eng::Routine partsDestroyer::BossDeathSequence() {
  const BossDeathConfig* config = bossDeathConfig.get();
  if (config) {
    co_await eng::Wait{config->explosionDuration};
    co_await MoneyPacks();
    co_await eng::Wait{config->settleWaitTime};
  }
  _bossDeathSequencePending = false;
  if (!grantedBossReward) {
    grantedBossReward = true;
    gamemanager* gm = gM.get();
    if (IngameUI* ui = gm && gm->UI ? gm->UI.get() : IngameUI::Instance.get()) ui->JackpotBossReward();
  }
  if (gamemanager* gm = gM.get()) gm->CheckWin(5.5f, true);
}

// Awaited by BossDeathSequence, this returns once the last wave is spawned, not when it has
// landed; settleWaitTime follows for that.
eng::Routine partsDestroyer::MoneyPacks() {
  const BossDeathConfig* config = bossDeathConfig.get();
  if (!config || !config->moneyPackPrefab) co_return;
  const eng::Vec3 spawn =
      particlepos ? particlepos->position() : (bossParent ? bossParent->position() : transform()->position());
  // The target's own height stands in for the ground when the ray finds nothing within 50 units
  // below the spawn point.
  float ground = transform()->position().y;
  eng::RaycastHit hit;
  if (eng::Physics::Raycast(eng::Ray(spawn, eng::Vec3(0, -1, 0)), hit, 50)) ground = hit.point.y;
  // At least one per wave, so a setting of 0 still spawns packs. With 10 packs and 4 per wave the
  // waves are 4, 4 and 2.
  const int perWave = std::max(1, config->moneyPacksPerWave);
  const float radius = config->landingRadius;
  const float arc = config->arcDuration;
  // Point in the arc where physics takes over: an arc of 1 s with a ratio of 0.8 hands over after
  // 0.8 s. The clamp keeps it within the arc.
  const float handoff = arc * std::clamp(config->physicsHandoffRatio, 0.f, 1.f);
  int left = config->moneyPackCount;
  while (left > 0) {
    const int wave = std::min(perWave, left);
    for (int k = 0; k < wave; ++k) {
      eng::GameObject* pack =
          eng::Object::Instantiate(config->moneyPackPrefab.get(), spawn, eng::Random::rotation(), nullptr);
      if (!pack) continue;
      eng::Rigidbody* body = pack->GetComponent<eng::Rigidbody>();
      if (body) {
        // While the tweens move the pack, physics must leave it alone.
        body->isKinematic = true;
        body->useGravity = false;
      }
      const eng::Vec3 land(spawn.x + eng::Random::Range(-radius, radius), ground,
                           spawn.z + eng::Random::Range(-radius, radius));
      eng::tw::Sequence& jump = eng::tw::Jump(pack->transform(), land, config->arcHeight, 1, arc);
      // Both tweens carry the pack as target so that the one Kill call at the handoff stops them
      // together; with auto-kill off they last until then.
      jump.SetEase(eng::tw::Ease::OutQuad).SetAutoKill(false).SetTarget(pack).SetLink(pack);
      const eng::Vec3 spin(eng::Random::Range(0.f, 360.f), eng::Random::Range(0.f, 360.f),
                           eng::Random::Range(0.f, 360.f));
      eng::tw::Rotate(pack->transform(), spin, arc, eng::tw::RotateMode::FastBeyond360)
          .SetAutoKill(false)
          .SetTarget(pack)
          .SetLink(pack);
      eng::Ref<eng::GameObject> ref = pack;
      eng::tw::DelayedCall(handoff, [ref] {
        if (!ref) return;
        // The tweens have to stop before the body is released, or they would keep overwriting the
        // motion that physics gives it.
        eng::tw::Kill(ref.get());
        if (eng::Rigidbody* rb = ref->GetComponent<eng::Rigidbody>()) {
          rb->isKinematic = false;
          rb->useGravity = true;
        }
      }).SetLink(pack);
      --left;
    }
    // The pause falls between waves only, so none follows the last.
    if (left > 0 && config->spawnInterval > 0) co_await eng::Wait{config->spawnInterval};
  }
}
