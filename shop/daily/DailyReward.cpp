/*
 * Each tile sets itself up once, from Start, its panel or a first grant, and that setup may take
 * one of the manager's daily skins. SetState then draws the tile from the number of claimed days
 * and the timer flag; a claimed tile also sets the badges of the tile after it. Claims and the
 * next-day video end in the same Grant, which checks the day, pays, and only then closes the day
 * with the manager and the timer.
 */
#include "shop/daily/DailyReward.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "foundation/CheckedIndex.h"
#include "foundation/ads/RewardPayment.h"
#include "foundation/ads/admanager.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/sdk/pluginScript.h"
#include "shop/daily/DailyRewardConfigHub.h"
#include "shop/daily/DailyRewardRules.h"
#include "shop/daily/DailyTimer.h"
#include "shop/skins/shopItems.h"
#include "shop/stage/shopObj.h"
#include "shop/shopmanager.h"

ENG_COMPONENT(DailyReward, eng::Behaviour)
ENG_FIELDS(DailyReward, Borderimg, _activeOnUnavailable, tickObj, UnlockedSprite, CompletedSprite, isSpecial, money,
           specialObj, moneyObj, dayAnim, _dayText, dayNo, ItemText, skins, specialImage, AdsIcon, NextDr, sM, dT,
           skipItsObj)
ENG_METHODS(DailyReward, RvGrandReward)

namespace {
void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (eng::GameObject* o = go.get()) o->SetActive(on);
}
}  // namespace

bool DailyReward::IsAdReductionEnabled() const {
  const DailyRewardConfigHub* hub = _configHub.get();
  return hub && hub->AdReductionEnabled();
}

std::string DailyReward::SavedSkinKey() const { return gameObject()->name() + "savedDailyShopPref"; }

void DailyReward::Awake() { FixDayNo(); }

void DailyReward::FixDayNo() {
  // The first child has sibling index 0 and becomes day 1. A positive dayNo is kept, so calling
  // this again changes nothing.
  if (dayNo <= 0) dayNo = transform()->GetSiblingIndex() + 1;
}

void DailyReward::Start() {
  EnsureInitialized(nullptr, nullptr);
  if (IsAdReductionEnabled()) RefreshAdSkipState(false);
  shopmanager* manager = sM.get();
  if (manager && dayNo == manager->dayNoPref + 1) manager->dR = this;
}

void DailyReward::EnsureInitialized(shopmanager* manager, DailyTimer* timer) {
  if (manager) sM = manager;
  if (timer) dT = timer;
  if (!sM) sM = shopmanager::Instance.get();
  // Passed references replace the old ones on every call, but the rest runs once: SetReward raises
  // the manager's dailyRewardNo, and a second run would use up another skin slot.
  if (_rewardInitialized) return;
  _rewardInitialized = true;
  FixDayNo();  // the panel may be set up before the tile's own creation ran
  pS = pluginScript::Instance.get();
  // -1 means no skin granted yet. The key is built from the object's name, so renaming a tile
  // loses its entry.
  savedDailyShopPref = eng::Prefs::GetInt(SavedSkinKey(), -1);
  SetReward();
}

void DailyReward::SetReward() {
  if (eng::Text* item = ItemText.get()) item->text = "$" + std::to_string(money);
  if (eng::Text* day = _dayText.get()) day->text = "DAY " + std::to_string(dayNo);
  shopmanager* manager = sM.get();
  // With dailyRewardNo at 0 and two entries in epicSkinsShopDaily, the first two special tiles to
  // be set up get skins and a third falls through to money.
  if (isSpecial && manager && !manager->epicSkinsShopDaily.empty() &&
      manager->dailyRewardNo < static_cast<int>(manager->epicSkinsShopDaily.size())) {
    if (eng::Text* item = ItemText.get()) item->text = "New Skin !";
    Show(specialObj, true);
    Show(moneyObj, false);
    shopItems* skin = manager->AssignDailySkin();
    sI = skin;
    // A skin granted earlier wins over the newly assigned one, so a claimed tile keeps the picture
    // of what it gave. Without either, -1 leaves the image as it is.
    const int picture = savedDailyShopPref >= 0 ? savedDailyShopPref : (skin ? skin->sI : -1);
    if (eng::Image* image = specialImage.get())
      if (picture >= 0) image->sprite = CheckedIndex::Get(skins, picture, "skins", this);
    manager->dailyRewardNo += 1;
    return;
  }
  // Grant and the claim window both read isSpecial, so clearing it makes them treat the tile as a
  // cash day.
  if (isSpecial) {
    // Every epic skin is owned (or taken by an earlier tile): the day pays its money.
    isSpecial = false;
  }
  Show(specialObj, false);
  Show(moneyObj, true);
}

bool DailyReward::HasSkipTicket() const { return RewardPayment::SceneHoldsTicket(); }

void DailyReward::SetState(int daysClaimed) {
  const int flag = dT ? dT->isDailyLockTimerPref : eng::Prefs::GetInt(DailyTimer::DailyLockTimerPrefKey, 0);
  using Look = DailyRewardRules::TileLook;
  const Look look = DailyRewardRules::LookOf(dayNo, daysClaimed, flag);
  if (look == Look::Completed) {
    for (const auto& o : _activeOnUnavailable) Show(o, false);
    if (eng::Image* border = Borderimg.get()) border->sprite = CompletedSprite;
    if (eng::Animator* anim = dayAnim.get()) {
      // Stopping the animator leaves the scale wherever the animation had brought it, hence the
      // reset to 1.
      anim->set_enabled(false);
      anim->transform()->set_localScale(eng::Vec3(1, 1, 1));
    }
    Show(AdsIcon, false);
    Show(skipItsObj, false);
    Show(tickObj, true);
    // Tiles need to be drawn in day order. If days 1 and 2 are both claimed, tile 1 lights the
    // badge of tile 2, then tile 2 hides it and lights that of tile 3; in the opposite order, tile
    // 2 would end up with a badge.
    if (DailyReward* next = NextDr.get()) {
      if (eng::Animator* anim = next->dayAnim.get()) anim->set_enabled(true);
      if (IsAdReductionEnabled()) {
        Show(next->AdsIcon, false);
        Show(next->skipItsObj, false);
      } else {
        Show(next->AdsIcon, true);
        Show(next->skipItsObj, HasSkipTicket());
      }
    }
    return;
  }
  Show(tickObj, false);
  if (look == Look::Locked) {
    for (const auto& o : _activeOnUnavailable) Show(o, true);
    // Without ad reduction, the badges of a locked tile stay as they were.
    if (IsAdReductionEnabled()) {
      Show(AdsIcon, false);
      Show(skipItsObj, false);
    }
    return;
  }
  if (look == Look::Active) {
    for (const auto& o : _activeOnUnavailable) Show(o, false);
    if (eng::Image* border = Borderimg.get()) border->sprite = UnlockedSprite;
    if (eng::Animator* anim = dayAnim.get()) anim->set_enabled(true);
    Show(AdsIcon, false);
    Show(skipItsObj, false);
  } else {
    // Today's tile while the wait runs keeps its locked look; its video
    // badge belongs to the claimed tile before it.
    for (const auto& o : _activeOnUnavailable) Show(o, true);
  }
  // Claimed and locked tiles have returned by now, so only today's tile registers, available or
  // still waiting.
  if (shopmanager* manager = sM.get()) manager->dR = this;
}

void DailyReward::RefreshAdSkipState(bool allow) {
  if (IsAdReductionEnabled()) allow = false;
  Show(AdsIcon, allow);
  Show(skipItsObj, allow && HasSkipTicket());
}

void DailyReward::CheckSkipIts(DailyReward* tile) {
  if (!tile) return;
  if (tile->IsAdReductionEnabled()) {
    Show(tile->AdsIcon, false);
    Show(tile->skipItsObj, false);
    return;
  }
  Show(tile->skipItsObj, HasSkipTicket());
}

void DailyReward::ApplyConfigHub(DailyRewardConfigHub* hub) { _configHub = hub; }

void DailyReward::GrantReward(bool success, int multiplier) { Grant(success, multiplier, false); }

void DailyReward::GrantNextDay(bool success) { Grant(success, 1, true); }

void DailyReward::Grant(bool success, int multiplier, bool fromNextDayVideo) {
  if (!success) return;
  // A grant may come before Start. The manager can still be found through its Instance, but a
  // timer has to be assigned already, or nothing is granted.
  EnsureInitialized(nullptr, nullptr);
  shopmanager* manager = sM.get();
  DailyTimer* timer = dT.get();
  if (!manager || !timer) return;
  if (!DailyRewardRules::CanGrantTile(dayNo, manager->dayNoPref, timer->isDailyLockTimerPref, fromNextDayVideo)) {
    eng::Debug::LogWarning("DailyReward:: day " + std::to_string(dayNo) + " is not today's available reward (days " +
                               std::to_string(manager->dayNoPref) + " claimed, flag " +
                               std::to_string(timer->isDailyLockTimerPref) + "); nothing is granted.",
                           this);
    return;
  }
  AudioManager* audio = AudioManager::instance.get();
  // A special tile that was assigned no skin takes the money branch. The multiplier counts only
  // there.
  if (isSpecial && sI) {
    shopItems* skin = sI.get();
    if (shopObj* stage = manager->sO.get())
      if (eng::GameObject* container = stage->container.get()) container->SetActive(true);
    skin->Unlock();
    savedDailyShopPref = skin->sI;
    eng::Prefs::SetInt(SavedSkinKey(), savedDailyShopPref);
    manager->OpenDailyUnlockPanel(skin->sI);
    if (audio) audio->Play("dailyskin");
  } else {
    const int amount = DailyRewardRules::MoneyAmount(money, multiplier);
    int balance = 0;
    // The cash is stored here, whole; the coins that fly only show it. Without
    // a balance to pay into, the day stays unclaimed.
    if (!manager->TryStoreCash(amount, balance)) {
      eng::Debug::LogWarning("DailyReward:: no HUD; day " + std::to_string(dayNo) + " stays unclaimed.", this);
      return;
    }
    if (pluginScript* analytics = pS ? pS.get() : pluginScript::Instance.get())
      analytics->MoneyTransaction(false, amount, balance, "DailyRewards", "cash", "NO SHOP");
    const eng::Vec3 at = transform()->position();
    manager->ShowStoredCashPart(eng::Vec2(at.x, at.y), static_cast<float>(amount));
    if (audio) audio->Play("cash");
  }
  // Both branches get here only after paying, so an early return leaves the day open. The display
  // is prepared last, once the day and the flag are updated.
  manager->DayComplete();
  timer->SavePref(0);
  timer->PrepareForDisplay();
}

// The video's result goes to GrantNextDay, which may pay while the wait still runs. With ad
// reduction on, no video is offered and the badges are just hidden.
void DailyReward::RvGrandReward() {
  if (IsAdReductionEnabled()) {
    Show(AdsIcon, false);
    Show(skipItsObj, false);
    return;
  }
  admanager::RewardButtonFor(NextDayAdLocation, this, &DailyReward::GrantNextDay, skipItsObj.get());
}
