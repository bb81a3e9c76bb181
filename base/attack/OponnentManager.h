#pragma once
// The opponent panel of an attack level. In a normal attack it plays a short
// search: the opponent card shakes through random names, flags and loot
// figures, then settles on the opponent the meta manager chose, and the panel
// slides away. In a revenge the card shows the stored opponent at once with
// its loot and "Looted", and waits for the close button. When it closes it
// puts the level's menu back unless the run has started. Its tweens run on
// unscaled time (the bar's colour change to FinalColor excepted).

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/color/Color.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"

class EconomyManager;
class MetaConfig;
class MetaDataSaver;
class metamanager;
namespace eng {
class Animator;
class Sprite;
}  // namespace eng

class OponnentManager : public eng::Behaviour {
 public:
  eng::Ref<eng::Text> enemyName, enemyLoot, enemyLooted;
  eng::Ref<eng::Image> enemyflag;
  eng::Ref<eng::Image> enemyBar;
  eng::Ref<eng::RectTransform> enemyObj;
  eng::Ref<eng::Image> bG;
  eng::Ref<eng::Animator> PanelAnim;
  int totalShake = 3;
  eng::Color FinalColor{1, 0.85f, 0.2f, 1};
  eng::Ref<eng::GameObject> brickObj;
  int minReward = 0;
  int maxReward = 0;
  bool getRewards = false;
  eng::Ref<eng::Transform> Plane;
  eng::Ref<metamanager> metaM;
  eng::Ref<EconomyManager> eM;
  eng::Ref<MetaConfig> metaData;
  eng::Ref<MetaDataSaver> metaSave;
  float _autoCloseDelay = 1.35f;
  bool _searchResolved = false;

  void Start() override;
  void OnDisable() override;

  void SetRevenge(const std::string& name, eng::Sprite* flag, int loot);
  void StartSearching();
  void ClosePanel();
  void DisableAnimator();
  void AssignReward();
  void EndFunc();
  void FinalizeSearchFlow();

 private:
  void Shake();
  void ShowOpponent(const std::string& name, eng::Sprite* flag, int loot);
  void RestorePreRunInterface();
  eng::tw::TweenHandle _searchDelayTween, _closeTween;
  bool revenge_ = false;
};
