/*
 * Runs the shop screen and keeps the equipped plane and skin. The selection lives in
 * selectedPlaneNo, isEpicSkins and SKinSelectedNo: UnlockJet and UnlockJetSkin write it, then call
 * the player's plane, and SetJetSkin turns it into a texture and the matching extras. Opening the
 * screen sets up the stage, picks a tab and stops the plane; CloseShop undoes this, going back to
 * the armory page or to the menu. Level state such as cash and skip tickets is reached through the
 * IngameUI and gamemanager instances, and a missing one gives a neutral result.
 */
#include "shop/shopmanager.h"

#include "base/metamanager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/random/Random.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/scene/Reflection.h"
#include "foundation/CheckedIndex.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/StoredValues.h"
#include "foundation/ads/admanager.h"
#include "foundation/events/FirstInstance.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "run/plane/planeCntrlr.h"
#include "run/stack/newrocketContrlr.h"
#include "shop/ParticleControlScript.h"
#include "shop/daily/DailyReward.h"
#include "shop/daily/DailyRewardConfigHub.h"
#include "shop/daily/DailyTimer.h"
#include "shop/skins/RewardShower.h"
#include "shop/skins/shopItems.h"
#include "shop/stage/shopObj.h"

ENG_COMPONENT(shopmanager, eng::Behaviour)
ENG_FIELDS(shopmanager, menuNoAds, selectedPlaneNo, isEpicSkins, SKinSelectedNo, armoryData, jetCommonMat, jetEpicMat,
           epicExtraObj, normalBlade, shopPanel, pC, containerObj, shopClickNo, shopPS, cashPos, sO, EndPS,
           containerImg, BorderSprite, BorderImg, containerColor, TextColor, HeaderText, UnClickedSprite, HeaderSprite,
           HeaderImgs, headerAnim, SkinIndi, rS, doubleGunActivePanel, doubleGunButton, dailyRewardPanel,
           dailyRewardSkinUnlockPanel, dailyRewardSkinImage, dailyTimer, _dailyRewardConfigHub, armoryUI, isPlayerBase)
ENG_METHODS(shopmanager, NoAdsMenu, UnlockJet, GrantDoubleGunReward, OpenShop, OpenUnlockShop, CloseShop, ShopClick,
            UpdateShopPrice, RvBaseSkinReward, openDailyReward, CloseDailyReward, GrantDailyReward)

void shopmanager::Awake() {
  // A second manager in the same scene leaves the first in place.
  FirstInstance::Register(Instance, this);
  // Loads skinShopindiPref and dayNoPref before Start, which decides the new-skin marker from the
  // first. Until this call they hold their defaults, -1 and 0.
  GetPrefs();
}

void shopmanager::NoAdsMenu() {
  eng::Animator* notice = menuNoAds.get();
  if (!notice) return;
  // The notice's parent is switched on before the trigger is set, so the animator's branch is
  // active when it is told to play. A notice without a parent switches on its own object.
  eng::Transform* parent = notice->transform()->parent();
  (parent ? parent->gameObject() : notice->gameObject())->SetActive(true);
  notice->SetTrigger("play");
}

// SetPlane takes no plane number, so the selection is stored before it is called. The stack is
// moved after the plane, since its anchors belong to the model just chosen. Without a gamemanager
// the selection is still kept.
void shopmanager::UnlockJet(int planeNo) {
  selectedPlaneNo = planeNo;
  gamemanager* gm = gamemanager::Instance.get();
  if (!gm) return;
  if (planeCntrlr* plane = gm->pC.get()) plane->SetPlane();
  if (newrocketContrlr* stack = gm->rC.get()) stack->SetRocketPos(true);
}

void shopmanager::GrantDoubleGunReward() {
  admanager::RewardButtonFor("DoubleGun", this, &shopmanager::GrantDoubleGun, doubleGunButton.get());
}

// The outcome of the request made in GrantDoubleGunReward arrives here. A failed one changes
// nothing, so the button stays up for another try.
void shopmanager::GrantDoubleGun(bool isSuccess) {
  if (!isSuccess) return;
  if (doubleGunButton) doubleGunButton->SetActive(false);
  if (doubleGunActivePanel) doubleGunActivePanel->SetActive(true);
  if (gamemanager* gm = gamemanager::Instance.get()) gm->RvDoubleGun();
}

// ---- the shop screen, the boss level's skin reward, currency flights ---------

namespace {
// Prefers the manager's own reference and falls back to the gamemanager's plane; null when neither
// is there, so callers test the result.
planeCntrlr* PlayerPlane(const eng::Ref<planeCntrlr>& own) {
  if (own) return own.get();
  const gamemanager* gm = gamemanager::Instance.get();
  return gm ? gm->pC.get() : nullptr;
}
}  // namespace

void shopmanager::OpenShop(bool isArmory) {
  isArmoryopen = isArmory;
  if (shopPanel) shopPanel->SetActive(true);
  const ArmoryUI* armory = armoryUI.get();
  const ArmoryItem* page = armory ? armory->CurrentArmoryItem.get() : nullptr;
  shopObj* stage = sO.get();
  // The page's item is used only when the shop was opened from the armory and a page is current.
  // With plane 2 equipped and page item 5, the armory shows 5 and the menu shows 2.
  if (stage) stage->setObj(isArmory && page ? page->itemIndex : selectedPlaneNo, true);
  ShopClick(isEpicSkins ? 1 : 0);
  if (planeCntrlr* plane = PlayerPlane(pC)) plane->OffPlane();
  // The lock follows setObj because it applies to the plane that call has just put on the stage.
  if (stage && isArmory && page && !page->isItemActive) stage->LockMethod();
  if (metamanager* meta = Meta()) meta->EnableCashObj(false, false);
}

void shopmanager::OpenUnlockShop() {
  if (shopPanel) shopPanel->SetActive(true);
  // openUnlockNo is static and read at this moment, so it has to be set before the call. The
  // equipped plane in selectedPlaneNo is not changed by the preview.
  if (shopObj* stage = sO.get()) stage->setObj(openUnlockNo, true);
  ShopClick(0);
  if (planeCntrlr* plane = PlayerPlane(pC)) plane->OffPlane();
}

void shopmanager::CloseShop() {
  if (shopPanel) shopPanel->SetActive(false);
  ArmoryUI* armory = armoryUI.get();
  // Closing from the armory returns to its panel, and the menu's controls and cash display stay as
  // they are. If the flag is set but the armory is gone, the menu branch runs instead, so the
  // player still gets the controls back.
  if (isArmoryopen && armory) {
    if (armory->armoryPanel) armory->armoryPanel->SetActive(true);
    isArmoryopen = false;
    const ArmoryItem* page = armory->CurrentArmoryItem.get();
    if (shopObj* stage = sO.get(); stage && page) {
      // Puts the page's own item back on the stage, then locks it again if it is not active, in
      // the same order as OpenShop.
      stage->setObj(page->itemIndex, true);
      if (!page->isItemActive) {
        stage->LockMethod();
        stage->StopAnim();
      }
    }
  } else {
    isArmoryopen = false;
    if (gamemanager* gm = gamemanager::Instance.get()) gm->EnableControllers();
    if (metamanager* meta = Meta()) meta->EnableCashObj(true, false);
  }
  if (planeCntrlr* plane = PlayerPlane(pC)) plane->OnPlane();
  // HideShopPanelAtStart leaves the panel alone while this flag is set, so it is cleared on both
  // ways out.
  IngameUI::openShop = false;
}

void shopmanager::ShopClick(int shopNo) {
  // The number is checked before anything changes, so a refused call leaves shopClickNo and the
  // visible tab in step. With two tabs, -1 and 2 are refused; with no tabs at all the call ends
  // without a warning.
  if (shopNo < 0 || shopNo >= static_cast<int>(containerObj.size())) {
    // A shop without that tab keeps the tab it has.
    if (!containerObj.empty())
      eng::Debug::LogWarning("shopmanager:: no tab " + std::to_string(shopNo) + " (" +
                                 std::to_string(containerObj.size()) + " tabs); the open tab stays.",
                             this);
    return;
  }
  shopClickNo = shopNo;
  for (std::size_t i = 0; i < containerObj.size(); ++i)
    if (eng::GameObject* tab = containerObj[i].get()) tab->SetActive(static_cast<int>(i) == shopNo);
  // Cards are refreshed for the tab being opened, after it has been made active; UpdateShopPrice
  // covers the hidden tab too.
  if (eng::GameObject* tab = containerObj[static_cast<std::size_t>(shopNo)].get())
    for (shopItems* card : tab->GetComponentsInChildren<shopItems>(true)) {
      card->StarTFunction();
      card->SetPriceValue(false);
    }
  if (eng::Image* background = containerImg.get())
    if (const eng::Color* tint = CheckedIndex::At(containerColor, shopNo, "containerColor", this))
      background->color = *tint;
  if (eng::Image* frame = BorderImg.get())
    if (eng::Sprite* sprite = CheckedIndex::Get(BorderSprite, shopNo, "BorderSprite", this)) frame->sprite = sprite;
  // containerColor sets how many headers are visited. The other lists may be shorter, so their
  // lengths are tested separately and a missing entry leaves that part of the header as it was.
  for (int j = 0; j < static_cast<int>(containerColor.size()); ++j) {
    const bool open = j == shopNo;
    const std::size_t at = static_cast<std::size_t>(j);
    // With tab 1 open, header 0 takes TextColor[1] and header 1 takes TextColor[0].
    const std::size_t colour = open ? 0 : 1;
    if (at < HeaderText.size() && HeaderText[at] && colour < TextColor.size())
      HeaderText[at]->color = TextColor[colour];
    if (at < HeaderImgs.size() && HeaderImgs[at]) {
      eng::Sprite* sprite = open ? (static_cast<std::size_t>(shopNo) < HeaderSprite.size()
                                        ? HeaderSprite[static_cast<std::size_t>(shopNo)].get()
                                        : nullptr)
                                 : UnClickedSprite.get();
      if (sprite) HeaderImgs[at]->sprite = sprite;
    }
    if (at < headerAnim.size() && headerAnim[at]) headerAnim[at]->SetBool("on", open);
  }
}

void shopmanager::UpdateShopPrice() {
  for (std::size_t tab = 0; tab < containerObj.size() && tab < 2; ++tab)
    if (eng::GameObject* container = containerObj[tab].get())
      for (shopItems* card : container->GetComponentsInChildren<shopItems>(true)) card->SetPriceValue(false);
}

// With five cards, 3 gives 3, while 5 or -1 gives a draw from 0 to 4. The -1 for an empty list
// must be tested before it is used as an index.
int shopmanager::PickRewardIndex(int CNo, int count) {
  if (count <= 0) return -1;
  if (CNo >= 0 && CNo < count) return CNo;
  return eng::Random::Range(0, count);
}

namespace {
shopItems* Pick(std::vector<eng::Ref<shopItems>>& list, int CNo, int& index) {
  // Cards gone with their objects are no prizes.
  std::erase_if(list, [](const eng::Ref<shopItems>& s) { return !s; });
  // The position counts after dead cards have been erased from the manager's own list. If the card
  // at 1 of four is gone, CNo 2 gives the card that stood at 3. The chosen card stays in the list,
  // unlike in AssignDailySkin.
  index = shopmanager::PickRewardIndex(CNo, static_cast<int>(list.size()));
  return index < 0 ? nullptr : list[static_cast<std::size_t>(index)].get();
}
}  // namespace

shopItems* shopmanager::SetEpicSkinReward(int CNo) {
  int index = -1;
  return Pick(epicSkinsShopReward, CNo, index);
}

shopItems* shopmanager::SetCommonSkinReward(int CNo) {
  int index = -1;
  shopItems* card = Pick(commonSkinsShopReward, CNo, index);
  // Logs the position really used, which differs from CNo when a card was drawn and is -1 for an
  // empty list.
  eng::Debug::Log("CnO is : " + std::to_string(index));
  return card;
}

// Changes the field and the stored value together but not the marker itself; ShowNewSkinMarker
// applies it.
void shopmanager::SetIndiPref(int no) {
  skinShopindiPref = no;
  SavePrefs(SkinShopIndiPrefKey, no);
}

void shopmanager::ShowNewSkinMarker() {
  if (SkinIndi) SkinIndi->SetActive(skinShopindiPref >= 0);
}

// Hides the marker for now. The stored index stays, so the next scene start shows it again unless
// SetIndiPref has stored a negative number.
void shopmanager::TurnOffIndicator() {
  if (SkinIndi) SkinIndi->SetActive(false);
}

// ---- what the cards read of the level's HUD ---------------------------------------

int shopmanager::HudCash() const {
  const IngameUI* hud = IngameUI::Instance.get();
  return hud ? hud->cashPref : 0;
}

int shopmanager::HudLevelNo() const {
  const IngameUI* hud = IngameUI::Instance.get();
  return hud ? hud->levelNoPref : 0;
}

bool shopmanager::HoldsSkipTicket() const {
  const gamemanager* gm = gamemanager::Instance.get();
  return gm && gm->HasSkipIts();
}

// The balance is read after ReduceCash, so the caller gets what the HUD holds then. Without a HUD
// nothing is spent and the 0 looks the same as an emptied balance.
int shopmanager::SpendCash(int amount) {
  IngameUI* hud = IngameUI::Instance.get();
  if (!hud) return 0;
  hud->ReduceCash(amount);
  return hud->cashPref;
}

metamanager* shopmanager::Meta() const {
  const IngameUI* hud = IngameUI::Instance.get();
  return hud ? hud->metaM.get() : nullptr;
}

void shopmanager::RvBaseSkinReward(bool isRv) {
  (void)isRv;  // a watched video and a declined one both end the level as won
  if (gamemanager* gm = gamemanager::Instance.get()) gm->BaseWin(0);
}

namespace {
constexpr float kEndPartCash = 200;
// Without an emitter the amount still arrives: credited (or shown) at once.
ParticleControlScript* Emitter(const eng::Ref<ParticleControlScript>& ps, shopmanager* owner) {
  if (!ps) eng::Debug::LogWarning("shopmanager:: shopPS is not assigned; the amount arrives at once.", owner);
  return ps.get();
}
}  // namespace

void shopmanager::PlayCashPart(eng::Vec2 Pos, float val, bool isDaily) {
  if (ParticleControlScript* flight = Emitter(shopPS, this)) {
    flight->PlayControlledParticles(eng::Vec3(Pos.x, Pos.y, 0), cashPos.get(), val, isDaily, false);
  } else if (IngameUI* hud = IngameUI::Instance.get()) {
    // The flight would have credited the coins as they land, so without an emitter the HUD is
    // credited here or the amount would be lost.
    hud->AddCashParticle(val);
  }
}

void shopmanager::PlayBrickPart(eng::Vec2 Pos, float val) {
  if (ParticleControlScript* flight = Emitter(shopPS, this)) {
    flight->PlayControlledParticles(eng::Vec3(Pos.x, Pos.y, 0), cashPos.get(), val, false, true);
  } else if (IngameUI* hud = IngameUI::Instance.get()) {
    // Bricks are counted whole, so a val of 12.7 adds 12.
    hud->AddBrick(eng::RtMath::TruncToInt(val));
  }
}

// Uses the Show call, which credits nothing, so a missing emitter costs the picture and no cash.
void shopmanager::PlayEndPart(eng::Vec2 Pos) {
  if (ParticleControlScript* flight = EndPS.get())
    flight->ShowControlledParticles(eng::Vec3(Pos.x, Pos.y, 0), cashPos.get(), kEndPartCash, false);
  else
    eng::Debug::LogWarning("shopmanager:: EndPS is not assigned; no level-end flight.", this);
}

// Has no fallback to the HUD, unlike PlayCashPart: the amount is already in the balance, and
// adding it here would count it twice.
void shopmanager::ShowStoredCashPart(eng::Vec2 Pos, float val) {
  if (ParticleControlScript* flight = Emitter(shopPS, this))
    flight->ShowControlledParticles(eng::Vec3(Pos.x, Pos.y, 0), cashPos.get(), val, false);
}

void shopmanager::ShowStoredBrickPart(eng::Vec2 Pos, float val) {
  if (ParticleControlScript* flight = Emitter(shopPS, this))
    flight->ShowControlledParticles(eng::Vec3(Pos.x, Pos.y, 0), cashPos.get(), val, true);
}

// ---- skins ----------------------------------------------------------------------

namespace {
// The epic skin whose extra replaces the plane's standard blade.
constexpr int kBladelessEpicSkin = 4;
}  // namespace

void shopmanager::TurnOffExtras(eng::Transform* planeObj) {
  if (!planeObj) return;
  for (int s = 0; s < planeObj->childCount(); ++s) {
    eng::Transform* skin = planeObj->GetChild(s);
    // Only the per-plane children are switched off; the skin nodes above them keep their state.
    // ShowExtras can therefore bring one extra back by activating a single child.
    for (int p = 0; p < skin->childCount(); ++p) skin->GetChild(p)->gameObject()->SetActive(false);
  }
}

// The standard blade follows the skin both ways: hidden with the bladeless
// epic skin, shown with any other, so that changing away from that skin
// brings it back.
void shopmanager::ShowExtras(eng::Transform* planeObj, bool isEpic, int skinNo, int jetNo,
                             eng::GameObject* normalBldObj) {
  TurnOffExtras(planeObj);
  // Set before the early return below, so a common skin or a missing extras root still gets the
  // blade back. Epic skin 4 hides it; epic skin 3 and common skin 4 show it.
  if (normalBldObj) normalBldObj->SetActive(!(isEpic && skinNo == kBladelessEpicSkin));
  if (!isEpic || !planeObj || skinNo < 0 || skinNo >= planeObj->childCount()) return;
  eng::Transform* skin = planeObj->GetChild(skinNo);
  // Epic skin 2 on plane 1 shows child 1 of child 2. A plane without an entry there simply has no
  // extra.
  if (jetNo >= 0 && jetNo < skin->childCount()) skin->GetChild(jetNo)->gameObject()->SetActive(true);
}

// SetPlaneSkin takes no arguments, so both fields must hold the new skin before it runs.
void shopmanager::UnlockJetSkin(bool isEpic, int SelectNo) {
  isEpicSkins = isEpic;
  SKinSelectedNo = SelectNo;
  if (planeCntrlr* plane = PlayerPlane(pC)) plane->SetPlaneSkin();
}

eng::Sprite* shopmanager::SetJetSkin() {
  return ShopObjSetJetSkin(isEpicSkins ? 1 : 0, SKinSelectedNo, epicExtraObj.get(), selectedPlaneNo, normalBlade.get());
}

eng::Sprite* shopmanager::ShopObjSetJetSkin(int SelectedNo, int skinNo, eng::Transform* planeObj, int jetNo,
                                            eng::GameObject* normalBldObj) {
  const bool isEpic = SelectedNo != 0;
  // Extras are updated even when skinNo lies outside the texture table and the result is null.
  ShowExtras(planeObj, isEpic, skinNo, jetNo, normalBldObj);
  return isEpic ? CheckedIndex::Get(jetEpicMat, skinNo, "jetEpicMat", this)
                : CheckedIndex::Get(jetCommonMat, skinNo, "jetCommonMat", this);
}

// The family comes from the equipped skin, not from the caller. While a common skin is equipped,
// this hides the extras under planeObj and shows the blade, whatever SKinNo is.
void shopmanager::SetEpicExtras(eng::Transform* planeObj, int jetNo, eng::GameObject* normalBldObj, int SKinNo) {
  ShowExtras(planeObj, isEpicSkins, SKinNo, jetNo, normalBldObj);
}

// ---- the daily calendar's calls into the level ----------------------------------

bool shopmanager::IsLoadingPanelActive() const {
  const IngameUI* hud = IngameUI::Instance.get();
  // False without a HUD or panel, so the entry popup's wait loop ends at once in such a scene.
  return hud && hud->loadingPanel && hud->loadingPanel->activeInHierarchy();
}

void shopmanager::StopPlane() {
  if (planeCntrlr* plane = pC.get()) plane->OffPlane();
}

void shopmanager::MovePlane() {
  if (planeCntrlr* plane = pC.get()) plane->OnPlane();
}

void shopmanager::HideShopPanelAtStart() {
  if (shopPanel && !IngameUI::openShop) shopPanel->SetActive(false);
}

bool shopmanager::TryStoreCash(int amount, int& balance) {
  IngameUI* hud = IngameUI::Instance.get();
  if (!hud) return false;
  // The sum goes through AddToBalance and is saved by the HUD; balance is then read back from the
  // HUD, so both agree. On a false return balance is left untouched.
  hud->SavePrefs(std::string(RunPrefKeys::Cash), StoredValues::AddToBalance(hud->cashPref, amount));
  balance = hud->cashPref;
  return true;
}
