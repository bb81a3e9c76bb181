#pragma once
// The target of an attack level: an opponent's base at the end of the
// course. It shows one of its base layouts per level, takes the stack over
// when it arrives, queues and blasts the bombs that hit its buildings or its
// ground (physics pieces flung, fire attached, camera shaken), blasts every
// remaining bomb at once when the stack hits the ground or the enemy shield,
// brakes the stack to a stop, and declares the level won.
//
// Blasts go through the scene's explosion pool; the level's end goes through
// the game manager's win check and the HUD's result screens.

#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/vector/Vec3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/routine/Routine.h"

class AttackParts;
class BaseShield;
class IngameUI;
class MetaDataSaver;
class VibrationManager;
class explosionParent;
class gamemanager;
class metamanager;
class newrocketContrlr;

class AttackEndPart : public eng::Behaviour {
 public:
  // The braking of the stack once a blast-all has started, per second.
  static constexpr float kBrakeRate = 20;

  // Layouts: one entry of Base is shown per level, in turn.
  std::vector<eng::Ref<eng::GameObject>> Base;
  int attackBaseNoPref = 0;
  std::vector<eng::Ref<AttackParts>> aParts;  // the shown layout's buildings (each registers itself)
  // The blast queue, oldest first, with the decal height of each bomb.
  std::vector<eng::Ref<eng::GameObject>> blastableRockets;
  std::vector<float> groundPos;
  bool canBlast = false;
  float blastTimer = 0;
  float defaultBlasttimer = 0.02f;
  float blastRadius = 0;
  float rocketPower = 0;
  eng::LayerMask piecesLayer;
  bool isRocketStoped = false;  // the slow motion has run
  std::vector<eng::Ref<eng::GameObject>> FireParticles;
  std::vector<eng::Ref<eng::GameObject>> TreeFireParticles;
  int firePartno = 0;
  int TreePartno = 0;
  bool stopRockets = false;
  float rocketSpeed = 0;
  int attackLevelPlayedPref = 0;
  bool isLevelCompleted = false;
  bool canBlastAll = false;
  std::vector<eng::Ref<BaseShield>> shields;  // the enemy shield objects
  int shieldNo = 1;                           // shields that stand this time; 0 = none
  bool hasShield = false;
  int totalFaceCount = 5;  // pieces left that may fly at the camera
  // Scene links.
  eng::Ref<eng::GameObject> endCam;
  eng::Ref<newrocketContrlr> rC;
  eng::Ref<eng::CameraBrain> cB;
  eng::Ref<explosionParent> exP;
  eng::Ref<gamemanager> gM;
  eng::Ref<metamanager> metaM;
  eng::Ref<MetaDataSaver> metaSaver;
  eng::Ref<eng::GameObject> shieldpanel;
  eng::Ref<VibrationManager> vM;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider* other) override;

  // The stack has arrived (once per level): it gathers for the end and the
  // end camera takes over.
  void ReachTarget(eng::Collider* player);
  // Detaches the end camera from its parent so that it stays where it is.
  void EnableEndCam();
  // Once per level: takes `speed` as the stack's speed and brakes it to 0,
  // hides the stack's level display and blasts every remaining bomb; with
  // `isground` every building breaks first.
  void BlastAllRocket(float speed, bool isground);
  // A bomb touched the enemy shield.
  void BreakShield();
  void StartBlast(eng::GameObject* bomb, float groundHeight);
  // dontRemove hides the bomb; otherwise it leaves the stack's active list.
  void RemoveRocket(eng::GameObject* bomb, bool dontRemove);
  void CheckSlowMo();
  void CheckLevelWin();

  // The HUD of the scene (the game manager's, else the static one).
  IngameUI* HUD() const;

 private:
  void SetShields();
  void ShowShields(int n);
  void SetLayout();
  void BlastStep();
  void FlingPieces(eng::Vec3 at);
  void AttachFire(eng::GameObject* piece, bool isTree);
  void EnableExplodeAll();
  int ActiveBombs() const;
  eng::GameObject* ActiveBomb(int i) const;
  int BombType() const;
  eng::Routine BlastAll(bool isground);
  eng::Routine Decoys();
  eng::Routine WinRoutine();
  bool reached_ = false;
};
