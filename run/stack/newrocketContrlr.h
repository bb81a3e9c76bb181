#pragma once
// The player's bomb stack: it travels down the course, follows the swipe,
// holds the bombs with their level, formation and power, burns fuel, drops
// at the drop row and hands the run to the end zone.
//
// Phases are combinations of flags: menu (stopMovement), flight (isForward),
// drop sequence (stopCircleMovement, then StartDropRocket), bomb phase
// (isAttackLevel), end phase (isEndPart) and dead (isDead).
//
// The definitions stand in sources named for what each holds:
// newrocketContrlr.cpp (lifecycle, movement and steering, the run's start),
// newrocketContrlrObstacles.cpp (contacts, the bump, death and revive),
// newrocketContrlrPower.cpp (count, level and power, fire forwarding,
// evolution and meshes, abilities), newrocketContrlrFormation.cpp,
// newrocketContrlrDrop.cpp (fuel, mid-flight distance, drop, end-phase
// hand-over, on-fire trail), newrocketContrlrFunControl.cpp (free steering)
// and newrocketContrlrDisplays.cpp (displays and effects).

#include <memory>
#include <vector>

#include "combat/skill/SkillPhase.h"
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/color/Color.h"
#include "engine/math/space/Quat.h"
#include "engine/math/vector/Vec2.h"
#include "engine/math/vector/Vec3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/widgets/Slider.h"

class AttackEndPart;
class EconomyManager;
class FireModeBarUI;
class FunControlEndPhaseConfig;
class BombDropObstacleClearer;
class CollisionShakeController;
class IngameUI;
class MidFlightDistanceUI;
class MidFlightProgressTracker;
class PlaneFuelBarUI;
class PlaneFuelManager;
class RocketAbs;
class SkillLayerRuntimeTracker;
class gamemanager;
class meshRocket;
class planeCntrlr;
class planegunmanager;
class ringmanager;
class rocketmanager;

class newrocketContrlr : public eng::Behaviour {
 public:
  // Objects.
  eng::Ref<eng::Transform> moveParent;  // carries the sideways offset
  eng::Ref<eng::Transform> rocketObj;   // holds the bombs
  eng::Ref<eng::Transform> rotObj;      // banks with the offset
  eng::Ref<eng::Animator> planeAnim;    // the plane model
  eng::Ref<eng::GameObject> LevelDisplayObj;
  eng::Ref<eng::Transform> midDisplayPos;
  // Neighbours.
  eng::Ref<planeCntrlr> pC;
  eng::Ref<planegunmanager> planeGunM;
  eng::Ref<gamemanager> gM;
  eng::Ref<IngameUI> UI;
  eng::Ref<ringmanager> rM;
  eng::Ref<rocketmanager> rocketM;
  eng::Ref<PlaneFuelManager> planeFuelM;
  eng::Ref<PlaneFuelBarUI> fuelBarUI;
  eng::Ref<eng::Collider> playerEndCollider;
  float _playerEndColliderDelay = 0;
  eng::Ref<RocketAbs> rocketData;
  eng::Ref<SkillLayerRuntimeTracker> _skillTracker;  // resolved on first need when not set
  eng::Ref<CollisionShakeController> _collisionShake;
  eng::Ref<BombDropObstacleClearer> _obstacleClearer;  // clears the drop zone during the drop
  eng::Ref<EconomyManager> eM;
  eng::Ref<AttackEndPart> aEndParts;  // an attack level's target

  // Movement.
  float swipeSpeed = 10;
  float xMin = -3.5f, xMax = 3.5f;
  bool stopMovement = true;
  bool isMobile = false;
  float MouseX = 0;
  float moveSpeed = 20;
  bool isForward = true;
  bool stopCircleMovement = false;
  float planeRotSpeed = 10;
  std::vector<float> rotationClamp{-30, 30};
  float rotLerpValue = 0.2f;
  float xRotValue = 0;
  bool StopPlaneRot = false;
  bool slowRocket = false;
  float StartCurveSpeed = 30, SlowRocketSpeed = 15;
  std::vector<float> moveSpeeds;
  bool dropDownRocket = false;
  bool bumbObs = false;
  bool isDead = false;
  bool failDropBomb = false;
  bool isAttackLevel = false;
  bool StartDropRocket = false;
  bool isEndPart = false;

  // Bombs and counts.
  eng::Ref<meshRocket> rocketPrefab;
  std::vector<eng::Ref<meshRocket>> activeRocketList;
  std::vector<eng::Ref<meshRocket>> totalRockets;  // pool of removed bombs
  int spawnCount = 0;
  int currentRocketCountNo = 0;
  int selectedRocketNo = 0;

  // Formation.
  int MultiplyBombCount = 3;
  float radiusX = 0.3f, radiusZ = 0.3f;
  float _radiusValue = 1;
  float radiusClamp = 4;
  eng::Ref<eng::Transform> rightRocketPos, leftRocketPos;
  std::vector<eng::Ref<eng::Transform>> rightRocketPosList, leftRocketPosList;
  std::vector<float> RocketMaxZ;
  float currentMaxZ = 0;
  float rocketDownDecrease = 0.075f;
  int planeNo = 0;
  std::vector<eng::Vec3> rightEndPos, leftEndPos;

  // Level, evolution and power.
  int currentLevel = 0;
  int currentLevelNo = 0;
  int powerLevel = 0;
  int currentPowerNo = 0;
  int NextPharseVal = 0, PrevPharseVal = 0;
  int currentRocketVariation = 0;
  int rocketStartPower = 0;
  float rocketStartCount = 0;
  float rocketAccuracy = 0;
  float rocketCriticalHit = 0;
  bool reachedMaxCapacity = false;
  eng::Ref<eng::GameObject> maxCapacityObj;

  // Drop and end phase.
  bool _bombDropped = false;
  bool _endPhaseVfxStarted = false;
  bool _bombDropPhaseCompleted = false;
  bool _bombDropEndFlameTransitionPlayed = false;
  // Blast power and radius of a bomb at an attack level's target.
  float rocketPower = 0;
  float rocketRadius = 0;
  int partDestroyed = 0;  // targets destroyed in the end zone, resumed ones included
  // Fire mode: the bound bar, what it reports, the trail last applied.
  eng::Ref<FireModeBarUI> _fireModeBarUI;
  bool _fireModeUiOnFire = false;
  bool _bombOnFireTrailApplied = false;
  float _nextFireModeBarResolveTime = 0;

  // Displays over the stack: the number (level in flight, power in the end
  // phase) with its slider, the bomb count with its slider, the reduce label.
  eng::Ref<eng::Transform> PowerDisplayPos, BigCamDisplayPos;
  eng::Ref<eng::RectTransform> RocketUpgradedText;
  eng::Ref<eng::Text> LevelNoText, powerNoText, RocketNoText;
  eng::Ref<eng::Slider> levelIndiSlider, RocketIndiSlider;
  bool startDisplay = false;           // the number follows the level slider
  std::vector<eng::Color> textColors;  // 0 additions, 1 reductions
  eng::Ref<eng::Animator> upgradeUIAnim;
  eng::Ref<eng::Text> nextRocketText;
  eng::Ref<eng::Animator> reduceLevelAnim;
  eng::Ref<eng::Text> reduceLevelText;
  // Effects: collect (0 gain, 1 loss, 2 evolution, 3 bomb added), smoke in
  // turn, obstacle hit and break.
  std::vector<eng::Ref<eng::ParticleSystem>> collectParticles;
  eng::Ref<eng::ParticleSystem> currentCollectPart;
  std::vector<eng::Ref<eng::ParticleSystem>> smokePart;
  int smokePartNo = 0;
  eng::Ref<eng::ParticleSystem> obsHitParticle;
  std::vector<eng::Ref<eng::ParticleSystem>> obsBreakParticle;
  static constexpr float DefaultTierUpgradeHapticInterval = 0.08f;
  float _tierUpgradeHapticInterval = DefaultTierUpgradeHapticInterval;
  // Punch of each bomb when the damage tier changes.
  eng::Vec3 _tierUpgradePunchScale = eng::Vec3(1, 1, 1);
  float _tierUpgradePunchDuration = 0.5f;
  int _tierUpgradePunchVibrato = 3;
  float _tierUpgradePunchElasticity = 0.35f;

  // Mid-flight distance: the tracker of the run's progress and its display.
  float _midFlightFallbackDistance = 50;
  eng::Ref<MidFlightDistanceUI> _midFlightUI;
  std::unique_ptr<MidFlightProgressTracker> _midFlightProgress;

  // Free steering in the end zone after a drop.
  static constexpr float DefaultFunMaxSpeedX = 10, DefaultFunMaxSpeedY = 8;
  static constexpr float DefaultFunAcceleration = 30, DefaultFunDeceleration = 40;
  static constexpr float DefaultFunTiltPitchMaxX = 10, DefaultFunTiltRollMaxZ = 14, DefaultFunTiltLerp = 9;
  static constexpr float DefaultFunYMinOffset = -4, DefaultFunYMaxOffset = 4;
  static constexpr float DefaultFunDesktopInputScale = 1, DefaultFunMobileInputScale = 1;
  static constexpr float DefaultFunMobileInputDeltaDivisor = 18;
  eng::Ref<FunControlEndPhaseConfig> _funControlConfig;
  bool _isFunControlEnabled = false;
  bool _isFunControlActive = false;
  eng::Vec2 _funVelocity;
  float _endPhaseBaseWorldY = 0;
  // Each bomb's local rotation when steering began.
  struct MeshBaseRotation {
    eng::Ref<meshRocket> rocket;
    eng::Quat rotation;
  };
  std::vector<MeshBaseRotation> _meshBaseRotations;

  newrocketContrlr();
  ~newrocketContrlr() override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider* other) override;

  // Run.
  void StartRocket();
  eng::Routine BumbObs();
  // The camera's collision shake at `position` (optionally with the bullet
  // impulse), then the HUD's damage flash; each only when present.
  void ShakeCollision(eng::Vec3 position, bool useBulletImpulse);
  void Dead();
  void NoRocketDead(bool isRocketSegment);
  void Revive();
  SkillPhase GetCurrentSkillPhase() const { return isAttackLevel ? SkillPhase::BombDrop : SkillPhase::Flight; }
  // The skill tracker that the stack's obstacle contacts report to: the
  // field when set, else the layout's tracker, else the first one in the
  // scene (inactive ones included); kept once found. None: no reports.
  SkillLayerRuntimeTracker* SkillTracker();
  bool IsBombDropped() const { return _bombDropped; }
  // The plane rolls with the sideways offset, while the gun's line of fire
  // keeps the steering tilt it has always had (the same angle about the
  // course's sideways axis), which the levels' gate balance is tuned on.
  // AimTurn maps a pose carried by the banking frame (`rotObj`) to that aim;
  // identity without a banking frame.
  eng::Quat AimTurn() const;
  eng::Vec3 AimPoint(eng::Vec3 world) const;
  void CheckDevice() { isMobile = true; }
  static float Remap(float value, float from1, float to1, float from2, float to2);
  static float ClampAngle(float angle, float min, float max);
  // The bank of the plane at a sideways place: degrees per unit, held within
  // [lo, hi].
  static float BankAngle(float sidewaysX, float degreesPerUnit, float lo, float hi);

  // Count.
  void AddRocket(float Count, eng::Vec3 Pos, bool isMenu, bool isStart);
  void RemoveRocket(float Count, eng::Vec3 Pos);
  void UpdateRocketCount();
  void MaxCapacity(eng::Vec3 Pos);
  void SetMaxCapacity(bool Istrue);

  // Level and power.
  void AddInGameLevel(int Val, eng::Vec3 Pos);
  void ReduceLevels(int Val, eng::Vec3 Pos);
  void SetStartRockeLevel(int startVal);
  void SetPower();
  int GetDisplayPower(int basePower) const;
  void ApplyDamageStat();
  void CalculateValues();

  // Fire forwarding.
  void AddFireRate(int val, eng::Vec3 Pos);
  void AddFirePower(int val, eng::Vec3 Pos);
  void ReduceFireRate(int val, eng::Vec3 Pos);
  void ReduceFirePower(int val, eng::Vec3 Pos);
  int GetFireRateLevel() const;
  int GetFireRangeLevel() const;

  // Evolution and meshes.
  void SetROcketVariants();
  void SetPhaseVal(bool isStart, bool isReduce);
  void UpdateIngameMesh(bool isStart);
  int GetBombMeshVariantIndex() const;
  void ChangeRocket(int rocketNo);
  void RefreshGreenBombPresentation();
  // With the global upgrade stats on: every bomb takes the mesh of the
  // damage tier; with the bounce each is punched, then the tier haptics and
  // the upgrade effects play.
  void RefreshBombVisualsFromUpgradeTier(bool playBounceAnimation);

  // Abilities and plane.
  void GetAbilities(float rocketPower, float startCount, float accuracy, float criticalHit);
  void SetRocketPos(bool UpdatePos);
  void AssignZpos();

  // Formation.
  void AdjustBombPos(bool ismenu, bool isStart);
  void BombPositionUpdater(bool ismenu, bool isStart, bool isLerp);
  void AttackBombUpdater(bool isLerp);
  void CalculateRocket();
  void RightRocketPos();
  void LeftRocketPos();
  void CombineRockets();
  void MergeEndRocket(bool isSudden);
  void MidBombShake(float shakeVal, float Duration);
  void InverseValue();
  void SetSizeRocket();
  // Where ring formation places bomb i (the ring rule).
  eng::Vec3 RingPlace(int i, int& ring) const;

  // Fuel, drop and end-phase hand-over.
  void InitFuel();
  void DropBomb();
  void MidPlaneUp();
  void MovePlaneUp();
  void EnablePlayerEndCollider();
  void StartMidPlaneUp();
  void FlipRocket();
  void ChangeCollectParticleUp();
  void RocketDrop();
  void RotateBombEnd();
  void PlayEndPhaseRocketVfx();
  void OnBombDropToDestroyCameraTransition();
  void CallEndMiniEvent();
  void OnBombDropPhaseCompleted();
  void SetRocketSpeeds();
  // The stack reached an attack level's target: it gathers in rings for the
  // end, at most 13 bombs with one star, and the level's reward is fixed.
  void SetAttackEnd();
  void FailEndPhase();

  // Mid-flight distance.
  void InitializeMidFlightTracker();
  void SetupMidFlightProgress();
  void UpdateMidFlightProgressUI();
  void StopMidFlightProgress();

  // Free steering in the end zone.
  float FunMaxSpeedX() const;
  float FunMaxSpeedY() const;
  float FunAcceleration() const;
  float FunDeceleration() const;
  float FunTiltPitchMaxX() const;
  float FunTiltRollMaxZ() const;
  float FunTiltLerp() const;
  float FunYMinOffset() const;
  float FunYMaxOffset() const;
  float FunDesktopInputScale() const;
  float FunMobileInputScale() const;
  bool IsFunControlEligible() const;
  bool IsFunControlActive() const { return _isFunControlActive; }
  void TryActivateFunControl();
  void DeactivateFunControl(bool immediate);
  void UpdateFunControlMovement();
  eng::Vec2 GetFunControlInputVector() const;
  float UpdateFunVelocityAxis(float current, float target) const;
  void UpdateFunControlTilt();
  void CacheMeshBaseRotations();
  void CacheMeshRotation(meshRocket* rocket);
  void RestoreMeshRotations(bool immediate);
  bool ShouldInvertFunControlPitchForCurrentLevel() const;
  bool ShouldInvertFunControlRollForCurrentLevel() const;
  // On-fire trail (fire mode): the bombs burn while the fire-mode bar is on
  // fire in the bomb phase.
  void TryBindFireModeBar(bool force);
  void UpdateBombOnFireTrailState(bool force);
  void OnFireModeUiStateChanged(bool isOnFire);
  bool ShouldEnableBombOnFireTrail() const;
  void ApplyBombOnFireTrailToActiveRockets(bool isActive);
  void ApplyBombOnFireTrailToAllKnownRockets(bool isActive);
  void TryPlayBombDropEndFlameTransition();

  // Displays and effects.
  void SetLevelSlider();
  void UpdateSlider(int endValue);
  void UpdateFinalSlider(int endValue);
  void DisplayLevelText(int ActionNo);
  void DisplayRocketCountText(int RocketNo, int ActionNo);
  void ReducePower(int Value);
  void SetPowerDisplay();
  void SetBigCamDisplay();
  void ShowReduceRocket(float reduceNo);
  void PlayCollectParticle(int no, eng::Vec3 Pos, eng::Transform* Parent);
  void PlayReduceCollectParticle(eng::Transform* Parent);
  void PlaySmokeParticle(eng::Transform* Pos);
  void PlayObsHitEffect(eng::Vec3 Pos, int obsNo);
  void PlayBreakParticle(int obsNo, eng::Vec3 Pos);
  void KillBreakParticle(int obsNo, eng::Vec3 Pos);
  void DestroyRocket(eng::Vec3 Pos);
  void BlastEffect();
  void IngameUpgradeEffects(bool isReduce, const char* upgradeText);
  void PlayTierUpgradeEffects(const char* upgradeText);
  void PlayTierUpgradeHaptics();
  float GetTierUpgradeHapticInterval() const;

 private:
  static constexpr float kPi = 3.14159265358979f;
  eng::Routine DropSequence();
  eng::Routine DelayUpgrade(bool isStart, bool isReduce);
  eng::Routine ForwardEndSequence();
  void Movement();
  void StiffRotation(bool held);
  void EnablePlayerEndColliderDelayed();
  void OnFuelDepleted() { DropBomb(); }
  void PlaceOnLevelDisplay();
  int ActiveCount() const { return static_cast<int>(activeRocketList.size()); }
  int levelNo() const;
  void ShowNumber(int basePower);
  void FlashText(eng::Text* text, int colorIndex);
  void UpdateLevelSliderTo(int endValue, float delay);
  void UpdateFuelBar();
  // The upgrade text moves up out of the way of the drop formation.
  void MoveUpgradeTextForDrop();
  eng::Transform* PlaneModel() const;

  // The steering roll the gun's aim follows (see AimTurn); taken from the
  // bank on the first steering frame.
  eng::Quat _aimBank = eng::Quat::identity;
  bool _aimBankSet = false;
};
