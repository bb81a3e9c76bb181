#pragma once
// A card tile of the crate screen's grid. The crate manager fills it with an
// item and the cards this crate adds, sets its target slot and calls
// SetCards: the tile flies to the slot, shows the item's card bar with
// current "/" needed, counts the added cards up one by one over 1.5 s, fills
// the bar and pops in the item's level badge and button.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/vector/Vec3.h"
#include "engine/scene/MediaAssets.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"

class ArmoryItem;
class LootManager;

class armoryCardItems : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> itemImg;
  eng::Ref<eng::Text> itemTitle;
  eng::Ref<ArmoryItem> item;
  eng::Ref<eng::Image> CardFiller;  // the card bar (filled image)
  eng::Ref<eng::Sprite> ProgressSprite;
  eng::Ref<eng::Sprite> CompeleteSprite;
  eng::Ref<eng::Text> AddCountText;   // the added cards, counting up
  eng::Ref<eng::Text> cardCountText;  // current "/" needed
  float currentCount = 0;
  float dummyCurrentCount = 0;
  float AddCount = 0;
  int dummyCount = 0;
  float maxCardCount = 0;
  bool StartAddingValues = false;
  float interval = 0;
  float timer = 0;
  eng::Ref<eng::Transform> levelObj;
  eng::Ref<eng::Transform> ButtonObj;
  eng::Ref<eng::RectTransform> currentPos;
  eng::Ref<eng::RectTransform> movePos;  // the target slot, set by the crate manager
  eng::Vec3 startPos;
  float startScale = 0;
  eng::Ref<LootManager> lootM;

  void Update() override;
  // The reveal: shows the count before the addition, adds AddCount, flies to
  // the slot (y = -500 with lowRow) and starts the count-up on arrival.
  // Returns the count after the addition.
  float SetCards(bool lowRow);
  void AddValue();
  void FillProgress();
  void EnableButtons();
  // Back to the start state: start position, start scale, empty bar, badge
  // and button hidden, counts 0. ResetNewCards does the same at scale 1.
  void ResetCards();
  void ResetNewCards();
  // Shows a hidden badge and grows it from scale 0 back to its scale in
  // 0.3 s (out-back); a badge at scale 0 grows to 1.
  static void PopIn(eng::Transform* t);

 private:
  void ShowCount(float count);
  void ResetTo(float scale);
};
