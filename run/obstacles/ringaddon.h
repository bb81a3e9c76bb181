#pragma once
// A breakable barrier (wooden, or a steel gate) standing in front of a gate.
// While it stands the gate's own trigger is off, and the stack that touches
// it bounces back and loses a bomb. The plane's gun wears it down: hits knock
// debris pieces off (a steel gate turns its handle), and when its health
// reaches zero it breaks and the gate's trigger comes back on.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Routine.h"
#include "run/obstacles/ObstacleSkillContext.h"
#include "run/obstacles/RingAddonBreakConfig.h"

class AudioManager;
class newrocketContrlr;
class planegunmanager;

class ringaddon : public eng::Behaviour {
 public:
  int health = 0;
  int defaultHealth = 0;
  bool isDone = false;    // broken
  bool canbreak = false;  // the intact model was swapped for the breakable one
  eng::Ref<planegunmanager> planegM;
  eng::Ref<AudioManager> aM;
  eng::Ref<newrocketContrlr> rc;
  eng::Ref<eng::Transform> healthBarpos;
  bool isFirst = false;
  std::string Objname;
  std::vector<eng::Ref<eng::Rigidbody>> rbs;  // debris pieces, kinematic until knocked off
  eng::Ref<eng::GameObject> wholeObj;
  eng::Ref<eng::GameObject> rbObj;
  float explosionForce = 800;
  float explosionRadius = 800;
  int _piecesRemoved = 0;
  int _totalPieces = 0;
  int _legacyBreakNo = 1;
  bool isSteelGate = false;
  eng::Ref<eng::Transform> gateHandleObj;
  float rotVal = 0;
  eng::Ref<eng::Collider> myCollider;
  eng::Ref<eng::Collider> ringColl;  // the blocked gate's trigger
  bool canBounce = false;            // a wooden barrier has bounced the stack already
  eng::Ref<RingAddonBreakConfig> _breakConfig;
  int damage = 0, doubleDamage = 0;
  ObstacleSkillContext _skill;

  void Start() override;
  void OnTriggerEnter(eng::Collider* other) override;

  void Sethealth(int value);
  bool UseProportionalDebris() const;
  void BulletHit(int d);
  void BreakPieces(bool breakAll, int damageApplied);
  void BreakPiecesLegacy(bool breakAll);
  void UpdateHealthBar();
  void SetSkillContext(const ObstacleSkillContext& context) { _skill = context; }

 private:
  void KnockOff(eng::Rigidbody* piece);
  void TurnHandle();
  eng::Routine Detach(eng::Ref<eng::GameObject> go);
};
