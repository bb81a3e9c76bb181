#pragma once
// The player's bomb stack: it travels down the course, follows the swipe,
// holds the bombs with their level, formation and power, burns fuel, drops
// at the drop row and hands the run to the end zone.
//
// Phases are combinations of flags: menu (stopMovement), flight (isForward),
// drop sequence (stopCircleMovement, then StartDropRocket), bomb phase
// (isAttackLevel), end phase (isEndPart) and dead (isDead).

#include <vector>

#include "combat/skill/SkillPhase.h"
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"

class IngameUI;
class PlaneFuelManager;
class RocketAbs;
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
  eng::Ref<eng::Collider> playerEndCollider;
  float _playerEndColliderDelay = 0;
  eng::Ref<RocketAbs> rocketData;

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
  int partDestroyed = 0;  // targets destroyed in the end zone, resumed ones included

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider* other) override;

  // Run.
  void StartRocket();
  eng::Routine BumbObs();
  void Dead();
  void NoRocketDead(bool isRocketSegment);
  void Revive();
  SkillPhase GetCurrentSkillPhase() const { return isAttackLevel ? SkillPhase::BombDrop : SkillPhase::Flight; }
  bool IsBombDropped() const { return _bombDropped; }
  void CheckDevice() { isMobile = true; }
  static float Remap(float value, float from1, float to1, float from2, float to2);
  static float ClampAngle(float angle, float min, float max);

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
  void ChangeCollectParticleUp() {}
  void RocketDrop();
  void RotateBombEnd();
  void PlayEndPhaseRocketVfx();
  void OnBombDropToDestroyCameraTransition();
  void CallEndMiniEvent();
  void OnBombDropPhaseCompleted();
  void SetRocketSpeeds();
  void FailEndPhase();

  // What the end phase asks of the stack's power display. The power drop is
  // the rule; the number's animations belong to the stack's displays.
  void ReducePower(int Value);
  void SetLevelSlider();
  void DisplayLevelText(int ActionNo);
  void SetBigCamDisplay();

 private:
  eng::Routine DropSequence();
  eng::Routine ForwardEndSequence();
  void Movement();
  void StiffRotation();
  void EnablePlayerEndColliderDelayed();
  void OnFuelDepleted() { DropBomb(); }
  void PlaceOnLevelDisplay();
  int ActiveCount() const { return static_cast<int>(activeRocketList.size()); }
  int levelNo() const;
};
