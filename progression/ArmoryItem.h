#pragma once
// An armory item card. This form holds what the foundation reaches: the card
// count and the grant of cards; the card's displays, prices and saving into
// the armory store are added with the armory.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class pluginScript;

class ArmoryItem : public eng::Behaviour {
 public:
  std::string itemName;
  std::string categoryName;
  int currentCard = 0;  // cards held
  int totalCard = 0;    // cards needed for the next level
  eng::Ref<pluginScript> pS;

  void OnEnable() override;
  // The cards grow by addVal; a "cardTransaction" reports the gain.
  void AddCards(int addVal);
};
