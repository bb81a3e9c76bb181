/*
 * Runs the gun from a fixed-step countdown and keeps everything that depends on gunNo in step with
 * it. Start picks the effect configs and then builds the gun; ChangeGun repeats only the build.
 * Shoot moves a bullet from availableBullets to usedBullets, and RestoreBullets moves it back. The
 * shot interval has two inputs, the base from GetAbilities and the level from the gates, which
 * meet in ApplyFireRateLevel.
 */
#include "combat/gun/planegunmanager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/gun/CriticalHit.h"
#include "combat/gun/bullet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/text/Text.h"
#include "engine/math/random/Random.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/VibrationManager.h"
#include "foundation/events/FirstInstance.h"
#include "foundation/switches/EnhancedFeedbacks.h"
#include "run/level/ringmanager.h"
#include "run/obstacles/PlaneHealthShow.h"
#include "run/stack/newrocketContrlr.h"
#include "run/stack/rocketmanager.h"

ENG_COMPONENT(planegunmanager, eng::Behaviour)
ENG_FIELDS(planegunmanager, fireRate, DefaultFireRate, MaxFireRate, AddRateVal, fireRateLevel, delay, DefaultFireRange,
           fireRangeLevel, MaxFireRange, AddRangeVal, RangeBlockerObj, bulletDamage, bulletCriticalHit, bulletAccuracy,
           gunNo, gunParent, gunAnims, gAnim, muzzles, muzzle, allGunImg, currentGunImg, gunObj, spawnBullets,
           availableBullets, usedBullets, bulletParent, canShoot, _hitParticlesConfig, _explodeConfig,
           _legacyHitParticlesConfig, _legacyExplodeConfig, rC, aM, vM, rM, pHshow, gateHshow)
ENG_METHODS(planegunmanager, StartShooting, StopShooting, Shoot)

namespace {

template <class T>
T* At(const std::vector<eng::Ref<T>>& list, int i) {
  // Any index outside the list gives null, so a gun without an entry simply has no animator,
  // muzzle, image or effect.
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}

std::string AssetName(const eng::Asset* a) { return a ? a->assetPath() : std::string("Missing"); }

// A copy of an effect template under `owner`, named "<template>_Runtime",
// whose sounds never play on their own.
eng::ParticleSystem* MakeEffect(eng::GameObject* tpl, eng::Transform* owner) {
  if (!tpl) return nullptr;
  eng::GameObject* copy = eng::Object::Instantiate(tpl, owner);
  if (!copy) return nullptr;
  copy->set_name(tpl->name() + "_Runtime");
  // The search includes inactive children, so a sound on a disabled child is silenced too.
  for (eng::AudioSource* s : copy->GetComponentsInChildren<eng::AudioSource>(true)) {
    s->playOnAwake = false;
    s->Stop();
  }
  // A particle system on the root wins; a child's is used only when the root has none.
  auto* ps = copy->GetComponent<eng::ParticleSystem>();
  if (!ps) ps = copy->GetComponentInChildren<eng::ParticleSystem>(true);
  return ps;
}

}  // namespace

void planegunmanager::Awake() { FirstInstance::Register(Instance, this); }

void planegunmanager::Start() {
  aM = AudioManager::instance.get();
  vM = VibrationManager::instance.get();
  // Must come before BuildGun, which creates the effects from the configs chosen here.
  ChooseEffectAssets();
  BuildGun();
}

void planegunmanager::ChooseEffectAssets() {
  const bool enhanced = EnhancedFeedbacks::IsEnabled();
  if (!enhanced) {
    // A missing legacy config leaves the enhanced one in place, with a warning.
    if (_legacyExplodeConfig)
      _explodeConfig = _legacyExplodeConfig;
    else
      eng::Debug::LogWarning("planegunmanager: EnhancedFeedbacks disabled but Legacy Explode Config is not assigned.",
                             this);
    if (_legacyHitParticlesConfig)
      _hitParticlesConfig = _legacyHitParticlesConfig;
    else
      eng::Debug::LogWarning(
          "planegunmanager: EnhancedFeedbacks disabled but Legacy Hit Particles Config is not assigned.", this);
  }
  if (EnhancedFeedbacks::LogDiagnostics())
    eng::Debug::Log(std::string("[Enchanced] planegunmanager Mode=") + (enhanced ? "Enhanced" : "Legacy") +
                    " ExplodeConfig=" + AssetName(_explodeConfig.get()) +
                    " HitConfig=" + AssetName(_hitParticlesConfig.get()));
}

void planegunmanager::BuildGun() {
  if (eng::Transform* models = gunParent.get()) {
    // All models are hidden first, so exactly one shows afterwards, or none when gunNo is out of
    // range.
    for (int i = 0; i < models->childCount(); ++i) models->GetChild(i)->gameObject()->SetActive(false);
    if (gunNo >= 0 && gunNo < models->childCount()) models->GetChild(gunNo)->gameObject()->SetActive(true);
  }
  gAnim = At(gunAnims, gunNo);
  muzzle = At(muzzles, gunNo);
  currentGunImg = At(allGunImg, gunNo);
  BuildEffects();
  // Comes after currentGunImg is set, so the icon refresh runs with the new gun's image in place.
  if (newrocketContrlr* stack = rC.get())
    if (ringmanager* layout = stack->rM.get()) layout->SetRingIcon();
}

void planegunmanager::BuildEffects() {
  auto rebuild = [this](auto* config, std::vector<eng::Ref<eng::ParticleSystem>>& made) {
    // Effects are rebuilt only when their number differs from the config's entries. A gun change
    // with the same config therefore just selects another existing instance below.
    if (!config || made.size() == config->Entries.size()) return;
    for (const auto& old : made)
      if (old) eng::Object::Destroy(old->gameObject());
    made.clear();
    // An entry without a prefab still adds a null, which keeps the list's indexes equal to gun
    // numbers.
    for (const auto& entry : config->Entries) made.emplace_back(MakeEffect(entry.ParticlePrefab.get(), transform()));
  };
  rebuild(_hitParticlesConfig.get(), _spawnedHitParticles);
  rebuild(_explodeConfig.get(), _spawnedExplodeParticles);
  currentHitParticle = At(_spawnedHitParticles, gunNo);
  currentExplodeParticle = At(_spawnedExplodeParticles, gunNo);
  // The explosion's scale is set once per build, while PlayHitParticle sets the hit effect's scale
  // on each play.
  if (ExplodeParticlesConfig* config = _explodeConfig.get(); config && currentExplodeParticle)
    if (const auto* entry = config->EntryAt(gunNo))
      currentExplodeParticle->transform()->set_localScale(eng::Vec3(entry->Scale, entry->Scale, entry->Scale));
}

void planegunmanager::FixedUpdate() {
  if (!canShoot) return;
  // The delay starts at 0, so the first step after StartShooting fires at once. StopShooting
  // leaves the remaining delay as it is, and it resumes from there.
  if (delay <= 0) {
    delay = fireRate;
    Shoot();
  } else {
    delay -= eng::Time::fixedDeltaTime();
  }
}

void planegunmanager::Shoot() {
  bullet* b = nullptr;
  // Takes the oldest returned bullet and discards empty references on the way.
  while (!b && !availableBullets.empty()) {
    b = availableBullets.front().get();
    availableBullets.erase(availableBullets.begin());
  }
  if (!b) {
    if (!spawnBullets) return;
    b = eng::Object::Instantiate(spawnBullets.get(), bulletParent.get());
    if (!b) return;
  }
  // Listed as used before it is activated, because RestoreBullets accepts only bullets found in
  // this list.
  usedBullets.emplace_back(b);
  b->planegM = this;
  b->gameObject()->SetActive(true);
  // The muzzle rides on the banking plane; the line of fire does not roll with
  // it but follows the stack's aim (a new bullet takes its heading from it,
  // a pooled one keeps the heading it was first fired with).
  const bool fresh = !b->isReuse;
  // Without a muzzle transform the bullet's own position serves as the start; the stack, when set,
  // then corrects either one to its aim.
  eng::Vec3 spawnAt = bulletParent ? bulletParent->position() : b->transform()->position();
  if (newrocketContrlr* stack = rC.get()) spawnAt = stack->AimPoint(spawnAt);
  b->SetPlaneBullet(gunNo, spawnAt);
  if (newrocketContrlr* stack = rC.get(); stack && fresh)
    b->transform()->set_rotation(stack->AimTurn() * b->transform()->rotation());
  if (muzzle) muzzle->Play();
  // The count check also keeps the clamp's upper bound from falling below 0.
  if (AudioManager* audio = aM.get(); audio && audio->GunSoundCount() > 0)
    audio->PlayBulletPooled("bulletshoot", std::clamp(gunNo, 0, audio->GunSoundCount() - 1), false);
}

void planegunmanager::RestoreBullets(bullet* b) {
  if (!b) return;
  auto used =
      std::find_if(usedBullets.begin(), usedBullets.end(), [b](const eng::Ref<bullet>& r) { return r.get() == b; });
  // A bullet not in use is ignored. This stops a second return from pooling it twice, and keeps
  // out bullets that bulletMultiplier fired, since those never enter usedBullets.
  if (used == usedBullets.end()) return;
  usedBullets.erase(used);
  availableBullets.emplace_back(b);
}

void planegunmanager::StartShooting() {
  canShoot = true;
  if (gAnim) gAnim->set_enabled(true);
}

void planegunmanager::StopShooting() {
  canShoot = false;
  if (gAnim) gAnim->set_enabled(false);
}

void planegunmanager::GetAbilities(float rate, float fireRange, float damage, float criticalHit, float Accuracy) {
  eng::Debug::Log("FireRate is : " + eng::text::Float(rate));
  bulletCriticalHit = criticalHit;
  // Shots per second become seconds per shot: a rate of 5 gives 0.2.
  DefaultFireRate = 1 / rate;
  DefaultFireRange = fireRange;
  // A fraction becomes a percentage, 0.8 giving 80, while the critical chance above is stored as
  // it comes.
  bulletAccuracy = 100 * Accuracy;
  // The cast drops the fraction, so 2.9 becomes 2. It also replaces whatever the fire-power gates
  // had added to the damage.
  bulletDamage = static_cast<int>(damage);
  // The fire-rate level survives new abilities and is applied to the new base.
  ApplyFireRateLevel();
}

void planegunmanager::ChangeGun(int GunNo) {
  eng::Debug::Log("GunNo is : " + std::to_string(GunNo));
  gunNo = GunNo;
  BuildGun();
}

void planegunmanager::ApplyFireRateLevel() {
  // Each level shortens the interval: with a base of 0.5 and a step of 0.1, level 2 gives 0.3.
  // Level 5 would give 0 and is held at MaxFireRate. Only the interval is limited; the level keeps
  // counting, so later reductions first use up the surplus levels.
  fireRate = DefaultFireRate - AddRateVal * static_cast<float>(fireRateLevel);
  if (fireRate < MaxFireRate) fireRate = MaxFireRate;
}

void planegunmanager::AddFireRate(int val) {
  fireRateLevel += val;
  ApplyFireRateLevel();
}

void planegunmanager::ReduceFireRate(int val) {
  fireRateLevel -= val;
  ApplyFireRateLevel();
  // The interval never ends up slower than the gun's base. With a base of 0.5, a step of 0.1 and
  // level 1, a reduction of 3 gives level -2 and 0.7, which is reset to 0.5 and level 0, so the
  // next gain counts in full.
  if (fireRate > DefaultFireRate) {
    fireRate = DefaultFireRate;
    fireRateLevel = 0;
  }
}

bool planegunmanager::CheckCritcalHit() {
  return CriticalHit::IsCritical(bulletCriticalHit, eng::Random::Range(0, CriticalHit::kRollEnd));
}

void planegunmanager::PlayHitParticle(eng::Vec3 position) {
  eng::ParticleSystem* effect = currentHitParticle.get();
  // Without an effect for this gun nothing plays.
  if (!effect) return;
  if (HitParticlesConfig* config = _hitParticlesConfig.get())
    if (const auto* entry = config->EntryAt(gunNo)) {
      effect->transform()->set_localScale(eng::Vec3(entry->Scale, entry->Scale, entry->Scale));
      // The position is a copy, so the offset shifts only the effect.
      position.z += entry->ZOffset;
    }
  // One instance serves all hits of the gun, so it is moved to the new point before it plays.
  effect->transform()->set_position(position);
  effect->Play();
}

void planegunmanager::PlayExplodeParticle(eng::Vec3 position) {
  if (eng::ParticleSystem* effect = currentExplodeParticle.get()) {
    effect->transform()->set_position(position);
    effect->Play();
  }
  // With no explosion sounds the index falls back to 0 and the call is still made, unlike in
  // Shoot, which skips the sound. Sound and vibration do not depend on the effect being present.
  if (AudioManager* audio = aM.get())
    audio->PlayPlaneBullet("blast", std::clamp(gunNo, 0, std::max(0, audio->ExplodeSoundCount() - 1)));
  if (VibrationManager* haptics = vM.get()) haptics->VibrateCollect();
}

void planegunmanager::PlayBulletHit(eng::Vec3 position) {
  // Guards front(), which is undefined on an empty list. The first effect is used whatever gun is
  // equipped.
  if (_spawnedHitParticles.empty()) return;
  if (eng::ParticleSystem* effect = _spawnedHitParticles.front().get()) {
    effect->transform()->set_position(position);
    effect->Play();
  }
}

// Looked up from gunNo on each call, so it is right even before BuildGun has filled currentGunImg.
eng::Sprite* planegunmanager::GetCurrentImg() const { return At(allGunImg, gunNo); }
