/*
 * Plays the shared hit and blast effects and keeps the kill, combo and boss-damage labels current.
 * Callers pass world positions, which ScreenPoint turns into label positions. Both combo entry
 * points raise comboNo and meet in ShowCombo, which schedules the reset of that count.
 * SetExplosion swaps in the equipped gun's particles, and the hit and blast methods then play
 * whichever are set. Missing references are skipped, so a partly wired scene still works.
 */
#include "combat/boss/AIManager.h"

#include "combat/boss/ShooterCntrl.h"
#include "combat/boss/enemies/enemyManager.h"
#include "engine/camera/Camera.h"
#include "engine/math/random/Random.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "foundation/CheckedIndex.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/VibrationManager.h"
#include "foundation/events/FirstInstance.h"

ENG_COMPONENT(AIManager, eng::Behaviour)
ENG_FIELDS(AIManager, blastParticle, bulletParticle, RocketBlastParticle, gunExplodeParticle, gunHitParticle,
           killcountText, killcountAnim, bonusColors, MainCam, CombocountAnim, CombocountText, ComboTextParent,
           bosshealthText, bosshealthTextParent, bossHealthAnim, aM, vM, sC, eM)
ENG_METHODS(AIManager, DisaBleCombo, BlastSlowMo, SetExplosion)

void AIManager::Awake() { FirstInstance::Register(Instance, this); }

void AIManager::Start() {
  // References set beforehand win; the shared instances only fill gaps.
  if (!aM) aM = AudioManager::instance;
  if (!vM) vM = VibrationManager::instance;
}

void AIManager::OnDestroy() {
  // Only the registered instance clears the pointer, so destroying a second manager leaves the
  // first reachable.
  if (Instance.get() == this) Instance = nullptr;
}

namespace {
// One particle system serves every call, so it is stopped and moved before it plays again at the
// new place.
void PlayAt(eng::ParticleSystem* p, eng::Vec3 position) {
  if (!p) return;
  p->Stop();
  p->transform()->set_position(position);
  p->Play();
}
}  // namespace

void AIManager::PlayHit(eng::Vec3 position, int soundNO) {
  PlayAt(bulletParticle.get(), position);
  if (aM) aM->Play(soundNO != 0 ? "bulletconcrete" : "bullethit");
}

void AIManager::PlayBlast(eng::Vec3 position) {
  PlayAt(blastParticle.get(), position);
  // Without a shooter the sound falls back to gun 0.
  const int gun = sC ? sC->gunShopNoPref : 0;
  if (aM) aM->PlayBullet("blast", gun, true);
  if (vM) vM->VibrateSuccess();
}

void AIManager::PlayRocketHit(eng::Vec3 position) {
  PlayAt(RocketBlastParticle.get(), position);
  if (aM) aM->Play("blast");
  if (vM) vM->VibrateCollect();
}

void AIManager::ShowKills() {
  if (killcountText) killcountText->text = std::to_string(killCount);
  if (killcountAnim) killcountAnim->SetTrigger("go");
}

void AIManager::AddKillWholeCount(int n) {
  killCount += n;
  ShowKills();
}

void AIManager::AddKillCount(eng::Vec3) {
  killCount += 1;
  ShowKills();
}

int AIManager::BlastComboColor(int combo) {
  // Tests run from the highest threshold down: a combo of 4 gives 0, 5 gives 1, 10 gives 2 and 15
  // gives 3.
  if (combo > 14) return 3;
  if (combo > 9) return 2;
  if (combo > 4) return 1;
  return 0;
}

int AIManager::KillComboColor(int combo) {
  // Single kills climb faster: 2 gives 1, 3 and 4 give 2, and 5 or more gives 3.
  if (combo > 4) return 3;
  if (combo > 2) return 2;
  if (combo == 2) return 1;
  return 0;
}

eng::Vec3 AIManager::ScreenPoint(eng::Vec3 position) const {
  const eng::Camera* cam = MainCam ? MainCam->GetComponent<eng::Camera>() : nullptr;
  if (!cam) cam = eng::Camera::main();
  // With no camera at all, the world position comes back unchanged.
  return cam ? cam->WorldToScreenPoint(position) : position;
}

void AIManager::ShowCombo(int colorIndex, eng::Vec3 position) {
  bonusColorNo = colorIndex;
  if (ComboTextParent) ComboTextParent->set_position(ScreenPoint(position));
  if (CombocountText) {
    if (const eng::Color* c = CheckedIndex::At(bonusColors, colorIndex, "bonusColors", this))
      CombocountText->color = *c;
    CombocountText->text = "x" + std::to_string(comboNo);
  }
  if (CombocountAnim) CombocountAnim->SetTrigger("shake");
  // Each kill restarts the three-second window: kills at 0 and 2 seconds reset the combo at 5, not
  // 3. The string must match the name listed in ENG_METHODS.
  CancelInvoke("DisaBleCombo");
  Invoke("DisaBleCombo", 3);
}

void AIManager::ShowBonusBlastKill(int n, eng::Vec3 position) {
  comboNo += n;
  ShowCombo(BlastComboColor(comboNo), position);
}

void AIManager::ShowBonusKill(eng::Vec3 position) {
  comboNo += 1;
  ShowCombo(KillComboColor(comboNo), position);
}

void AIManager::ShowBossKill(eng::Vec3 position, float) {
  const int count = static_cast<int>(bosshealthText.size());
  if (count == 0) return;
  // The index is brought back into range before use, in case it does not fit the label list.
  if (bossHealthNo < 0 || bossHealthNo >= count) bossHealthNo = 0;
  const int i = bossHealthNo;
  if (eng::Transform* parent = CheckedIndex::Get(bosshealthTextParent, i, "bosshealthTextParent", this))
    parent->set_position(ScreenPoint(position));
  if (eng::Text* label = bosshealthText[static_cast<std::size_t>(i)].get()) {
    const int colours = static_cast<int>(bonusColors.size());
    // Starting at 1 leaves colour 0 out, which is why at least two colours are required.
    if (colours > 1) label->color = bonusColors[static_cast<std::size_t>(eng::Random::Range(1, colours))];
    // The label shows a lively number, not the damage dealt.
    label->text = "-" + std::to_string(5 * eng::Random::Range(1, 6));
  }
  if (eng::Animator* anim = CheckedIndex::Get(bossHealthAnim, i, "bossHealthAnim", this)) anim->SetTrigger("kill");
  // Labels take turns, so quick hits do not overwrite one another at once: with three labels the
  // order is 0, 1, 2, 0.
  bossHealthNo = i + 1 >= count ? 0 : i + 1;
}

void AIManager::BlastSlowMo() { StartCoroutine(SlowMo()); }

eng::Routine AIManager::SlowMo() {
  // Speed stays normal for the first wait, drops to a tenth, rises to 0.6, and ends at exactly 1
  // whatever it was before.
  co_await eng::Wait{0.2f};
  eng::Time::set_timeScale(0.1f);
  co_await eng::Wait{0.1f};
  eng::Time::set_timeScale(0.6f);
  co_await eng::Wait{0.4f};
  eng::Time::set_timeScale(1);
}

void AIManager::SetExplosion() {
  const int g = sC ? sC->gunShopNoPref : 0;
  // A gun without an entry keeps the effect already in place.
  if (eng::ParticleSystem* p = CheckedIndex::Get(gunExplodeParticle, g, "gunExplodeParticle", this)) blastParticle = p;
  if (eng::ParticleSystem* p = CheckedIndex::Get(gunHitParticle, g, "gunHitParticle", this)) bulletParticle = p;
}
