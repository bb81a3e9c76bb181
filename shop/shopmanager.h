#pragma once
// The skin shop's manager. This form holds what the foundation and the armory
// reach: the scene's `Instance`, the "no video available" notice and the
// equipped plane and skin; the shop screens, previews and grants are added
// with the shop.

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

class shopmanager : public eng::Behaviour {
 public:
  static inline eng::Ref<shopmanager> Instance;

  eng::Ref<eng::Animator> menuNoAds;  // the no-video notice, trigger "play"
  // The equipped plane and skin, set by the armory store at scene load.
  int selectedPlaneNo = 0;
  bool isEpicSkins = false;
  int SKinSelectedNo = 0;

  void Awake() override;
  // Shows the notice that no rewarded video could be shown.
  void NoAdsMenu();
  // Currency flights to the counters after a grant that stored its amount
  // already: they only bring the counter up to the stored balance and credit
  // nothing again. This form shows the stored balance at once; the particle
  // flight comes with the shop.
  void PlayCashPart(int amount, eng::Vec3 position, bool isDaily);
  void PlayBrickPart(int amount, eng::Vec3 position);
  // After a plane is unlocked or equipped: it becomes the selected plane, the
  // level's plane shows its model and the stack moves to its bomb anchors.
  void UnlockJet(int planeNo);
  // The double-gun reward goes to the run.
  void GrantDoubleGun();
};
