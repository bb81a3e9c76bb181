#pragma once
// The menu's five-step strip: which step of the cycle the next level is (the
// fifth is a boss level), with a pulse on the current step.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class levelprogress : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> levelParent;  // one marker per step: child 0 "current", child 1 "done"
  int Currentlevel = 0;                  // step 0 to 4
  std::vector<eng::Ref<eng::Transform>> Levels;
  eng::Ref<eng::GameObject> lootBoxObj;
  int levelNoPref = 0;

  void Awake() override;
  void SetLevel();
  void AnimateCurrentLevel();
  void ExtraAnim();
  // Advances the saved step: 4 wraps to 0, any other value goes up by one.
  static void SaveLevel();
};
