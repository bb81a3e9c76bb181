#pragma once
// The level layout: picks the level record of this run (from the level list
// the remote values choose, looping past its end), lays out its gate rows,
// the end part, background and fog, keeps a window of rows ahead of the
// player active, and advances the saved level indexes at the level's end.
// In the upgrade-stats mode a level is composed at run time from a flight
// level and a bomb-drop level taken in turn.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/vector/Vec3.h"
#include "engine/scene/MediaAssets.h"
#include "progression/upgradestats/UpgradeStatsBombDropLevelConfig.h"
#include "run/level/LevelSequence.h"
#include "run/level/levelmanager.h"

class IngameUI;
class ObsManager;
class SkillLayerRuntimeTracker;
class gamemanager;
class newrocketContrlr;
class pluginScript;
class ringsParent;

class ringmanager : public eng::Behaviour {
 public:
  struct RingsActionCloneWrapper {
    std::vector<ringsaction> rings;
  };

  // Level lists.
  std::vector<LevelSequence> RemoteConfigLevels;
  std::vector<eng::Ref<levelmanager>> levels, newLevels, RVLevels, attacklevels;
  std::vector<eng::Ref<levelmanager>> upgradeStatsLevels;  // flight halves of the split levels
  std::vector<eng::Ref<UpgradeStatsBombDropLevelConfig>> upgradeStatsBombDropLevels;
  // Templates and scene objects.
  std::vector<eng::Ref<eng::GameObject>> InnerRings;  // seven gate faces
  eng::Ref<eng::GameObject> rocketPrefab;
  eng::Ref<ringsParent> ringPrefab, TopDownringPrefab;
  eng::Ref<eng::Transform> RingContainer;
  eng::Ref<eng::GameObject> EndPart;
  eng::Ref<eng::GameObject> EndPartLand;  // the end part's land object
  eng::Ref<eng::Transform> BgParent;      // one child per background
  eng::Ref<eng::GameObject> fogMesh;
  std::vector<eng::Ref<eng::Material>> fogMats;
  std::vector<float> fogYPos;
  eng::Ref<eng::GameObject> levelDisplayer;
  eng::Ref<eng::Transform> GameDisplayPos;
  eng::Ref<ObsManager> obsM;
  eng::Ref<newrocketContrlr> rC;
  eng::Ref<gamemanager> gM;
  eng::Ref<IngameUI> UI;
  bool isAttackLevel = false;
  int startSpawnRings = 4;
  int upgradeStatsExtraRings = 4;
  float upgradeStatsEndPartZOffset = -50;
  int rocketLevelNoPref = 0;
  int attackLevelPref = 0;
  eng::Ref<SkillLayerRuntimeTracker> _skillTracker;  // optional; found or added when the level uses it

  // Run-time state.
  eng::Ref<levelmanager> l;  // the level of this run
  std::vector<eng::Ref<ringsParent>> rings;
  eng::Ref<ringsParent> startRocket;  // the row whose rocket obstacle waits for the run start
  int ringenableCount = 0;
  int _ringsPassed = 0;
  float spawnDis = 0, spawnYDis = 0;
  int randomNoPref = 16;
  int attackrandomNoPref = 0;
  int upgradeStatsBombDropLevelNoPref = 1;
  int levelNo = 0;  // the level number shown (index + 1)
  // The editor list `levels` before the remote values chose a list: the
  // bomb-drop rows of the split levels when no bomb-drop level is set.
  std::vector<eng::Ref<levelmanager>> _legacyLevels;
  eng::Ref<levelmanager> _flightLevelSource;                       // of a split level
  eng::Ref<UpgradeStatsBombDropLevelConfig> _bombDropLevelSource;  // of a split level
  eng::Ref<levelmanager> _activeLevel;                             // the composed level, if any

  void Awake() override;
  void Start() override;

  // The skill tracker in use, or none.
  SkillLayerRuntimeTracker* SkillTracker() const;
  void SetPowers();
  void SpawnFirstRocket();
  void StartRocketDrop();
  void EnableNextRing();
  void SetRingIcon();
  void SnapEndPartToZ(float z);
  void SetRingPos(eng::Vec3 pos);
  void SaveParts();
  void SavePrefs(const std::string& key, int value);
  // A bomb-drop level set in the editor, or a level to take one from.
  bool HasAnyBombDropSource() const;
  // The bomb-drop half of this run's split level: the bomb-drop level at
  // max("upgradeStatsBombDropLevelNoPref", 0) modulo their count; without
  // any, one built from the bomb-drop rows of the editor level at that
  // position; none when both lists are empty.
  UpgradeStatsBombDropLevelConfig* ResolveUpgradeStatsBombDropLevel();
  // The flight level's rows before its drop row followed by a copy of the
  // bomb-drop rows, in a level of its own; the flight level itself without
  // bomb-drop rows; none without a flight level.
  levelmanager* ComposeUpgradeStatsLevel(levelmanager* flight, UpgradeStatsBombDropLevelConfig* bombDrop);

  // The looping index over a list of `length` entries with a saved cursor:
  // past the end the list replays from the loop start.
  int LoopedIndex(int length, int& cursor) const;
  // An independent copy of rows (through their JSON form).
  static std::vector<ringsaction> DeepCopy(const std::vector<ringsaction>& rows);
  // The level index key: "upgradeStatsLevelNoPref" in the upgrade-stats
  // mode, else "rocketLevelNoPref".
  static std::string LevelIndexKey();

 private:
  void PrepareSkillTracker();
  void ChooseLevelList();
  void ChooseLevel();
  bool SplitLevelApplies() const;
  levelmanager* ChooseFlightLevel();
  // The rows the stack flies first: the window of active rows ahead of it.
  int RowWindow() const;
  void LayOut();
  void PlaceEndPart();
  void PlaceObstacles(ringsParent* r, const ringsaction& row);
  void PlaceCheckPoint();
  ObsManager* Obstacles() const;
  int levelIndex_ = 0;
  bool split_ = false;  // this run plays a split level of the upgrade-stats mode
  // Records built in this run (composed levels, bomb-drop halves): never
  // saved, alive until the scene unloads.
  std::vector<std::unique_ptr<eng::Asset>> runtimeRecords_;
};

ENG_RECORD(ringmanager::RingsActionCloneWrapper, rings)
