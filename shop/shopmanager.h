#pragma once
// The skin shop's manager: the scene's `Instance`, the "no video available"
// notice, the equipped plane and skin with their textures and epic extras,
// the shop screen (opened from the menu, the HUD or the armory page; the
// stage showing a plane, the two tabs of skin cards), the reward pickers,
// the double gun, the boss level's skin reward and the currency flights.
// The daily calendar's hooks (opening and closing its panel, the claim
// button, the day counter, the daily skin, the entry popup) are defined in
// shopmanagerDaily.cpp.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/color/Color.h"
#include "engine/math/vector/Vec2.h"
#include "engine/math/vector/Vec3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/MediaAssets.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/ShopPrefKeys.h"

class ArmoryDataSaver;
class ArmoryUI;
class DailyReward;
class RewardShower;
class metamanager;
class DailyRewardConfigHub;
class DailyTimer;
class shopItems;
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
  void Start() override;
  // Shows the notice that no rewarded video could be shown.
  void NoAdsMenu();
  // After a plane is unlocked or equipped: it becomes the selected plane, the
  // level's plane shows its model and the stack moves to its bomb anchors.
  void UnlockJet(int planeNo);
  // The double-gun button: a video "DoubleGun" (or a held skip ticket).
  eng::Ref<eng::GameObject> doubleGunActivePanel;
  eng::Ref<eng::GameObject> doubleGunButton;
  void GrantDoubleGunReward();
  // On success the button gives way to its panel and the run gets the
  // double gun.
  void GrantDoubleGun(bool isSuccess);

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
  eng::Ref<ParticleControlScript> EndPS;   // the level-end cash flight
  // Tab looks: the background and its tint per tab, the frame and its
  // sprite per tab, the headers (text colour [0] open, [1] closed; sprite
  // per open tab, one sprite for closed ones; animator boolean "on").
  eng::Ref<eng::Image> containerImg;
  std::vector<eng::Ref<eng::Sprite>> BorderSprite;
  eng::Ref<eng::Image> BorderImg;
  std::vector<eng::Color> containerColor;
  std::vector<eng::Color> TextColor;
  std::vector<eng::Ref<eng::Text>> HeaderText;
  eng::Ref<eng::Sprite> UnClickedSprite;
  std::vector<eng::Ref<eng::Sprite>> HeaderSprite;
  std::vector<eng::Ref<eng::Image>> HeaderImgs;
  std::vector<eng::Ref<eng::Animator>> headerAnim;
  eng::Ref<shopItems> currentSkinSelectedObj;  // the card with the selection marks
  eng::Ref<eng::GameObject> SkinIndi;          // new-skin marker on the shop button
  eng::Ref<RewardShower> rS;                   // the reward bar's collected-reward animation
  bool isArmoryopen = false;                   // opened from the armory's item page

  // The shop screen; from the armory page (isArmory) the stage shows the
  // page's item, else the equipped plane. The equipped family's tab opens.
  void OpenShop(bool isArmory);
  // Every card of both tabs refreshes its price view.
  void UpdateShopPrice();
  // The reward bar's prizes: the card at CNo of the list, or a card drawn
  // uniformly when CNo is outside it (a negative stored position too);
  // none for an empty list.
  shopItems* SetEpicSkinReward(int CNo);
  shopItems* SetCommonSkinReward(int CNo);
  // The position a picker reads for CNo in a list of `count` cards: CNo
  // when inside, else a uniform draw; -1 for an empty list.
  static int PickRewardIndex(int CNo, int count);
  void SetIndiPref(int no);
  void TurnOffIndicator();
  // The shop button's new-skin marker at the scene's start: shown while a
  // skin is marked new (a stored index of 0 or more), hidden otherwise.
  void ShowNewSkinMarker();
  // The level-end flight of 200 cash from Pos.
  void PlayEndPart(eng::Vec2 Pos);

  // ---- what the cards read of the level's HUD ----
  int HudCash() const;     // the cash held; 0 without a HUD
  int HudLevelNo() const;  // the 0-based level counter; 0 without a HUD
  bool HoldsSkipTicket() const;
  // Spends `amount` cash through the HUD (stored); the new balance.
  int SpendCash(int amount);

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

  // ---- skins not owned: the prizes of the daily calendar and the reward bar ----
  std::vector<eng::Ref<shopItems>> epicSkinsShopDaily;
  std::vector<eng::Ref<shopItems>> epicSkinsShopReward;
  std::vector<eng::Ref<shopItems>> commonSkinsShopReward;
  // The skin cards' set-up has run in this scene.
  bool shopItemsInitialized = false;
  // Runs the set-up of every skin card under the tab containers, once per
  // scene, so that the lists above hold the skins not owned.
  void EnsureShopItemsInitialized();

  // ---- the daily calendar ----
  // Both hold for one run of the app; ResetDailyRewardSessionState clears
  // them at start-up.
  static inline bool isDailyOpen = false;                    // the calendar was opened
  static inline bool _entryPopupHandledThisSession = false;  // the entry popup was decided
  static constexpr float EntryPopupTimeoutSeconds = 5.0f;
  static constexpr int DailyRewardUnlockLevel = 3;
  static constexpr std::string_view DayNoPrefKey = ShopPrefKeys::DayNo;
  static constexpr const char* SkinShopIndiPrefKey = "skinShopindiPref";
  int dayNoPref = 0;          // days claimed, copy of "dayNoPref"
  int skinShopindiPref = -1;  // copy of "skinShopindiPref"
  bool _entryPopupHandled = false;
  eng::Ref<eng::GameObject> dailyRewardPanel;
  eng::Ref<eng::GameObject> dailyRewardSkinUnlockPanel;
  eng::Ref<eng::Image> dailyRewardSkinImage;  // the skin shown on that panel
  eng::Ref<DailyReward> dR;                   // today's tile
  eng::Ref<DailyTimer> dailyTimer;
  eng::Ref<DailyRewardConfigHub> _dailyRewardConfigHub;
  int dailyRewardNo = 0;  // skin tiles set up in this scene
  bool isDailyPanelOpen = false;
  eng::Ref<ArmoryUI> armoryUI;
  bool isPlayerBase = false;

  static void ResetDailyRewardSessionState();
  void GetPrefs();
  void SavePrefs(const std::string& key, int value);
  // The menu's daily button: opens the calendar in any mode.
  void openDailyReward();
  void OpenDailyRewardInternal(bool skipBgFade, bool ignoreModeBlock);
  void CloseDailyReward();
  // The calendar's claim button: through the claim window when it takes the
  // day, else today's tile is paid at once.
  void GrantDailyReward();
  bool TryOpenDailyClaimWindow();
  bool IsDailyRewardClaimWindowEnabled() const;
  bool IsDailyRewardEntryPopupEnabled() const;
  bool IsDailyRewardBlockedForCurrentMode() const;
  bool AreEntryPopupDependenciesReady() const;
  bool IsLoadingPanelActive() const;
  bool IsDailyRewardFeatureUnlocked() const;
  DailyTimer* GetDailyTimer();
  void PrepareDailyRewardPanel(bool skipBgFade);
  void TryAutoOpenDailyRewardOnEntry();
  // A random skin of the daily pool, taken off the pool; none when empty.
  shopItems* AssignDailySkin();
  void OpenDailyUnlockPanel(int skinIndex);
  // The day counter + 1, saved.
  void DayComplete();
  void StopPlane();
  void MovePlane();
  // A daily money day's cash, added to the HUD's balance and stored at
  // once; false without a HUD. `balance` is the new balance.
  [[nodiscard]] bool TryStoreCash(int amount, int& balance);
  // The skin shop panel is hidden at the scene's start, unless the HUD has
  // opened it for this scene already (IngameUI.openShop).
  void HideShopPanelAtStart();
  // The HUD's level counter; none without a HUD.
  static std::optional<int> HudLevel();

 private:
  metamanager* Meta() const;
  eng::Routine OpenDailyRewardOnEntry(bool ignoreModeBlock);
  // Hides every extra, then shows extra `skinNo` / `jetNo` of an epic skin
  // and shows the standard blade unless that skin replaces it.
  void ShowExtras(eng::Transform* planeObj, bool isEpic, int skinNo, int jetNo, eng::GameObject* normalBldObj);
};
