#pragma once
// One target of the end zone's row: a building, a mini-boss slot or the
// jackpot boss at the end. Its health comes from editor values, remote values
// and the boss counters; the end zone books each missile's damage at launch
// (ReduceHealth) and the landing shows it (DestroyParts): health bar,
// animations, sounds, shakes, haptics and the break-up. A destroyed or last
// target hands the run to the game manager's win check.
//
// Its definitions are split by section:
//   partsDestroyer.cpp        registration, numbers from remote values, set-up
//   partsDestroyerDamage.cpp  the damage and the health bars
//   partsDestroyerEnd.cpp     the win check and the boss's death

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/vector/Vec3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"

class BossDeathConfig;
class VibrationManager;
class endPart;
class gamemanager;
class pluginScript;
class rocketmanager;

class partsDestroyer : public eng::Behaviour {
 public:
  // Health and its multipliers (indexed by the boss-kill counter); the "new"
  // pair replaces them when the remote "prog_set" is on.
  int totalHealth = 100;
  int newTotalHealth = 100;
  std::vector<float> multiplier;
  std::vector<float> newMultiplier;
  // The jackpot boss: one model (child of bossParent), animator and voice
  // per boss kind.
  bool isBoss = false;
  std::vector<eng::Ref<eng::Animator>> Anims;
  eng::Ref<eng::Transform> bossParent;
  std::vector<eng::Ref<eng::AudioSource>> BossAudio;
  eng::Ref<BossDeathConfig> bossDeathConfig;
  // A mini-boss slot (0 to 2) with seven mini-boss kinds; originBuilding is
  // shown instead while mini bosses are off.
  bool isMiniBoss = false;
  int miniBossIndex = 0;
  std::vector<eng::Ref<eng::Animator>> MiniAnims;
  eng::Ref<eng::Transform> miniBossParent;
  std::vector<eng::Ref<eng::AudioSource>> MiniBossAudio;
  eng::Ref<eng::GameObject> originBuilding;
  // Models and the break-up.
  eng::Ref<eng::GameObject> mainBuilding;
  eng::Ref<eng::Transform> PartParent;
  std::vector<eng::Ref<eng::Rigidbody>> rbs;
  float Power = 40, Radius = 50, Height = 25;
  // Health bar and texts.
  eng::Ref<eng::RectTransform> healthBarUI;
  eng::Ref<eng::Image> HealthFiller;
  eng::Ref<eng::Text> healthText;
  eng::Ref<eng::Text> CountText;
  eng::Ref<eng::ParticleSystem> hpParticle;
  eng::Ref<eng::ParticleSystem> hpBossParticle;
  eng::Ref<eng::BoxCollider> boxColls;
  // Anchors.
  std::vector<eng::Ref<eng::Transform>> missPosList;
  eng::Ref<eng::Transform> particlepos;
  eng::Ref<eng::Transform> infoPos;
  eng::Vec3 infoScale = eng::Vec3(1, 1, 1);
  eng::Ref<eng::Transform> HighScoreBoardPos;
  // Neighbours.
  eng::Ref<endPart> eP;
  eng::Ref<VibrationManager> vM;
  eng::Ref<gamemanager> gM;
  eng::Ref<rocketmanager> rM;
  eng::Ref<pluginScript> pM;

  // Run-time state.
  float startHealth = 0;
  float UIHealth = 0;                    // the health shown, lowered at landings
  int redhealth = 0;                     // damage of the latest booked hit
  std::vector<eng::Vec3> randomPosList;  // aim points of missiles in flight, oldest first
  bool isStarted = false, isHit = false, isDone = false, isDead = false, isBossDead = false, isMiniBossDead = false,
       isHurtAni = false, shakeOnce = false, eventsCalled = false, grantedBossReward = false,
       _bossDeathSequencePending = false, isCriticalHit = false;
  std::vector<float> BossHpMultiplier;

  void Start() override;
  void OnTriggerEnter(eng::Collider* other) override;

  // Books a hit at launch; returns the overflow below 0 once the health is
  // gone, else 0.
  int ReduceHealth(int Val, bool isCriticalHit);
  // A missile landed at position.
  void DestroyParts(eng::Vec3 position, bool isLast, bool idestroy);
  // A missing missile landed.
  void RocketMiss(bool isLast);
  // A random body of the target as aim point (recorded); a random miss point.
  eng::Vec3 RandomPos();
  eng::Vec3 RandomMissPos();
  void SetHealthBar();
  void SetLevelHealthBar();
  void ApplyColliderZOffset(float offset);
  void MoveUp();
  void CheckWin(bool isLast);
  void DeactiveObject();
  void SetBuildsHealth();
  // The target's index in the row: its place among its parent's children.
  int RowIndex() const;

  // The mini-boss kind (0 to 6) of this slot for mini-boss counter level, or
  // -1 (logged) for a slot outside the three picks.
  int GetBossAssignment(int level) const;
  // A remote list "a;b;c" of targetLength numbers, the last repeated; empty
  // or unparsable text gives fallback (logged).
  static std::vector<float> ParseFloatArray(std::string_view input, int targetLength,
                                            const std::vector<float>& fallback);
  // A health from a remote or computed value: NaN and negatives give 0,
  // values beyond the int range saturate.
  static int HealthFrom(double value);
  // Health after the boss reduction of percent: (100 - percent) x health /
  // 100, truncated; a reduction of 100 % or more leaves 0.
  static int ReducedBossHealth(int health, int percent);
  // The jackpot boss counter among `kinds` boss kinds: kept while it names a
  // kind (0 to kinds - 1); a counter past the last kind, or below 0, wraps
  // to the first.
  static int WrappedBossKind(int counter, int kinds);

 private:
  eng::Routine DelayedCheck(bool isLast);
  eng::Routine BossDeathSequence();
  eng::Routine Dissolve();
  eng::Routine MoneyPacks();
  void RiseBarAndRefill();
  int BossKind() const;
  eng::Animator* BossAnimator() const;
  int LevelNumber() const;
  std::string BossName() const;
  void PlayVoice(const std::vector<eng::Ref<eng::AudioSource>>& voices, int kind, float pitch);
  bool MiniBossesOn() const;
  eng::Vec3 _defaultColliderCenter;
  bool _colliderCenterCached = false;
  int miniKind_ = -1;
};
