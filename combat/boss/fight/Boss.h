#pragma once
// The giant at the end of a boss level's approach. After its intro it waits
// at the start gate; in the fight it throws objects at the plane every few
// seconds, loses health to bullets and, much more, to thrown objects shot
// down, and its death wins the level.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/ui/graphics/Image.h"

class AIManager;
class VoidSignalChannelSO;
class gamemanager;
class planeCntrlr;

class Boss : public eng::Behaviour {
 public:
  eng::Ref<eng::Animator> anim;
  eng::Ref<eng::GameObject> bossCam;
  eng::Ref<gamemanager> gM;
  eng::Ref<AIManager> aM;
  eng::Ref<eng::Transform> rotParent;  // parent of thrown objects in flight
  float health = 50;
  float totalHealth = 0;
  bool canFight = false;
  float throwTimer = 0;
  std::vector<eng::Ref<eng::GameObject>> BossSkin;
  eng::Ref<eng::ParticleSystem> entryParticle;
  eng::Ref<eng::GameObject> gameplaypanel;
  eng::Ref<eng::GameObject> bosspanel;
  eng::Ref<eng::Image> firstSlider, secoundSlider;
  eng::Ref<planeCntrlr> pC;
  bool canHit = false;
  int bossKillTime = 2;
  eng::Ref<eng::Transform> throwObj;  // the object in hand
  eng::Ref<eng::Transform> handPos;
  bool isKong = false;
  bool isGodzilla = false;
  eng::Ref<eng::Transform> movePos, reachPos;
  std::vector<eng::Ref<eng::Transform>> tO;  // objects taken in turn
  float moveSpeed = 2;                       // duration of the first walk
  int toCount = 0;
  eng::Ref<eng::AudioSource> squidAudio, bossAudio;
  eng::Ref<eng::Transform> bossHipPos, bossCamPos;
  bool isDead = false;
  float COllectRadius = 4;
  eng::Ref<eng::ParticleSystem> thanosParticle;
  eng::Ref<VoidSignalChannelSO> _bossAppearedSignal;
  bool playAudio = false;

  void Update() override;
  void OnTriggerEnter(eng::Collider* other) override;

  void StartFight();
  void PlayBossFIghtButton();
  void StopBossFight();
  void ReduceHealth(float no);
  // Called from the boss's animations.
  void Collect();
  void CollectRocket();
  void Throw();
  void RotateStart();
  void RotateEnd();
  void PlaySound();
  void PlayDieSound();
  void PlaySquidAudio();
  void PlayEntryParticle();
  void Shake();
  void PlayThanosBlast();
  void ResetToBomb();

 private:
  gamemanager* GM() const;
  AIManager* AI() const;
  void SetShooterFire(bool can);
  void SlideGun(eng::Vec3 to);
  void FillBars(float first, float second, float delay);
  void IntroCommon();
  void BaseGift();
  eng::Routine KongFight();
  eng::Routine GodzillaFight();
  eng::Routine StartRVFIght();
  eng::Routine Dead();
};
