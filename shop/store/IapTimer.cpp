/*
 * Runs a store countdown whose lasting state is two preferences per kind; the time left is worked
 * out from them and the wall clock. Awake loads them, Start acts on a period that has already
 * ended, and Update then calls Ready about once a minute. When nothing is left, the daily cards
 * deal and restart at once, while the crate stops the countdown through FuncCalled until
 * GrantCrate starts a new period. GetPrefs has to run before GetTimer, because it sets the key
 * prefix.
 */
#include "shop/store/IapTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/device/WallClock.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "foundation/GameHooks.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/ads/admanager.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "progression/stores/IapDataSaver.h"
#include "shop/daily/DailyRewardRules.h"
#include "shop/store/IapCanvas.h"
#include "shop/store/IapData.h"
#include "shop/store/StoreHooks.h"

ENG_COMPONENT(IapTimer, eng::Behaviour)
ENG_FIELDS(IapTimer, iapCanvas, time, msToWait, RvObj, TimerObj, RVChest, Func, ShopIndicator, skipItsObj, skipItsObj1)
ENG_METHODS(IapTimer, UpdateTimer, CheckCrateAvailablity, RewardCrate)

namespace {
void SetActive(const eng::Ref<eng::GameObject>& o, bool on) {
  if (eng::GameObject* go = o.get()) go->SetActive(on);
}

std::string HoursMinutes(long long h, long long m) {
  // The minute under way of a whole hour left is the next hour's first.
  if (m >= 60) {
    h += m / 60;
    m %= 60;
  }
  char buf[48];
  std::snprintf(buf, sizeof buf, "%lldh %02lldm ", h, m);
  return buf;
}

const ABmanager* AB() { return ABmanager::Instance.get(); }
// Without an ABmanager the new store counts as on; the other switches below follow the same rule.
bool NewIaps() { return !AB() || AB()->newIAPs(); }
}  // namespace

double IapTimer::SecondsLeft(float msToWait, std::uint64_t startTicks, std::uint64_t nowTicks) {
  // std::clamp needs its upper bound at or above the lower one, so a negative msToWait becomes a
  // period of 0.
  const double period = std::max(static_cast<double>(msToWait), 0.0) / 1000.0;
  const double left = DailyRewardRules::SecondsLeft(msToWait, DailyRewardRules::ElapsedMs(nowTicks, startTicks));
  return std::clamp(left, 0.0, period);
}

std::string IapTimer::TickText(double secondsLeft) {
  const auto whole = static_cast<long long>(secondsLeft);
  const long long h = whole / 3600;
  // The + 1 counts the minute under way: 7559 s is 2 h and 359 s, and 359 / 60 + 1 = 6 gives "2h
  // 06m ". 7199 s comes to 1 h and 60 min, which HoursMinutes turns into "2h 00m ".
  const long long m = static_cast<long long>(secondsLeft - 3600.0 * static_cast<double>(h)) / 60 + 1;
  return HoursMinutes(h, m);
}

std::string IapTimer::ResetText(double secondsLeft) {
  const auto whole = static_cast<long long>(secondsLeft);
  const long long h = whole / 3600;
  const long long m = static_cast<long long>(secondsLeft - 3600.0 * static_cast<double>(h)) / 60;
  return HoursMinutes(h, m);
}

double IapTimer::NextTickIn(double secondsLeft) {
  const double h = std::floor(static_cast<double>(static_cast<long long>(secondsLeft) / 3600));
  // 7559 s left gives 59. On an exact minute it gives 0, so the next Update calls Ready again.
  return std::fmod(secondsLeft - 3600.0 * h, 60.0);
}

double IapTimer::SecondsLeftNow() const { return SecondsLeft(msToWait, lastTimeClicked, eng::WallClock::LocalTicks()); }

void IapTimer::Awake() {
  GetPrefs();
  GetTimer();
}

void IapTimer::GetPrefs() {
  // The enumerator's name is the key prefix, so renaming one abandons the values players have
  // stored.
  savename = std::string(eng::reflect::EnumName(Func));
  RewardNo = eng::Prefs::GetInt(savename + "FirstTime", 0);
}

void IapTimer::GetTimer() {
  const std::string key = savename + "LastTimeClicked";
  if (eng::Prefs::HasKey(key)) {
    const std::string text = eng::Prefs::GetString(key, "");
    // TryParseTicks fills lastTimeClicked, so a readable stamp ends here; a missing or unreadable
    // one starts a new period now.
    if (DailyRewardRules::TryParseTicks(text, lastTimeClicked)) return;
    eng::Debug::LogWarning("IapTimer:: stored " + key + " '" + text + "' is not a time; the period starts now");
  }
  lastTimeClicked = eng::WallClock::LocalTicks();
  eng::Prefs::SetString(key, DailyRewardRules::TicksText(lastTimeClicked));
}

bool IapTimer::StoreOpen() const {
  const IapCanvas* canvas = iapCanvas.get();
  const IapData* data = canvas ? canvas->iapdata.get() : nullptr;
  // LevelNo counts from 0, so a stored 4 is displayed level 5; the saturating add keeps the
  // largest int from overflowing.
  const int displayed = eng::RtMath::SaturatingAdd(eng::Prefs::GetInt(RunPrefKeys::LevelNo, 0), 1);
  return NewIaps() && displayed >= (data ? data->shopUnlockLevel : 0);
}

void IapTimer::Start() {
  // Ready may deal overdue cards here and restart their period; StartFunc below then finds time
  // left and does not deal again.
  if (StoreOpen() && !FuncCalled && RewardNo != 0) Ready();
  if (!NewIaps() || (Func == methods::DailyCards && AB() && !AB()->BuyCards()) ||
      (Func == methods::RvCrate && AB() && !AB()->ExtraBox())) {
    gameObject()->SetActive(false);
    return;
  }
  StartFunc(false);
}

void IapTimer::StartFunc(bool isIpM) {
  if (!StoreOpen()) return;
  if (isIpM) {
    GetPrefs();
    GetTimer();
  }
  CheckTimer();
}

void IapTimer::CheckTimer() {
  if (RewardNo != 0) {
    StartReadyCheck(false);
    return;
  }
  eng::Debug::Log("startReadyCheck");
  StartReadyCheck(true);
}

// isReady marks a first use, which goes ahead however much time is left. Otherwise, cards still
// within their period keep their deal and a crate simply goes on waiting.
void IapTimer::StartReadyCheck(bool isReady) {
  if (SecondsLeftNow() > 0 && !isReady) {
    if (Func == methods::DailyCards) {
      if (IapCanvas* canvas = iapCanvas.get()) canvas->AssignExtraCards();
      eng::Debug::Log("Timer Iaps");
    }
    return;
  }
  if (Func == methods::DailyCards) {
    DealCards("Iaps2");
    return;
  }
  CrateReady(true);
}

void IapTimer::DealCards(const char* logLine) {
  // The period restarts before the deal, so a later check finds time left and does not deal twice.
  ResetTimer();
  eng::Prefs::SetInt(savename + "FirstTime", 1);
  if (IapCanvas* canvas = iapCanvas.get()) canvas->SetShopCards();
  eng::Debug::Log(logLine);
}

void IapTimer::CrateReady(bool withIndicators) {
  FuncCalled = true;
  SetActive(RvObj, true);
  SetActive(TimerObj, false);
  if (withIndicators && (!AB() || AB()->ExtraBox()))
    for (const auto& badge : ShopIndicator) SetActive(badge, true);
  if (!RVChest) return;
  const bool menuChest = !AB() || AB()->ShowFreeRVMainMenu();
  // With the hook unset or no kind known, the level counts as not an attack and the chest may
  // show.
  const std::optional<GameHooks::LevelKind> kind = GameHooks::levelKind ? GameHooks::levelKind() : std::nullopt;
  const bool attack = kind && kind->attack;
  SetActive(RVChest, menuChest && !attack);
}

// Recomputes from the wall clock on each tick, so frame-time error in SecTimer does not add up. At
// 0 it deals or readies, but leaves the ShopIndicator badges alone; those are lit through
// StartReadyCheck.
void IapTimer::Ready() {
  const double r = SecondsLeftNow();
  if (eng::Text* t = time.get()) t->text = TickText(r);
  SecTimer = static_cast<float>(NextTickIn(r));
  remainSec = static_cast<float>(r);
  if (r > 0) return;
  if (Func == methods::DailyCards) {
    DealCards(" Iaps1");
    return;
  }
  CrateReady(false);
}

void IapTimer::ResetTimer() {
  lastTimeClicked = eng::WallClock::LocalTicks();
  eng::Prefs::SetString(savename + "LastTimeClicked", DailyRewardRules::TicksText(lastTimeClicked));
  const double r = SecondsLeftNow();
  if (eng::Text* t = time.get()) t->text = ResetText(r);
}

void IapTimer::Update() {
  if (FuncCalled) {
    // While the crate waits, the ticket objects follow the ticket count each frame.
    if (Func != methods::RvCrate) return;
    const IapCanvas* canvas = iapCanvas.get();
    const IapDataSaver* store = canvas ? canvas->iapDataSaver.get() : nullptr;
    const bool tickets = store && store->GetSkipItsCount() > 0;
    SetActive(skipItsObj, tickets);
    SetActive(skipItsObj1, tickets);
    return;
  }
  if (SecTimer > 0) {
    SecTimer -= eng::Time::deltaTime();
    return;
  }
  if (RewardNo != 0) Ready();
}

void IapTimer::UpdateTimer() {
  if (!FuncCalled && RewardNo != 0) Ready();
}

void IapTimer::RewardCrate() {
  admanager::RewardButtonFor("extraCrateRV ", this, &IapTimer::GrantCrate, skipItsObj.get(), false);
}

void IapTimer::GrantCrate(bool success) {
  if (!success) return;
  // The mark applies to the next crate, so it has to come before GrantRVLoot.
  if (StoreHooks::markCrateFromWin) StoreHooks::markCrateFromWin();
  eng::Prefs::SetInt(savename + "FirstTime", 1);
  ResetTimer();
  FuncCalled = false;
  SetActive(RvObj, false);
  SetActive(RVChest, false);
  SetActive(TimerObj, true);
  if (IapCanvas* canvas = iapCanvas.get()) canvas->GrantRVLoot(0);
  for (const auto& badge : ShopIndicator) SetActive(badge, false);
}
