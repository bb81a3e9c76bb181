#pragma once
// The 3-D player base of the base scene: its environments (one shown at a
// time), the buildings of the shown one in build order, the decorative
// segments that take their finished look as buildings complete, the row of
// miniatures that previews every environment, and the shields over it.
// The brick economy that drives the buildings is the screen's (PlayerBase).

#include <string>
#include <vector>

#include "base/buildings/BaseBuilding.h"
#include "base/buildings/BaseShield.h"
#include "base/buildings/subBaseController.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/reflect/Record.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/graphics/Text.h"

class BaseConfig;
class MetaConfig;
class MetaDataSaver;
class PlayerBase;
class BaseAttacker;
class TimeCalculater;

class Base : public eng::Behaviour {
 public:
  // One environment's buildings and segments.
  struct BuildingsVarient {
    std::string name;
    std::vector<eng::Ref<BaseBuilding>> BaseBuildings;  // build order
    eng::Ref<eng::GameObject> BuildingParent;
    std::vector<eng::Ref<eng::Material>> mats;       // the look of a reached segment
    std::vector<eng::Ref<eng::MeshRenderer>> parts;  // the segments in order
    std::vector<int> partNo;                         // per segment: completed buildings at which it is reached
    eng::Ref<eng::GameObject> waterFalls;
    int waterFallNo = -1;  // the segment whose reaching also shows waterFalls
  };

  eng::Ref<BaseConfig> _config;
  std::vector<eng::Ref<BaseBuilding>> _baseBuildings;
  std::vector<eng::Ref<BaseShield>> _shields;
  std::vector<eng::Ref<BaseDamagable>> _emptyAttackPoints;
  float AddBuildingValue = 0;  // build progress one arriving brick adds
  eng::Ref<BaseBuilding> currentBuilding;
  eng::Ref<PlayerBase> pB;
  int partLength = 0;
  int shieldNoPref = 0;
  int attackedBaseNoPref = 0;
  int RepairBrickNoPref = 0;
  eng::Ref<eng::Material> LockedMat;
  std::vector<eng::Ref<eng::GameObject>> environment;
  std::vector<std::string> BasesName;
  std::string currentBaseName;
  std::vector<BuildingsVarient> BuidingsVar;
  int currentVarient = 0;  // index of currentBuildingVarient in BuidingsVar
  int CurrentsegmentNo = 0;
  eng::Ref<eng::ParticleSystem> UnlockedParticle;
  eng::Ref<eng::ImpulseSource> cI;  // the camera shake of explosions
  eng::Ref<eng::Transform> Camera;  // moved along x when browsing
  eng::Ref<eng::GameObject> subBaseParent;
  std::vector<eng::Ref<subBaseController>> subBases;
  eng::Ref<subBaseController> DummySubBase;
  int currentSubBase = 0;
  eng::Ref<eng::GameObject> basePanel;
  eng::Ref<eng::Text> baseInfoText;
  eng::Ref<eng::Text> baseNameText;  // the screen's base name
  eng::Ref<eng::GameObject> prevSubBaseArrow, NextSubBaseArrow;
  eng::Ref<MetaConfig> metaData;
  eng::Ref<MetaDataSaver> saver;  // the metagame store (reached segment)
  // The enemy attack (BaseAttack.cpp).
  float _pendingAttackers = 0;  // attackers still to be spawned
  float _attackersTimer = 0;    // seconds until the next may spawn
  int attackedNo = 0;           // buildings hit by the earlier attacks of a sequence
  eng::Ref<TimeCalculater> tC;

  void Awake() override;
  void Start() override;

  bool IsShieldActive() const;
  bool IsDamaged() const;
  bool IsDestroyed() const;
  float TotalBaseProgress() const;

  void SetEnvironment(int e, bool isBaseChange, int prev);
  eng::Transform* SetBrickCurrentBuilding(int building, bool isStart);
  void SetCurrentBuilding(int building, bool isStart);
  void UpgradeBuilding();
  void SetTotalBaseBuildingsProgress(float progress, bool isReset);
  void RepairAllBuildings();
  void ResetBaseAttackNo();
  void ResetSubBase(int prev);
  void EnableSubBase();
  void NextSubBase();
  void PrevSubBase();
  // Resets the reached segment (an environment change).
  void ResetSegments() { CurrentsegmentNo = 0; }
  void BlastShake(eng::Vec3 position);
  void SetShiedAttacked(eng::Vec3 position);
  // One enemy attack (isEnd: the last of its sequence) on a base of
  // `partNo` completed buildings: a standing shield absorbs it, else the
  // buildings are damaged by the final attack. Attackers are queued for it.
  void AttackBase(int partNo, bool isEnd);
  void SpawnAttackerPlanes(int n);
  // An attacker drops its bomb: the target is chosen and a bomb fired at it.
  void DropBombOnBase(BaseAttacker* attacker);
  void RepairAllShields();
  void RepairBuilding();
  // Attackers are spawned from the queue.
  void Update() override;

  const BuildingsVarient* currentBuildingVarient() const;

 private:
  void ShowOnly(int building);
  void CheckSegment(bool isStart);
  void RestoreSegments();
  void LayOutSubBases(bool isStart);
  void UpdateArrows();
  void ViewSubBase();
  void MoveCamera();
  BuildingsVarient* Varient();
  void SpawnAttacker();
  void Fire(BaseAttacker* attacker, BaseDamagable* target);
  void ComputeRepairCost();
  int LevelIndex() const;
};

ENG_RECORD(Base::BuildingsVarient, name, BaseBuildings, BuildingParent, mats, parts, partNo, waterFalls, waterFallNo)
