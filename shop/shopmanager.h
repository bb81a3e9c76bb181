#pragma once
// The skin shop's manager. This form holds what the foundation reaches: the
// scene's `Instance` and the "no video available" notice; the shop screens,
// previews and grants are added with the shop.

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class shopmanager : public eng::Behaviour {
 public:
  static inline eng::Ref<shopmanager> Instance;

  eng::Ref<eng::Animator> menuNoAds;  // the no-video notice, trigger "play"

  void Awake() override;
  // Shows the notice that no rewarded video could be shown.
  void NoAdsMenu();
};
