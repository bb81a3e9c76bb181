#pragma once
// A soldier of the boss level: stands or roams between its points, counts
// itself among the soldiers alive, and goes down as a ragdoll when a bullet,
// a blast or a breaking prop hits it.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/camera/Renderer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/MediaAssets.h"

class AIManager;

class enemyscript : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::Rigidbody>> rb;  // ragdoll bodies
  eng::Ref<eng::Animator> anim;
  bool isDone = false;  // a bullet has hit it
  bool isRoaming = false;
  std::vector<eng::Ref<eng::Transform>> movePos;
  eng::Ref<eng::Transform> runPos;
  float delayTimer = 1;
  float moveSpeed = 5;
  eng::Ref<eng::Renderer> mesh;
  float dis = 0;
  eng::Ref<AIManager> aM;
  bool isDead = false;
  eng::Ref<eng::GameObject> gunObj;
  eng::Ref<eng::Material> DeadMat;
  // Counted among the soldiers alive; cleared when counted down, so a
  // soldier leaves the count once however it went down.
  bool countAdded = false;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider* other) override;

  void BulletKill(eng::Vec3 p);
  void BlastKill(eng::Vec3 p);
  void IsKinematic(bool yes, eng::Vec3 p);
  void Win();
  void DisableObj() { gameObject()->SetActive(false); }

 private:
  void PickTarget();
  // The ragdoll thrown by an upward impulse and an explosion force at p.
  void Throw(float impulse, float force, eng::Vec3 p, float radius);
  void CountDown();
  void CountKill();
};
