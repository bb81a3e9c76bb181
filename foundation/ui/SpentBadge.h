#pragma once
// The badge that shows a skip ticket being spent: it pops up, its marker
// rises, and `owner` hides it again through `disableMethod` (called by name).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

class SpentBadge {
 public:
  static void Play(eng::RectTransform* badge, eng::Behaviour* owner, std::string disableMethod);
};
