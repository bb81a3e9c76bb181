#pragma once
// The end zone of a rocket level. When the stack enters it, the zone turns
// the stack towards the row of targets and fires its bombs one by one as
// missiles at the target under fire, sharing the stack's power along the
// row; it switches the end cameras as targets fall, brakes the stack after
// the last bomb and leaves the decision to the targets' win check.
//
// The same component keeps what survives between runs in preferences: where
// the row resumes and with how much health, the jackpot-boss and mini-boss
// counters, and the farthest target destroyed.
//
// endPart.cpp holds the driver (lifecycle, end-phase start, target choice,
// camera stages, fail sequence, effects), endPartFiring.cpp the volley and
// endPartProgress.cpp the saved progress.

#include <string>
#include <vector>

#include "combat/endphase/EndPhaseProgress.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/space/Bounds.h"
#include "engine/math/vector/Vec2.h"
#include "engine/math/vector/Vec3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"

class EconomyManager;
class EndPhaseShooterConfig;
class RocketAbs;
class explosionParent;
class gamemanager;
class meshRocket;
class newrocketContrlr;
class partrocket;
class partsDestroyer;

class endPart : public eng::Behaviour {
 public:
  static constexpr int kPathPoints = 20;
  // Neighbours.
  eng::Ref<newrocketContrlr> rC;
  eng::Ref<eng::CameraBrain> cB;
  eng::Ref<EconomyManager> eM;
  eng::Ref<gamemanager> gM;
  eng::Ref<explosionParent> exP;
  // Missiles.
  std::vector<eng::Vec3> points = std::vector<eng::Vec3>(kPathPoints);  // the path buffer
  eng::Vec2 trajectoryHeight = eng::Vec2(4, 8);                         // range of the arc's height
  eng::Vec2 trajectoryWidth = eng::Vec2(3, -3);                         // sideways width: x on one side, y on the other
  std::vector<eng::Ref<partrocket>> pRocket;                            // ready to fly
  std::vector<eng::Ref<partrocket>> storedpRocket;                      // every missile of this zone
  eng::Ref<partrocket> pRocketPrefab;
  std::vector<eng::Ref<eng::GameObject>> RocketTrails;  // one per bomb type
  // The row, front first, and the target under fire.
  std::vector<eng::Ref<partsDestroyer>> endBuildings;
  eng::Ref<partsDestroyer> currentBuilding;
  // Cameras and effects.
  eng::Ref<eng::GameObject> endBigCam;
  eng::Ref<eng::GameObject> bossCam;
  eng::Ref<eng::Transform> PartsParent;
  eng::Ref<eng::ParticleSystem> smokeParticle;
  eng::Ref<eng::ParticleSystem> buildingFinishParticle;
  eng::Ref<eng::ParticleSystem> endCamWindEffect;
  // Progress.
  std::vector<std::string> bossNames;
  eng::Ref<eng::GameObject> landObj;
  std::vector<int> buildingIntervalList{50, 50, 31, 31, 31, 31, 31, 36, 36, 43, 50, 30, 0};
  eng::Ref<eng::Transform> highScoreObj;
  // Tuning, replaced at start by the destruction-phase switch.
  eng::Ref<EndPhaseShooterConfig> _shooterConfig;
  eng::Ref<RocketAbs> rocketData;

  // Run-time state.
  bool reachedEnd = false;
  bool canShoot = false;
  float _fireTimer = 0;
  bool _awaitingShootFallback = false;
  bool _hasPreviousShootProbePos = false;
  eng::Vec3 _previousShootProbePos;
  int rocketPower = 0;  // damage of one missile
  bool isRight = false;
  float height = 0, width = 0;
  bool gameOver = false;
  bool stopRockets = false;
  float rocketSpeed = 0;
  float startRocketSpeed = 30;
  std::vector<float> rocketSpeeds;
  bool startBigCam = false;
  int rocketVarno = 0;
  bool isFirstChangeLastLevel = true;
  // Saved progress and counters.
  int jackpotBossNopref = 0;
  int jackpotbossHealthMultiPref = 0;
  int miniBossNopref = 1;
  int HighscoreBoardNoPref = -1;
  int LastBuildingHealth = 0;
  int LastLevelIndex = 0;
  int LastDestroyedPart = 0;
  int LastBuildingStart = 0;
  std::string currentBossName;
  bool isSaveBoss = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider* other) override;

  // The stack enters the end zone (once per run).
  void EnterEndZone();
  void StartShoot();
  void SetBuildings(bool isStart);
  void ChangeEndCam(bool isStart);
  void ChangeCam();
  void FailDestroyRocket();
  void RemoveExplodeEffect(int no);
  void PlaySmokePart(eng::Vec3 position);
  void PlayBuildingParticle(eng::Transform* parent);
  void PlayBrickParticle(eng::Vec3 position);
  void SpawnRocektTrails(eng::Transform* parent);

  // Progress and counters.
  void SaveLevelBuildingInfo(int no);
  void SaveLastBuildingDestroy();
  void SaveHighSCore(int no);
  void SetIsSaveBoss() { isSaveBoss = true; }
  void SetGameWin();
  void SaveBoss();
  // The jackpot boss of this run and its health step, read from the saved
  // counters, so that they are known before the zone's own set-up has run
  // (its object stays inactive until the course is laid out).
  std::string StartBossName() const;
  int StartBossHealthMulti() const;
  // Entry `no` of `names`; the first entry when `no` is outside the list;
  // empty without names.
  static std::string BossNameAt(const std::vector<std::string>& names, int no);

  // The 20-point arc from start to end; flips the side each time.
  void BuildArc(eng::Vec3 start, eng::Vec3 end);
  // Whether the segment from a to b crosses the target: a ray against its
  // enabled collider, else the slab test against the collider's bounds (a box
  // of half-size 1 around fallbackCenter without a collider).
  static bool SegmentCrosses(eng::Vec3 a, eng::Vec3 b, const eng::Collider* collider, eng::Vec3 fallbackCenter);
  static bool SegmentCrossesBounds(eng::Vec3 a, eng::Vec3 b, const eng::Bounds& box);
  // Whether a stack moving from a to b is already beyond the target's bounds:
  // the fire then moves on to it at once instead of waiting for a crossing
  // that can no longer come.
  static bool HasPassed(eng::Vec3 a, eng::Vec3 b, const eng::Collider* collider, eng::Vec3 fallbackCenter);

 private:
  static constexpr int kBossStage = EndPhaseProgress::kBossStage;  // targets destroyed when the boss is under fire
  void EndPhaseStart();
  void ResumeRow();
  void PlaceHighScoreMarker();
  void ShootProbe();
  void VolleyStep();
  void ShootMissile(partrocket* missile, meshRocket* bomb, eng::Vec3 aim);
  void LaunchMiss(partrocket* missile, meshRocket* bomb);
  partrocket* TakeMissile();
  void RecomputeRocketPower();
  void StackLoses(int power);
  void LastBomb(partrocket* missile);
  void StopAtEndOfRow();
  void BigCamSetUp();
  void StopWind();
  int LevelIndex() const;
  eng::Routine RiseTargets();
  eng::Routine CatchUp();
  eng::Routine FailSequence();
  bool gameWinHandled_ = false;
  bool saveBossHandled_ = false;
};
