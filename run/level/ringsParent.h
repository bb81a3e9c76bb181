#pragma once
// One row of the course: its gates, and its reports when the player passes
// it (the next row of the window, the bomb drop on the drop row).

#include <vector>

#include "combat/skill/SkillPhase.h"
#include "engine/anim/Animator.h"
#include "engine/camera/Renderer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/scene/MediaAssets.h"

class SkillLayerRuntimeTracker;
class newrocketContrlr;
class obs;
class ringmanager;
class rings;
class rocketObs;

class ringsParent : public eng::Behaviour {
 public:
  // Set on the template.
  eng::Ref<eng::Transform> spawnPos;  // its first child gives the single-gate position
  std::vector<eng::Ref<rings>> ringsC;
  eng::Ref<eng::Animator> anim;
  eng::Ref<eng::Transform> RocketParent;
  eng::Ref<eng::Transform> obsParent;
  eng::Ref<obs> RingObs;  // the row's small-obstacle circle
  eng::Ref<ringmanager> rM;
  std::vector<eng::Ref<eng::SpriteRenderer>> RingImg;
  bool isAttackLevel = false;

  // Run-time state.
  bool isSiderotate = false;
  bool isrev = false;
  eng::Ref<rocketObs> RocketObj;  // the row's rocket obstacle
  int obsCount = 1;
  bool hasRocket = false;
  bool bombDrop = false;
  bool isDone = false;
  bool isSpawnedFirst = false;
  bool isCollected = false;
  bool upRing = false;
  bool _gateEnteredThisRing = false;
  // A gate of the row has asked for its video and waits for the result; the
  // row's gates take no other contact until then.
  bool _videoPending = false;
  bool isFireRing = false;
  bool isFuelRing = false;
  std::vector<int> _iconTypePerRing;
  int RingIndex = -1;
  SkillPhase Phase = SkillPhase::Flight;
  eng::Ref<SkillLayerRuntimeTracker> SkillTracker;

  void Start() override;
  void OnTriggerEnter(eng::Collider* other) override;

  void SetSkillContext(int rowIndex, SkillPhase phase, SkillLayerRuntimeTracker* tracker);
  void EnableAnim(bool reverse);
  void SideRotateAnim();
  void SetCount(int gateCount, float singleX);
  void SetAction(int gateIndex, int action, int value, int variation, newrocketContrlr* stack, float decimalValue,
                 bool isVideo, int fallbackValue);
  void MakeShootable(int gateIndex, int variation);
  // The row's obstacles: a small-obstacle circle at world x, a rocket
  // obstacle at world x (held for the run start on a row active from the
  // start), drones at local x.
  void SetObsCount(int count, bool animated, float x, float radius, int templateNo, float verticalSpacing,
                   bool topDown);
  void EnableRocket(float x);
  void SetDrones(float x, bool armed);
  void AddonsRing(rings* gate);
  void ApplyRingIcons(eng::Sprite* bomb, eng::Sprite* gun, eng::Sprite* fuel);
  void NotifyGateEntered() { _gateEnteredThisRing = true; }
  // A new face under parent: the video face, the negative-fire face, else faceNo.
  eng::GameObject* SpawnInnerCircles(int faceNo, eng::Transform* parent, bool fireNegative, bool video);
  void PunchScaleRings(eng::Transform* t);
  void DisableRing();
  void DropBomb();
  // The stack that the row's gates act on (through the layout).
  newrocketContrlr* Stack() const;
};
