#pragma once
// The settings canvas's entry to the all-offers review list: its button is
// shown while "new_iaps_review" is on in a rocket level. Opening the list
// raises the common canvas to the top and locks the button until the list
// closes; closing lowers the canvas again.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/widgets/Button.h"

class IAPOfferAll;

class SettingCanvasGroupZPanel : public eng::Behaviour {
 public:
  eng::Ref<eng::Button> OpenAllIAPOffer;

  void Start() override;
  void OpenAllIAPOfferOnClick();

  // Whether the button is shown, by the remote switch and the level's kind.
  static bool ButtonShown(bool newIapsReview, bool isRocketGame) { return newIapsReview && isRocketGame; }

 private:
  void Closed(IAPOfferAll* popup);

  bool _closeBound = false;
};
