#pragma once
// The skin shop's manager. This form holds what the foundation and the armory
// reach: the scene's `Instance`, the "no video available" notice and the
// equipped plane and skin; the shop screens, previews and grants are added
// with the shop.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"
#include "engine/scene/MediaAssets.h"

class ArmoryDataSaver;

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

  // ---- skins ----
  // The armory store the preview stage and the player's plane read first.
  eng::Ref<ArmoryDataSaver> armoryData;
  std::vector<eng::Ref<eng::Sprite>> jetCommonMat;  // texture of each common skin
  std::vector<eng::Ref<eng::Sprite>> jetEpicMat;    // texture of each epic skin
  // Epic extras of the equipped plane: child s holds epic skin s, its child
  // p the extra for plane p.
  eng::Ref<eng::Transform> epicExtraObj;
  // The equipped plane's standard part, hidden while the bladeless epic skin
  // is equipped.
  eng::Ref<eng::GameObject> normalBlade;

  // The texture of the equipped skin (none for an index past its table);
  // shows the equipped epic skin's extra on the equipped plane and hides
  // every other extra.
  eng::Sprite* SetJetSkin();
  // The same for any skin on any extras root: `SelectedNo` non-zero is the
  // epic table, zero the common one.
  eng::Sprite* ShopObjSetJetSkin(int SelectedNo, int skinNo, eng::Transform* planeObj, int jetNo,
                                 eng::GameObject* normalBldObj);
  // Shows the equipped epic skin's extra `SKinNo` for plane `jetNo` under
  // `planeObj`; every other extra is hidden.
  void SetEpicExtras(eng::Transform* planeObj, int jetNo, eng::GameObject* normalBldObj, int SKinNo);
  // Hides every extra under `planeObj`.
  void TurnOffExtras(eng::Transform* planeObj);

 private:
  // Hides every extra, then shows extra `skinNo` / `jetNo` of an epic skin
  // and shows the standard part unless that skin replaces it.
  void ShowExtras(eng::Transform* planeObj, bool isEpic, int skinNo, int jetNo, eng::GameObject* normalBldObj);
};
