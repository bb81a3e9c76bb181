#pragma once
// A bonus tile of the crate screen's bonus row: a locked item's cards or a
// crate's extra cards. Made from a template for each bonus card, it flies to
// its slot and counts the added cards up; it has no card bar. Its template
// carries the lock badge "ItemContainer/Lock", hidden for extra cards.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/vector/Vec3.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Mask.h"
#include "engine/ui/graphics/Text.h"

class ArmoryItem;
class LootManager;

class LockItemCards : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> itemImg;
  eng::Ref<eng::Text> itemTitle;
  eng::Ref<eng::Mask> mask;
  eng::Ref<ArmoryItem> item;
  eng::Ref<eng::Text> AddCountText;
  float AddCount = 0;
  int dummyCount = 0;
  float currentCount = 0;
  bool StartAddingValues = false;
  float interval = 0;
  float timer = 0;
  eng::Ref<eng::Transform> levelObj;
  eng::Ref<eng::RectTransform> currentPos;
  eng::Ref<eng::RectTransform> movePos;
  eng::Vec3 startPos;
  float startScale = 0;
  eng::Ref<LootManager> lootM;

  void Update() override;
  // The reveal: flies to the slot and counts up on arrival, the badge pops
  // in and the bonus header scales in. Returns the count after the addition.
  float SetCards();
  void AddValue();
  void FillProgress();
  void EnableButtons();
  void ResetCards();
};
