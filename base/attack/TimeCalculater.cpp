// The timer's creation, start, frames, expiry and the attack-level entry.
// The attack sequence on the base screen is in TimeCalculaterSequence.cpp.
#include "base/attack/TimeCalculater.h"

#include <string>

#include "base/attack/AttackHooks.h"
#include "base/Base.h"
#include "base/attack/BaseAttackRules.h"
#include "base/MetaConfig.h"
#include "base/MetaDataSaver.h"
#include "base/PlayerBase.h"
#include "base/metamanager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/device/WallClock.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/StoredValues.h"
#include "foundation/ads/RewardPayment.h"
#include "foundation/ads/admanager.h"
#include "shop/daily/DailyRewardRules.h"

ENG_COMPONENT(TimeCalculater, eng::Behaviour)
ENG_FIELDS(TimeCalculater, Methods, isNormalLevels, isPlayerBaseLevel, canEnabletimer, Time, LockedAttackLevel,
           UnLockedAttackLevel, LoadingPanel, attackAnimHint, handTut, skipItsObj, pB, base, gamePanel,
           gotAttackedPanel, attackCanvasInput, metaM, metaData, metaSaver)
ENG_METHODS(TimeCalculater, LoadAttackLevel, RevengeLoadAttackLevel, RvAttackLevel, ResetFreeAttackLevel, EnableTimer)

namespace {
// An unset reference is skipped, so a scene object can leave out the panels its role does not use.
void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (eng::GameObject* g = go.get()) g->SetActive(on);
}
}  // namespace

// These strings are the keys of saved preferences, odd spelling included. Changing one would make
// a player's stored timer state read as absent.
const char* TimeCalculater::RoleFlagKey() const { return isAttackLevel ? "isAttackLevelPref" : "isBaseAttacklPref"; }

// Settles the role first, because the stamp key, the flag key and the period all depend on it.
// Start and Update rely on these fields, so nothing here may move later than Awake.
void TimeCalculater::Awake() {
  isAttackLevel = Methods == Options::AttackLevel;
  isBaseAttack = !isAttackLevel;
  saveName = isAttackLevel ? "AttackLevel" : "BaseAttack";
  // Both are kept as whole numbers by the base.
  playerBaseattackNoPref = static_cast<float>(eng::Prefs::GetInt("attackedBaseNoPref", 0));
  playerBaseNoPref = static_cast<float>(eng::Prefs::GetInt("PlayerBasePartNoPref", 0));
  isBaseDangerpref = eng::Prefs::GetInt("isBaseDangerpref", 0);
  BaseAttackLeftNoPref = eng::Prefs::GetInt("BaseAttackLeftNoPref", 0);
  // Without a config asset the timer falls back to the default member values of MetaConfig, so
  // msToWait is still set.
  const MetaConfig defaults;
  const MetaConfig* config = metaData ? metaData.get() : &defaults;
  const float period = isAttackLevel ? config->attackLevelTimer : config->baseAttackTimer;
  // The config gives the period in seconds and the timer compares milliseconds: a period of 60
  // becomes 60000.
  msToWait = period * 1000.f;
  // The value set on the scene object counts only until the role's preference has been written;
  // after that the saved state wins.
  canEnabletimer = eng::Prefs::GetInt(RoleFlagKey(), canEnabletimer);
  levelNoPref = StoredValues::PrefLevel(RunPrefKeys::LevelNo, 0, 0, StoredValues::kMaxLevelNo, "TimeCalculater");
}

bool TimeCalculater::HoldsSkipTicket() const { return RewardPayment::SceneHoldsTicket(); }

void TimeCalculater::Start() {
  if (isAttackLevel) {
    const int unlock = metaData ? metaData->attackLevelUnlockLevel : MetaConfig().attackLevelUnlockLevel;
    // levelNoPref counts from 0 and the unlock level from 1. With an unlock level of 5, a stored 3
    // gives 4 and hides the button, while a stored 4 gives 5, shows it and, if freeAttackNo is
    // still 0, also shows the hand.
    if (levelNoPref + 1 < unlock) {
      // Before the unlock the button is hidden and its timer does not run.
      gameObject()->SetActive(false);
      dormant_ = true;
      return;
    }
    const MetaDataSaver* store = metaSaver.get();
    if (levelNoPref + 1 == unlock && store && store->metaData.freeAttackNo == 0) Show(handTut, true);
    Show(skipItsObj, HoldsSkipTicket());
  } else if (playerBaseNoPref == 0) {
    // Nothing is built that an opponent could attack: the period starts
    // once a building stands.
    dormant_ = true;
    // Returning before ReadStamp leaves the stamp unwritten and unread, and dormant_ keeps Update
    // from doing anything in this scene.
    return;
  }
  // The stamp has to be read before the offline attacks are worked out, since these come from the
  // time passed since it. The ResetStamp below must stay after both, or that time would be lost.
  ReadStamp();
  if (isBaseAttack) CheckOfflineAttacks();
  // A danger flag raised earlier is used up here, once: it is cleared in the preferences, the
  // attack starts without waiting for the period, and FuncCalled keeps Update from firing a second
  // one.
  if (isBaseAttack && OnBaseScreen() && isBaseDangerpref == 1) {
    isBaseDangerpref = 0;
    eng::Prefs::SetInt("isBaseDangerpref", 0);
    EnableFunction();
    FuncCalled = true;
    ResetStamp();
  }
  if (isAttackLevel && OnBaseScreen()) {
    // isRv starts out true, so an entry costs a video unless the timer is idle. It is settled
    // before the base screen is told, because the call passes it on.
    if (canEnabletimer == 0) isRv = false;
    if (PlayerBase* screen = pB.get()) screen->CheckStartRevengeCall(isRv);
  }
}

// A missing or unreadable stamp is replaced with the present time, so the period starts over in
// full instead of counting as long expired.
void TimeCalculater::ReadStamp() {
  const std::string key = StampKey();
  if (eng::Prefs::HasKey(key)) {
    const std::string text = eng::Prefs::GetString(key);
    if (DailyRewardRules::TryParseTicks(text, lastTimeClicked)) return;
    eng::Debug::LogWarning(
        "TimeCalculater:: \"" + key + "\" holds '" + text + "', not a tick count; it is written again with now.", this);
  }
  ResetStamp();
}

// Field and preference are written together, so the period goes on from the same moment after a
// scene change or restart.
void TimeCalculater::ResetStamp() {
  lastTimeClicked = eng::WallClock::LocalTicks();
  eng::Prefs::SetString(StampKey(), DailyRewardRules::TicksText(lastTimeClicked));
}

std::uint64_t TimeCalculater::ElapsedMs() const {
  return DailyRewardRules::ElapsedMs(eng::WallClock::LocalTicks(), lastTimeClicked);
}

float TimeCalculater::SecondsLeft() const { return DailyRewardRules::SecondsLeft(msToWait, ElapsedMs()); }

std::string TimeCalculater::CountdownText() const { return DailyRewardRules::CountdownText(SecondsLeft()); }

void TimeCalculater::CheckOfflineAttacks() {
  const int n = BaseAttackRules::OfflinePeriods(ElapsedMs(), msToWait);
  const int pending = BaseAttackRules::PendingAfterOffline(BaseAttackLeftNoPref, n);
  // Skips the write when the count is unchanged, but still creates the preference the first time.
  if (pending == BaseAttackLeftNoPref && eng::Prefs::HasKey("BaseAttackLeftNoPref")) return;
  BaseAttackLeftNoPref = pending;
  eng::Prefs::SetInt("BaseAttackLeftNoPref", BaseAttackLeftNoPref);
}

void TimeCalculater::ShowTime(bool on) {
  if (eng::Text* t = Time.get()) t->gameObject()->SetActive(on);
}

// FuncCalled is the latch that makes an expiry fire once instead of on every frame. EnableTimer or
// the end of the attack sequence releases it.
void TimeCalculater::Update() {
  if (FuncCalled || dormant_) return;
  // An idle timer acts on its first frame and schedules no EnableTimer, so the latch stays closed
  // and the countdown stays hidden.
  if (canEnabletimer == 0) {
    EnableFunction();
    FuncCalled = true;
    if (isAttackLevel) ShowTime(false);
    // On the level screens the base-attack role keeps its stamp here; EnableFunction moves it when
    // it counts an attack.
    if (!(isBaseAttack && isNormalLevels)) ResetStamp();
    return;
  }
  if (isAttackLevel)
    if (eng::Text* t = Time.get()) t->text = CountdownText();
  if (SecondsLeft() <= 0) {
    EnableFunction();
    FuncCalled = true;
    // The timer is armed again a second later. For the attack button, EnableFunction has by then
    // set canEnabletimer to 0, so the next Update takes the idle branch above and hides the
    // countdown again.
    Invoke("EnableTimer", 1);
    if (isAttackLevel) ShowTime(false);
  }
}

void TimeCalculater::EnableTimer() {
  if (!(isBaseAttack && isNormalLevels)) ResetStamp();
  FuncCalled = false;
  if (isAttackLevel) ShowTime(true);
}

// Carries out an expiry in one of three ways: it unlocks the attack button, plays the pending
// attacks on the base screen, or records one more pending attack on a level screen.
void TimeCalculater::EnableFunction() {
  if (isAttackLevel) {
    eng::Debug::Log("AttackOpponent");
    isRv = false;
    Show(LockedAttackLevel, false);
    Show(UnLockedAttackLevel, true);
    // Only a cooldown that was running gives the free entries back. An idle timer also passes
    // through here to show the button, and must leave the count of used entries as it is.
    if (canEnabletimer == 1) {
      canEnabletimer = 0;
      eng::Prefs::SetInt("isAttackLevelPref", 0);
      if (MetaDataSaver* store = metaSaver.get()) store->ResetAttackFreeCount();
    }
    if (eng::GameObject* hint = attackAnimHint.get()) {
      hint->SetActive(true);
      if (auto* anim = hint->GetComponent<eng::Animator>()) anim->set_enabled(true);
    }
    return;
  }
  if (OnBaseScreen()) {
    const PlayerBase* screen = pB.get();
    const Base* b = base.get();
    // The sequence needs something built, no damaged building and a screen that is not stopped;
    // otherwise the expiry passes without an attack.
    if (screen && b && screen->PlayerBasePartNoPref != 0 && b->attackedBaseNoPref == 0 && !screen->StopAction)
      StartCoroutine(AttackSequence());
    eng::Debug::Log("base Got Attacked!");
    return;
  }
  // A base that has nothing built or is already damaged collects no further pending attacks.
  if (playerBaseNoPref != 0 && playerBaseattackNoPref == 0) {
    if (metamanager* meta = metaM.get()) {
      meta->EnableBaseDanger();
      meta->CheckBaseDanger();
    }
    isBaseDangerpref = 1;
    // The count stops at the largest int instead of overflowing.
    BaseAttackLeftNoPref += BaseAttackLeftNoPref < 2147483647 ? 1 : 0;
    ResetStamp();
    eng::Prefs::SetInt("BaseAttackLeftNoPref", BaseAttackLeftNoPref);
    eng::Debug::Log("InsideCalling!");
  }
  eng::Debug::Log("base Got Attacked!");
}

// ---- the attack-level entry ------------------------------------------------------

void TimeCalculater::LoadAttackLevel() {
  if (isRv) {
    EventsAttackLevel = "RV";
    RvAttackLevel();
  } else {
    EventsAttackLevel = "free";
    GrantAttackLevel(true);
  }
}

void TimeCalculater::RevengeLoadAttackLevel(int index) {
  // The revenge entry is stored first, because LoadAttackLevel may start the scene change straight
  // away.
  if (MetaDataSaver* store = metaSaver.get()) store->SetRevengeData(index);
  LoadAttackLevel();
}

void TimeCalculater::RvAttackLevel() {
  admanager::RewardButtonFor("RVAttackLevel", this, &TimeCalculater::OnAttackVideo, skipItsObj.get(), false);
}

// The means of payment is ignored: each leads to the same grant.
void TimeCalculater::OnAttackVideo(RewardPayment::Means) { GrantAttackLevel(true); }

void TimeCalculater::GrantAttackLevel(bool isSuccess) {
  if (!isSuccess) return;
  MetaDataSaver* store = metaSaver.get();
  // SetAttackFreeCOunt stands first in the test so that it runs on each grant that has a store,
  // paid ones included. When it returns 2 on an idle timer, the cooldown is switched on and saved
  // for the next scene. The stamp is not touched here.
  if (store && store->SetAttackFreeCOunt() == 2 && canEnabletimer == 0) {
    canEnabletimer = 1;
    eng::Prefs::SetInt("isAttackLevelPref", 1);
  }
  if (store) {
    // Saved before the scene changes, because ResetFreeAttackLevel later looks for "base" in this
    // text to choose the way back; "mainscreen" does not contain it.
    store->metaData.AttackEntername = OnBaseScreen() ? "base" : "mainscreen";
    store->metaData.AttackRvEntrance = EventsAttackLevel;
    store->SaveGame();
  }
  if (AttackHooks::prepareAttackLevelLoad) AttackHooks::prepareAttackLevelLoad(!OnBaseScreen());
  Show(LoadingPanel, true);
  eng::SceneManager::LoadScene(kAttackScene);
}

// Undoes the entry before leaving: the count is reduced and the timer set to idle, so the next
// entry is free again. Without a store the way back is the level screen.
void TimeCalculater::ResetFreeAttackLevel() {
  MetaDataSaver* store = metaSaver.get();
  if (store) store->ReduceAttackFreeCount();
  canEnabletimer = 0;
  eng::Prefs::SetInt("isAttackLevelPref", 0);
  if (AttackHooks::showHudLoadingPanel) AttackHooks::showHudLoadingPanel();
  const bool fromBase = store && store->metaData.AttackEntername.find("base") != std::string::npos;
  if (!fromBase) {
    eng::SceneManager::LoadSceneAsync(eng::Prefs::GetInt(RunPrefKeys::LevelProgress, 0) == 4 ? 2 : 1);
    return;
  }
  if (metamanager* meta = metaM.get()) meta->CallBaseEnterEvent();
  eng::SceneManager::LoadSceneAsync(metamanager::kBaseScene);
}
