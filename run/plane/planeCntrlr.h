#pragma once
// The player's plane: the model shown, its jet sound, its own forward
// flight where it flies by itself, and its health with the health bar. In
// the rocket run the plane is carried by the bomb stack and takes the
// damage of what hits it.

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Renderer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/color/Color.h"
#include "engine/math/vector/Vec3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/MediaAssets.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/widgets/Slider.h"

class ArmoryDataSaver;
class Boss;
class EnvironmentBehaviouSignalsSo;
class OstrinUpdateDispatcherSO;
class PlaneSkinTargets;
class PlaneUpgradeVariantGroup;
class PlayerSharedDataSO;
class ShooterCntrl;
class VoidSignalChannelSO;
class basemanager;
class newrocketContrlr;
class shopmanager;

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
  // The shop manager with the selected plane and skin; the scene's manager
  // when not set.
  eng::Ref<shopmanager> sM;
  // Skin renderers for planes whose variant has no skin targets: one body
  // renderer per plane number, and the wing renderers.
  std::vector<eng::Ref<eng::MeshRenderer>> jetSkin;
  std::vector<eng::Ref<eng::MeshRenderer>> wings;
  // Extras of the epic skins: child per skin, its child per plane number.
  eng::Ref<eng::Transform> epicExtras;
  // The variant group of each plane number (entries may be missing), and
  // the armory store read when the shop manager has none.
  std::vector<eng::Ref<PlaneUpgradeVariantGroup>> _planeVariantGroups;
  eng::Ref<ArmoryDataSaver> _armorySave;
  eng::Ref<eng::Animator> ironManAnim;  // optional character, trigger "Go" at run start
  eng::Ref<eng::Transform> enemyCam;    // detached from the plane in a fight level
  bool isFightLevel = false;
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
  // Shows the selected plane with its upgrade variant and skin.
  void SetPlane();
  // Lays the equipped skin again on the variant the selected plane shows.
  void SetPlaneSkin();
  // Lays the equipped skin on `targets`, or on the plane's `jetSkin` body
  // renderer and the `wings` without them; an epic skin also skins its extra.
  void SetPlaneSkin(PlaneSkinTargets* targets);
  // Gives the extra of epic skin `skinNo` on plane `planeNo` the skin.
  void ChangeExtraMat(int planeNo, int skinNo);
  // The variant plane `planeIndex` shows, with its skin targets; none
  // without a variant group. Changes nothing.
  eng::Transform* GetActivePlaneVariant(int planeIndex, PlaneSkinTargets*& targets);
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
  // The health slider slides off to world x -100 in 1 s and is hidden.
  void DisableHeartFiller();
  void FadeSelectedJetAudioToFlightVolume();
  // A fight level, 1.5 s after start: the enemy camera leaves the plane and
  // the jet fades to its pre-start volume.
  void UnparentMissile();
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
  shopmanager* Shop() const;
  ArmoryDataSaver* ArmorySave() const;
  // Shows the plane's upgrade variant and lays the skin on it.
  void ShowVariantAndSkin(eng::Transform* planeRoot, int planeNo);
  int _instanceId = 0;
  eng::tw::TweenHandle _jetAudioVolumeTween;
  // Shows the HUD's hidden health bar after a hit and hides it 3 s later
  // (real time); a later hit starts the 3 s again.
  void ShowHealthBarForAWhile();
  void ShowDamageText();
  void TintHealth(eng::Color color, float duration);
  eng::tw::TweenHandle _healthBarHide;
};
