#pragma once
// A breakable prop of the boss level with soldiers on it. Scene bindings
// (animation events, editor calls) break it: the intact model goes, the
// debris shows, and with at least destroyNo stars the debris falls and the
// soldiers are thrown off.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class enemyscript;
class gamemanager;

class buildingbreak : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> DeactiveObj;  // hidden when it breaks
  eng::Ref<eng::Transform> pieces;        // its children's children are the debris
  std::vector<eng::Ref<enemyscript>> enemy;
  int destroyNo = 1;  // stars needed to break; 1 reads as 0

  void Start() override;
  void EnablePieces();
  void Break();
  bool isBroken() const { return broken_; }

 private:
  template <class F>
  void ForEachPiece(F f);
  eng::Ref<gamemanager> gM;
  bool broken_ = false;
};
