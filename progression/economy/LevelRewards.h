#pragma once
// The base-boost and brick rows of the win panel.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/graphics/Text.h"

class LevelRewards : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> BaseBoostObj;      // the boost row
  eng::Ref<eng::GameObject> brickTextObj;      // the brick label
  eng::Ref<eng::GameObject> DamagedBoostText;  // "base damaged" in place of the boost
  eng::Ref<eng::Text> boostText;               // the boost value
  eng::Ref<eng::GameObject> boostObj;          // the boost icon

  // The base was attacked: outside attack levels and the player base the row
  // shows the damaged-base label instead of the boost; the row is hidden
  // while any base experiment is on.
  void BaseAttacked();
  // Bricks are in play: the boost row (outside attack levels and the player
  // base) and the brick label show; the row is hidden while any base
  // experiment is on.
  void EnableSecoundCurrecny();

 private:
  static bool InLevel();
  static void Show(eng::GameObject* obj, bool on);
};
