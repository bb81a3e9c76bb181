#pragma once
// The player base screen (the base scene's controller): while the brick
// button is held, bricks fly in arcs to the building under construction;
// each arriving brick adds to it, a full building completes, raises the base
// level and the boost and makes the next one current, and after the last
// building of an environment the base moves on to the next environment.
//
// A brick counts twice: when thrown (the throw tally, which is what is
// saved: building, health and the brick count together) and when it arrives
// (the arrival tally: base level, boost and environment).

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/color/Color.h"
#include "engine/math/vector/Vec2.h"
#include "engine/math/vector/Vec3.h"
#include "engine/routine/Routine.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/ads/RewardPayment.h"

class ArmoryDataSaver;
class Base;
class MetaConfig;
class MetaDataSaver;
class TimeCalculater;
class VibrationManager;
class infopanel;
class speechBubble;
namespace eng {
class Animator;
class AudioSource;
class Button;
class Light;
class ParticleSystem;
class Sprite;
}  // namespace eng

class PlayerBase : public eng::Behaviour {
 public:
  // The 0-based base level: the preference "baseLevelNopref" (default 0),
  // the number of base buildings completed over all environments.
  static int GetBaseLevel();

  // Preferences (defaults: the editor values below).
  int PlayerBasePartNoPref = 0;
  int PlayerBaseHealthPref = 0;
  int prevBaseHealthpref = 50;  // the first building's cost
  int calculateBrickEconomyPref = 70;
  int brickValPref = 1;
  int baseLevelNopref = 0;
  int boostNoPref = 0;
  int playerBaseNoPref = 0;
  int brickNoPref = 0;
  int isShowBaseTutorial = 0;

  // Arrival tally.
  int baseBrickVal = 1;
  int totalBaseHealth = 0;
  int saveStartBaseHealth = 70;
  int totalEventBricks = 0;  // bricks on entry
  // Throw tally.
  int brickPartNo = 0;
  int brickBasehealth = 0;
  int totalBrickBaseHealth = 0;
  int prevBrickBaseHealth = 0;
  int brickLevelNo = 0;
  int brickBoostNo = 0;  // the boost the thrown bricks will have reached

  std::vector<int> LevelPattern{1};
  std::vector<eng::Ref<eng::Behaviour>> pR;  // the brick movers, used in turn
  int PartNo = -1;
  std::vector<eng::Vec3> points;  // the arc, 20 points
  eng::Vec2 trajectoryHeight{2, 4};
  eng::Vec2 trajectoryWidth{1, 1};
  float height = 0, width = 0;
  bool isRight = false;
  eng::Ref<eng::Transform> Startpoint;
  eng::Ref<eng::Transform> currentPart;
  bool canShoot = false;
  bool StopAction = false;
  bool isBaseDamaged = false;
  bool isBrickAudio = false;
  bool canVibrate = false;  // a haptic was just played

  eng::Ref<Base> base;
  eng::Ref<MetaDataSaver> revengeData;
  eng::Ref<MetaConfig> metaConfig;
  eng::Ref<infopanel> _infopanel;
  eng::Ref<eng::GameObject> eventSystem;
  eng::Ref<eng::Text> TotalBrickText, UIBrickText, BoostPercentText, nextBoostPercentText, BaseLevelText, BaseNameText,
      BaseUpgradeLevelText, BaseUpgradeBoostText, CompletedBaseText, NextBaseText, RepairBrickNoText;
  eng::Ref<eng::Text> BaseUpgradeMessageText;
  eng::Ref<eng::Image> boostFiller;
  eng::Ref<eng::Animator> boostBarAnim;
  eng::Ref<eng::GameObject> baseUpgradePanel, baseChangedPanel, baseCompletedPanel, BrickPanel;
  eng::Ref<eng::GameObject> completedParticleEffect;
  eng::Ref<eng::ParticleSystem> restoreParticle;
  eng::Ref<eng::Animator> mainbrickButtonAnim;
  eng::Ref<eng::AudioSource> brickThrowAudio;
  eng::Ref<eng::GameObject> zeroBrickObj, zeroBrickCam;
  std::vector<eng::Ref<eng::GameObject>> hasBricksObj, noBricksObj;
  eng::Ref<eng::GameObject> revengeObj, revengeattackPanel;
  eng::Ref<eng::GameObject> LoadingPanel;
  eng::Ref<eng::GameObject> LockedCam;
  int statusAttack = 0;  // 1 once an attack sequence has started

  // Repair and revenge (PlayerBaseRepair.cpp, PlayerBaseRevenge.cpp).
  std::vector<std::string> names;  // opponent names still free to be drawn in this visit
  std::vector<eng::Ref<eng::Sprite>> flags;
  std::vector<eng::Ref<eng::Sprite>> Dummyflags;
  std::string enemyName;
  std::vector<eng::Ref<speechBubble>> speechparent;
  eng::Ref<eng::Text> revengeCountText;
  std::vector<eng::Ref<eng::GameObject>> revengeEnemyContainers;
  std::vector<eng::Ref<eng::Text>> revengeNames, revengeLoot, revengeTimer;
  std::vector<eng::Ref<eng::Image>> revengeFlags;
  std::vector<eng::Ref<eng::Button>> revengeButtons;  // children 1 free, 2 video, 3 locked
  std::vector<eng::Ref<eng::GameObject>> RevengeContainerSkipIts;
  bool updaterevengeTimer = false;
  int enemyCount = 0;
  eng::Ref<TimeCalculater> AttackTimeCntrl;
  eng::Ref<eng::Button> repairButton;
  eng::Ref<eng::ParticleSystem> repairParticle;
  eng::Ref<eng::Animator> BuildingbrickButtonAnim;
  eng::Ref<eng::Animator> CamAnim;
  eng::Ref<eng::Light> dLight;
  eng::Color lightColor{1, 0.55f, 0.45f, 1};
  eng::Ref<eng::GameObject> skipItsObj;
  eng::Ref<ArmoryDataSaver> armorySave;  // base-level item unlocks
  eng::Ref<VibrationManager> vM;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  // One brick has arrived.
  void BuildBase();
  void StartShoot();
  void StopShoot(bool stopBool);
  void ReleaseShoot() { StopShoot(false); }
  void NeedMoreBricks();
  void NeedsBricks();
  void SpawnBrick();
  void UnholdShoot() { StopAction = false; }
  void AddBrick(int n);
  void SavePref(const std::string& key, int value);
  void UpdateSlider();
  void CheckItemUnlock();
  void ZeroCameraEnable();
  void ZeroCameraDisable();
  void StopVibrate() { canVibrate = false; }
  // The attacked view and the repair cost; at start and after an attack.
  void CheckBrickCount();
  void CheckBaseDamage();
  void CheckRevengeObj();
  void DisableRevengeObject();
  // The opponent pool of this visit from the metagame's names and flags.
  void FillOpponentPool();
  // Bubble `i` names an opponent: a stored one (isStart) or a new attacker,
  // who joins the revenge list (or replaces entry i once the list is full).
  void SetEnemyName(int i, bool isStart);
  void SetReverseBubble();
  void DisableSpeechBubble();
  // The revenge button and `total` rows; the loot of a sequence of
  // `attacks` attacks is shared among its new opponents (-1: restoring).
  void SetRevengeObj(int total, bool isRv, int attacks);
  void CheckStartRevengeCall(bool isRv);
  void EnableRevengeText();
  void DisableRevengeText();
  // Pays the repair in bricks (the repair button).
  void RepairBuildings();
  // Repairs for a watched video ("FreeRestore") or a skip ticket.
  void RVRepairBase();
  // While the revenge panel is open its rows follow the attack-entry timer.
  void UpdateRevengeRows();
  // Play: leaves for the level scene (or the boss scene on the boss step).
  void LoadLevel();
  // Runs the environment change at once (also the developer key B).
  void ChangeEnvironment();

  // What the brick button's next press does while the throw is idle.
  bool throwing() const { return canShoot && !StopAction; }

 private:
  void ThrowOnce();
  void ThrowTally();
  void CompleteBuilding();
  void UpdateTexts();
  void UpdateNameTexts();
  void UpdateBoostTexts();
  void ShowUpgradePanel();
  void SaveThrownCompletion(bool lastBuilding);
  void ApplyRemoteBoostBars();
  void ApplyRemoteBoostTexts();
  void ApplyRemoteUpgradeLines();
  void BrickCheck();
  void SaveBuilding();
  void MakeArc(eng::Vec3 start, eng::Vec3 end);
  void HandleNeedBricks(int clickType);
  eng::Routine EnvironmentChange();
  // Pays the repair: free only from a completed video (isRv), else in bricks.
  void RepairButton(bool isRv);
  void OnRepairVideo(RewardPayment::Means paidBy);
  eng::Routine Repair();
  bool HoldsSkipTicket() const;
  void SetRowFaces(bool video);
  bool _changing = false;
};
