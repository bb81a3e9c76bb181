#pragma once
// Sets up a boss level: which authored boss level is shown (and, once every
// authored one has been played, the loop through them), its background,
// sky, platform colour, thrown objects, enemy group, boss and boss picture,
// and the plane's boss-fight rotation.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/color/Color.h"
#include "engine/scene/MediaAssets.h"
#include "engine/ui/graphics/Image.h"

class Boss;
class basespawner;
class gamemanager;
class scrollBg;

class basemanager : public eng::Behaviour {
 public:
  std::vector<eng::Ref<basespawner>> baseLevels;  // one per authored boss level
  eng::Ref<basespawner> currentBs;
  eng::Ref<eng::Transform> rotObj;
  // Background templates, one per authored boss level.
  std::vector<eng::Ref<eng::GameObject>> bg;
  eng::Ref<eng::GameObject> currentBg;
  eng::Ref<eng::GameObject> MovebgObj;
  eng::Ref<eng::Transform> bgParent;
  std::vector<eng::Ref<Boss>> bossList;
  std::vector<eng::Ref<eng::Animator>> rotAnim;
  std::vector<eng::Ref<eng::Sprite>> bossPrite;
  eng::Ref<eng::Image> bossImg;
  std::vector<eng::Ref<eng::GameObject>> throwObjects;  // one set per background
  std::vector<eng::Color> platFormColor;
  eng::Ref<eng::Material> platColr;
  std::vector<eng::Ref<eng::GameObject>> extraObj;  // shown on the second authored boss level only
  eng::Ref<eng::Transform> gatesParent;             // one enemy group per background
  int baseLevelNo = 0;
  int bossRandomLevelNoPref = -1;
  int currentLevelNo = 0;
  bool isRandom = false;
  eng::Ref<scrollBg> BgMove;
  eng::Ref<gamemanager> gM;

  void Awake() override;
  void Start() override;

  void SetBaseLevel();
  void SetBg();
  void SetEnemy();
  void MoveBg();
  void StartLoopBoss();
  Boss* SetBoss();
  eng::Animator* SetRotParent();
  void SetSky(int index);

  // The authored boss level for level index `levelNo` with the stored loop
  // index `stored` (-1 outside the loop), among `authored` levels; sets
  // `startsLoop` when this level begins the loop.
  static int PickBaseLevel(int levelNo, int stored, int authored, bool& startsLoop);
  // The loop index after `stored` among `authored` levels.
  static int NextLoopIndex(int stored, int authored);

 private:
  gamemanager* GM() const;
};
