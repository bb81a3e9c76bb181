#pragma once
// The player's plane: the model shown, its jet sound, its own forward
// flight where it flies by itself, and its health with the health bar. In
// the rocket run the plane is carried by the bomb stack and takes the
// damage of what hits it.

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class Boss;
class ShooterCntrl;
class VoidSignalChannelSO;
class basemanager;
class newrocketContrlr;

class planeCntrlr : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> planeParent;  // one child per plane model
  std::vector<eng::Ref<eng::AudioSource>> JetAudio;
  eng::Ref<eng::Animator> planeAnim;
  eng::Ref<newrocketContrlr> rC;
  eng::Ref<eng::Text> HealthText, TotalHealthText, minusHealthText;
  eng::Ref<eng::Slider> planehealthFiller;
  eng::Ref<eng::Image> PLaneHealthBarImg;
  eng::Color HalfHealthColor = eng::Color(1, 0.6f, 0, 1);
  eng::Color startHealthColor = eng::Color(0, 1, 0, 1);
  bool isPlaneRunner = false;
  // The boss level: its set-up, the plane's boss-fight rotation, the gun,
  // the boss, what the approach hides and shows, the boss pictures and name
  // labels, the boss names by boss level, and the start-gate signals.
  eng::Ref<basemanager> bM;
  eng::Ref<eng::Animator> bossFightRotateAnim;
  eng::Ref<ShooterCntrl> sC;
  eng::Ref<Boss> bS;
  eng::Ref<eng::GameObject> enemyHolder;
  eng::Ref<eng::GameObject> missilesObj;
  eng::Ref<eng::Image> BossImg, FightBossImg;
  eng::Ref<eng::Text> bossNameText;
  std::vector<std::string> bossName;
  eng::Ref<VoidSignalChannelSO> _hideBossFightRvPanel, _startBossFightRV, _startBossFightNoRV, _startBossFight;
  bool isDOne = false;  // the boss approach has started

  float _speed = -10;
  float _defaultFlySpeed = -17;
  float _preStartJetVolumeMultiplier = 0.6f;
  float _fightJetVolumeMultiplier = 1;
  float _fightJetVolumeFadeDuration = 1.5f;
  float planeHealth = 5;

  bool stopPlane = false;
  float defaultPlaneHealth = 5;
  float halfHealth = 2.5f;
  float LowHealth = 1.25f;
  bool hasImmunity = false;
  int maxCapacity = 0;
  int extraBombs = 0;
  int extraBombPower = 0;
  float durablityDamage = 100;
  std::vector<float> _jetAudioBaseVolumes;

  float Speed() const { return _speed; }
  void set_Speed(float s) { _speed = s; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider* other) override;

  void GetAbilities(float hp, float capacity, int bombPowerBonus, int bombsExtra);
  void MovePlane(bool startRocket);
  void ReduceHealth();
  void ResetHealth();
  void SetPlane();
  void OffPlane();
  void OnPlane();
  void FadeVol();
  void SetPlanehealth() { defaultPlaneHealth = planeHealth; }
  void DisableObj() { gameObject()->SetActive(false); }
  // The boss level's start hides the plane's body.
  void HidePlaneBody();

  // The boss fight of a boss level.
  std::string SetBossName() const;
  void StartBossFight();
  void StopBossFight();
  void StartBossFightFromSignal();
  void StartBossFightNoRV();
  void RvBossAttack();
  void GrantRvBoss();

 private:
  void RefreshHealthDisplay();
  eng::Routine BossAttack();
  void FadeJet(float volume, float duration);
  int SelectedPlane() const { return 0; }
  eng::tw::TweenHandle _jetAudioVolumeTween;
  // Shows the HUD's hidden health bar after a hit and hides it 3 s later
  // (real time); a later hit starts the 3 s again.
  void ShowHealthBarForAWhile();
  eng::tw::TweenHandle _healthBarHide;
};
