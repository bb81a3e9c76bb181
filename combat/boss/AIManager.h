#pragma once
// The boss level's shared effects and counters: the bullet-hit, blast and
// rocket-blast particles, the kill counter, the combo label with its colours
// and the boss damage numbers, and the short slow motion of a blast. Soldiers,
// barrels, buildings, bullets, the boss and its thrown objects call it.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/color/Color.h"
#include "engine/math/vector/Vec3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/ui/graphics/Text.h"

class AudioManager;
class ShooterCntrl;
class VibrationManager;
class enemyManager;

class AIManager : public eng::Behaviour {
 public:
  static inline eng::Ref<AIManager> Instance;

  eng::Ref<eng::ParticleSystem> blastParticle;
  eng::Ref<eng::ParticleSystem> bulletParticle;
  eng::Ref<eng::ParticleSystem> RocketBlastParticle;
  // Hit and blast effects of each gun, by gun index.
  std::vector<eng::Ref<eng::ParticleSystem>> gunExplodeParticle;
  std::vector<eng::Ref<eng::ParticleSystem>> gunHitParticle;
  eng::Ref<eng::Text> killcountText;
  int killCount = 0;
  eng::Ref<eng::Animator> killcountAnim;
  std::vector<eng::Color> bonusColors;
  int comboNo = 0;
  int bonusColorNo = 0;
  eng::Ref<eng::GameObject> MainCam;
  eng::Ref<eng::Animator> CombocountAnim;
  eng::Ref<eng::Text> CombocountText;
  eng::Ref<eng::Transform> ComboTextParent;
  // The boss damage numbers: parallel lists of labels, used in turn.
  std::vector<eng::Ref<eng::Text>> bosshealthText;
  std::vector<eng::Ref<eng::Transform>> bosshealthTextParent;
  std::vector<eng::Ref<eng::Animator>> bossHealthAnim;
  int bossHealthNo = 0;
  eng::Ref<AudioManager> aM;
  eng::Ref<VibrationManager> vM;
  eng::Ref<ShooterCntrl> sC;
  eng::Ref<enemyManager> eM;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void PlayHit(eng::Vec3 position, int soundNO);
  void PlayBlast(eng::Vec3 position);
  void PlayRocketHit(eng::Vec3 position);
  void AddKillWholeCount(int n);
  void AddKillCount(eng::Vec3 position);
  void ShowBonusBlastKill(int n, eng::Vec3 position);
  void ShowBonusKill(eng::Vec3 position);
  void DisaBleCombo() { comboNo = 0; }
  void ShowBossKill(eng::Vec3 position, float amount);
  void BlastSlowMo();
  // The equipped gun's hit and blast effects.
  void SetExplosion();

  // Colour index of a combo: from a blast kill, and from a kill of the scene.
  static int BlastComboColor(int combo);
  static int KillComboColor(int combo);

 private:
  void ShowCombo(int colorIndex, eng::Vec3 position);
  // Where a world position shows on screen, for the floating labels.
  eng::Vec3 ScreenPoint(eng::Vec3 position) const;
  void ShowKills();
  eng::Routine SlowMo();
};
