#pragma once
// The per-scene hub of a level scene.

#include <vector>

#include "engine/camera/ImpulseSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/color/Color.h"
#include "engine/math/vector/Vec2.h"
#include "engine/math/vector/Vec3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"

class IapDataSaver;
class IngameUI;
class ShooterCntrl;
class basemanager;
class newrocketContrlr;
class planeCntrlr;
class ringmanager;
namespace eng {
class Material;
}
namespace eng {
class Animator;
class CameraBrain;
class Canvas;
class Transform;
}  // namespace eng

class gamemanager : public eng::Behaviour {
 public:
  static inline eng::Ref<gamemanager> Instance;

  bool canStart = false;  // the run has begun
  bool isDone = false;    // GameStart has run
  eng::Ref<newrocketContrlr> rC;
  eng::Ref<ringmanager> rM;
  eng::Ref<planeCntrlr> pC;
  eng::Ref<eng::GameObject> mainCam;
  // The virtual cameras in order, and the index of the one that is on.
  std::vector<eng::Ref<eng::GameObject>> cameras;
  int cameraCount = 0;
  bool isSlowMO = false;
  // The level's power target (the 100 % mark of the stars) and pass power.
  float WinPowerNo = 0;
  float passPowerNo = 0;
  eng::Ref<IngameUI> UI;
  // Sky material, flight fog and end-phase fog per background number.
  std::vector<eng::Ref<eng::Material>> skies;
  std::vector<eng::Color> fogColor;
  std::vector<eng::Color> fogEndColor;
  bool checkedWin = false;
  // Menu objects hidden while a full-screen screen is open (entry 0: the
  // menu's controls), and the store button.
  std::vector<eng::Ref<eng::GameObject>> disableObjs;
  eng::Ref<eng::GameObject> IapStoreBtn;
  bool IsBossDead = false;
  // The jackpot boss's reward chest and its smoke.
  eng::Ref<eng::GameObject> ChestObj;
  eng::Ref<eng::ParticleSystem> smokePart;
  eng::Ref<eng::GameObject> EpicSkinUnlockPanel;  // the skin reward panel

  // Scene flags, one set per level scene: ordinary rocket level, attack level
  // on another base, boss level.
  bool isRocketGame = false;
  bool isAttackGame = false;
  bool isBaseLevel = false;
  // Camera impulse sources: explosions, bullet hits.
  eng::Ref<eng::ImpulseSource> cI;
  eng::Ref<eng::ImpulseSource> bulletcI;
  // Set once by the sound manager when it stops the bomb-drop sound.
  bool pauseBombSound = false;
  // The scene's store-state store, and the menu's skip-ticket marks.
  eng::Ref<IapDataSaver> iapData;
  std::vector<eng::Ref<eng::GameObject>> menuSkipIts;
  // The spent-ticket badges: for screen objects, and for objects seen through
  // a camera. Each has one child that rises.
  eng::Ref<eng::RectTransform> IAPSpentObj;
  eng::Ref<eng::RectTransform> IAPCameraSpentObj;
  // The boss level: its in-run panel, the camera brain whose default blend
  // its start sets, the plane's animator, the aiming tutorial, the gun and
  // the doubled gun that replaces it, its set-up and gun controller, the
  // boss-level index, and the sun with the rotation it takes after a win.
  eng::Ref<eng::GameObject> gameplayPanel;
  eng::Ref<eng::CameraBrain> cB;
  eng::Ref<eng::Animator> planeAnim;
  eng::Ref<eng::GameObject> tutorialObj;
  bool isDoubleGun = false;
  eng::Ref<eng::GameObject> gunObj;
  eng::Ref<eng::GameObject> doubleGunObj;
  eng::Ref<basemanager> bM;
  eng::Ref<ShooterCntrl> sC;
  int baseLevelNo = 0;
  eng::Ref<eng::Transform> DirectionLight;
  eng::Ref<eng::Transform> finalLightRot;

  void Awake() override;
  // Keeps the boss and attack levels' menu up until the run starts.
  void LateUpdate() override;
  void EnsurePreStartUiVisible();

  // Starts the run once: the boss level's steps, else the rocket run.
  void GameStart();
  void StartRocketGame();
  // The boss level's start, without the once-only guard.
  void StartBaseGame();
  void SetBaseTutorialVisible(bool isVisible);
  void SetLight();
  // The double-gun reward: the doubled gun replaces the gun.
  void RvDoubleGun();
  // Decides the run once: no star fails, any other result wins.
  void CheckWin(float delay, bool isSlowMOOff);
  void RocketWin(float delay, bool isSlowMOOff);
  // A win after the skin reward: the chest hidden, the skin reward panel
  // destroyed after delay seconds, the win after delay.
  void RocketSKinWin(float delay);
  // The boss level's win after its skin reward: as RocketSKinWin, and the gun
  // slides away and hides, the sun takes its win rotation.
  void BaseWin(float delay);
  // Switches from the camera at cameraCount to the one 3 (startRocket) or 1
  // further on.
  void ChangeCam(bool startRocket);
  void SetSky(int bgno);
  void SetEndSky();
  void StartSlowMO();
  void BlastSlowMo();
  void DisableAll();
  void EnableAll();
  void DisableControllers();
  void EnableControllers();
  void DisableStoreBtn();
  void EnableStoreBtn();

  // Impulse from cI at pos along the world forward axis.
  void Shake(eng::Vec3 pos);
  // Impulse from bulletcI at pos along the world up axis.
  void BulletShake(eng::Vec3 pos);

  // True when the store-state store holds a skip ticket.
  bool HasSkipIts() const;
  // Hides every menu skip-ticket mark when no ticket is held.
  void CheckMenuSkipIts();
  // The spent-ticket badge at Obj's world position: shown, scaled in, its
  // child rises, and it hides itself ("DisableIapSpentObj").
  void PlaySkipItsAnim(eng::GameObject* Obj);
  // The same with the camera badge, placed over Obj as seen on screen
  // ("DisableCameraIapSpentObj").
  void PlayCameraSkipItsAnim(eng::GameObject* Obj);
  void DisableIapSpentObj();
  void DisableCameraIapSpentObj();
  // Puts the badge on its parent's plane under the source's screen point,
  // with the parent's rotation; else at the source's world position.
  static void PositionCameraSkipItsAnim(eng::Transform* spentTransform, eng::Transform* sourceTransform);
  // The source's screen point: through its canvas's camera for a UI
  // rectangle, else through the main camera (false without one, or behind it).
  static bool TryGetScreenPoint(eng::Transform* sourceTransform, eng::Vec2& screenPoint);
  // None for a missing or overlay canvas; else its camera, or the main camera.
  static eng::Component* GetCanvasCamera(const eng::Canvas* canvas);

 private:
  eng::Routine RocketSlowMO(float delay, bool isSlowMOOff);
  eng::Routine SlowMO();
  eng::Routine BaseStart();
};
