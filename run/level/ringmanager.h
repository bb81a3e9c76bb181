#pragma once
// The level layout: picks the level record of this run (from the level list
// the remote values choose, looping past its end), lays out its gate rows,
// the end part, background and fog, keeps a window of rows ahead of the
// player active, and advances the saved level indexes at the level's end.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"
#include "engine/scene/MediaAssets.h"
#include "run/level/LevelSequence.h"
#include "run/level/levelmanager.h"

class IngameUI;
class ObsManager;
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

  void Awake() override;
  void Start() override;

  void SetPowers();
  void SpawnFirstRocket();
  void StartRocketDrop();
  void EnableNextRing();
  void SetRingIcon();
  void SnapEndPartToZ(float z);
  void SetRingPos(eng::Vec3 pos);
  void SaveParts();
  void SavePrefs(const std::string& key, int value);

  // The looping index over a list of `length` entries with a saved cursor:
  // past the end the list replays from the loop start.
  int LoopedIndex(int length, int& cursor) const;
  // An independent copy of rows (through their JSON form).
  static std::vector<ringsaction> DeepCopy(const std::vector<ringsaction>& rows);
  // The level index key: "upgradeStatsLevelNoPref" in the upgrade-stats
  // mode, else "rocketLevelNoPref".
  static std::string LevelIndexKey();

 private:
  void ChooseLevelList();
  void ChooseLevel();
  void LayOut();
  void PlaceEndPart();
  void PlaceObstacles(ringsParent* r, const ringsaction& row);
  void PlaceCheckPoint();
  ObsManager* Obstacles() const;
  int levelIndex_ = 0;
  bool split_ = false;  // a composed level of the upgrade-stats mode
  std::vector<eng::Ref<levelmanager>> _legacyLevels;
};

ENG_RECORD(ringmanager::RingsActionCloneWrapper, rings)
