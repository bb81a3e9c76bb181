#pragma once
// The skin shop's manager: the scene's `Instance`, the "no video available"
// notice, the equipped plane and skin with their textures and epic extras,
// the shop screen as the menu opens it (the stage showing a plane, the two
// tabs), the boss level's skin reward and the currency flights. The skin
// cards, their purchases and the shop opened from the armory come with the
// armory screen.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/MediaAssets.h"
#include "engine/ui/RectTransform.h"

class ArmoryDataSaver;
class ParticleControlScript;
class planeCntrlr;
class shopObj;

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
  // After a plane is unlocked or equipped: it becomes the selected plane, the
  // level's plane shows its model and the stack moves to its bomb anchors.
  void UnlockJet(int planeNo);
  // The double-gun reward goes to the run.
  void GrantDoubleGun();

  // ---- the shop screen, the boss level's skin reward, currency flights ----
  // Plane that OpenUnlockShop shows; written by IngameUI.GotoShop.
  static inline int openUnlockNo = 0;
  eng::Ref<eng::GameObject> shopPanel;  // the shop screen
  eng::Ref<planeCntrlr> pC;             // the player's plane, hidden while the shop is open
  // Tab containers: 0 the common skins, 1 the epic skins.
  std::vector<eng::Ref<eng::GameObject>> containerObj;
  int shopClickNo = 0;                     // the open tab
  eng::Ref<ParticleControlScript> shopPS;  // cash and brick flights
  eng::Ref<eng::RectTransform> cashPos;    // target of the flights (the cash counter)
  eng::Ref<shopObj> sO;                    // the preview stage

  // The shop screen on the common tab, the stage showing plane openUnlockNo;
  // the player's plane hidden and stopped.
  void OpenUnlockShop();
  // Hides the shop screen; the menu's controls and the player's plane come
  // back and IngameUI.openShop is cleared.
  void CloseShop();
  // Opens tab shopNo.
  void ShopClick(int shopNo);
  // The boss level's skin reward: whatever isRv, the level ends as won.
  void RvBaseSkinReward(bool isRv);
  // A flight of val cash from Pos to the cash counter that credits the
  // in-memory balance as the coins land; storing it is the caller's business.
  void PlayCashPart(eng::Vec2 Pos, float val, bool isDaily);
  // The same with bricks.
  void PlayBrickPart(eng::Vec2 Pos, float val);
  // Flights after a grant that stored and counted its amount already: they
  // credit nothing again, the counter only climbs to the balance as they land.
  void ShowStoredCashPart(eng::Vec2 Pos, float val);
  void ShowStoredBrickPart(eng::Vec2 Pos, float val);

  // ---- skins ----
  // The armory store the preview stage and the player's plane read first.
  eng::Ref<ArmoryDataSaver> armoryData;
  std::vector<eng::Ref<eng::Sprite>> jetCommonMat;  // texture of each common skin
  std::vector<eng::Ref<eng::Sprite>> jetEpicMat;    // texture of each epic skin
  // Epic extras of the equipped plane: child s holds epic skin s, its child
  // p the extra for plane p.
  eng::Ref<eng::Transform> epicExtraObj;
  // The equipped plane's standard blade, hidden while the bladeless epic skin
  // is equipped.
  eng::Ref<eng::GameObject> normalBlade;

  // A skin is equipped: it becomes the selected skin and the player's plane
  // wears it.
  void UnlockJetSkin(bool isEpic, int SelectNo);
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
  // and shows the standard blade unless that skin replaces it.
  void ShowExtras(eng::Transform* planeObj, bool isEpic, int skinNo, int jetNo, eng::GameObject* normalBldObj);
};
