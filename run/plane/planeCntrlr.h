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
#include "engine/math/Vec3.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class Boss;
class EnvironmentBehaviouSignalsSo;
class OstrinUpdateDispatcherSO;
class PlayerSharedDataSO;
class ShooterCntrl;
class VoidSignalChannelSO;
class basemanager;
class newrocketContrlr;

class planeCntrlr : public eng::Behaviour {
 public:
  // One set of health-bar references; the scene keeps an old and a new set
  // and the HP-bar switch picks one at start.
  struct HealthUiSet {
    eng::Ref<eng::Text> HealthText, TotalHealthText, MinusHealthText;
    eng::Ref<eng::Slider> HealthSlider;
    eng::Ref<eng::Image> HealthBar;
  };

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
  HealthUiSet _oldHealthUi, _newHealthUi;
  // Shared run data: the speeds the background movers read, the environment
  // signals raised at run start and the per-frame dispatcher.
  eng::Ref<PlayerSharedDataSO> _playerSharedData;
  eng::Ref<EnvironmentBehaviouSignalsSo> _environmentBehaviouSignalsObj;
  eng::Ref<OstrinUpdateDispatcherSO> _updateDispatcher;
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
  eng::Vec3 _tierUpgradePunchScale = eng::Vec3(1, 1, 1);
  float _tierUpgradePunchDuration = 0.5f;
  int _tierUpgradePunchVibrato = 3;
  float _tierUpgradePunchElasticity = 0.35f;
  float _tierUpgradeHapticInterval = 0.08f;  // 0 or less means the default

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
  // Stores the speed and reports it to the shared player data.
  void set_Speed(float s);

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
  // Shows the selected plane again after a fuel-tier upgrade; with `bounce`
  // the model is punched, two small haptics play and the stack shows its
  // tier text.
  void RefreshPlaneVisualsFromUpgradeTier(bool bounce);
  float GetTierUpgradeHapticInterval() const;
  // The shop's selected plane; 0 without a shop manager.
  int SelectedPlane() const;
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
  void ApplyHealthUiSet();
  // The own forward flight of one frame.
  void FlyStep(float deltaTime);
  eng::Routine BossAttack();
  void FadeJet(float volume, float duration);
  int _instanceId = 0;
  eng::tw::TweenHandle _jetAudioVolumeTween;
  // Shows the HUD's hidden health bar after a hit and hides it 3 s later
  // (real time); a later hit starts the 3 s again.
  void ShowHealthBarForAWhile();
  eng::tw::TweenHandle _healthBarHide;
};
