/*
 * Works out what a level pays in cash and bricks, shows it and books it into the balances. Awake
 * picks the cash table and loads the stored numbers, and Start derives minReward and maxReward
 * from them. SetReward then fixes CurrentReward, _calculatedReward and CurrentBrickReward, which
 * the payout methods read, so it has to run before them. The brick balance lives in brickNoPref;
 * AddBricks changes only that copy, while the other methods that change it also store it.
 */
#include "progression/economy/EconomyManager.h"

#include <algorithm>
#include <string>

#include "base/MetaConfig.h"
#include "base/metamanager.h"
#include "engine/core/Debug.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "foundation/ProgressionPrefKeys.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/StoredValues.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/VibrationManager.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/catalogue/SceneCashPriceData.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "run/gamemanager.h"
#include "run/hud/BattleWinPanel.h"
#include "run/hud/EvolutionBar.h"
#include "run/hud/IngameUI.h"
#include "run/stack/newrocketContrlr.h"

ENG_COMPONENT(EconomyManager, eng::Behaviour)
ENG_FIELDS(EconomyManager, CashPriceData, ListCountPrice, minReward, maxReward, CurrentReward, _calculatedReward,
           CurrentBrickReward, moneyObj, moneyObjNo, moneyrewardText, moneyObsObj, moneyObsObjNo, moneyrewardObsText,
           baseUnlockedcheckPref, brickNoPref, brickUINoText, brickUIObj, brickPc, brickParticleNo, brickvalText,
           brickNoText, isBaseEnabled, boostNoPref, UI, gM, rC, metaM, pS, aM, vM, eBar)
ENG_METHODS(EconomyManager, MoveNextLevel, AddNormalReward, SaveBrick, RewardBrick)

namespace {

// Set 2 stands in when there is no A/B holder; it falls into the default branch of the divisor,
// the brick factor and the cash table.
int EcoSet() {
  const ABmanager* ab = ABmanager::Instance.get();
  return ab ? ab->EcoSet() : 2;
}

// The reward divisor of an economy set.
int Divisor(int ecoSet) {
  // No branch may return 0, because CalculateRewardRange divides by the result, twice once the
  // table has run out.
  switch (ecoSet) {
    case 3:
    case 6: return 3;
    case 4:
    case 7: return 4;
    case 5:
    case 8: return 6;
    default: return 2;
  }
}

// The brick share of the cash reward.
float BrickFactor(int ecoSet) {
  switch (ecoSet) {
    case 3:
    case 6: return 0.6f;
    case 4:
    case 7: return 1.0f;
    case 5:
    case 8: return 1.4f;
    default: return 0.2f;
  }
}

std::string Plus(int v) { return "+" + std::to_string(v); }

// Plays the pool's object at `index` at the position and moves the index on.
void PlayPooled(std::vector<eng::Ref<eng::GameObject>>& pool, int& index, eng::Vec3 position) {
  // Has to return before the modulo at the end, which would divide by zero on an empty pool.
  if (pool.empty()) return;
  if (index < 0 || index >= static_cast<int>(pool.size())) index = 0;
  if (eng::GameObject* item = pool[static_cast<std::size_t>(index)].get()) {
    // The object goes off, moves and comes on again, so one still showing from the previous round
    // starts over at the new position.
    item->SetActive(false);
    item->transform()->set_position(position);
    item->SetActive(true);
  }
  // The index moves on even when the slot was empty, so one missing object skips one effect and
  // does not block the pool.
  index = (index + 1) % static_cast<int>(pool.size());
}

}  // namespace

float EconomyManager::IncomeMultiplier() {
  // The instance is used without a null test, so this relies on it existing whenever the feature
  // is enabled.
  if (!UpgradeStatsManager::IsFeatureEnabled()) return 1.f;
  return UpgradeStatsManager::Instance->GetIncomeMultiplier();
}

void EconomyManager::Awake() {
  // Has to happen before Start computes the range. Without the asset, ListCountPrice keeps the
  // values it already has.
  if (const SceneCashPriceData* tables = CashPriceData.get()) ListCountPrice = tables->TableFor(EcoSet());
  brickNoPref = StoredValues::PrefBalance(ProgressionPrefKeys::Bricks, "EconomyManager");
  eng::Debug::Log("BrickNo is : " + std::to_string(brickNoPref));
  boostNoPref = eng::Prefs::GetInt("boostNoPref", 0);
  baseUnlockedcheckPref = eng::Prefs::GetInt("baseUnlockedcheckPref", 0);
}

void EconomyManager::Start() {
  // These lookups fill only the references that are still empty; one that is already set is kept.
  if (!aM) aM = AudioManager::instance.get();
  if (!pS) pS = pluginScript::Instance.get();
  if (!vM) vM = VibrationManager::instance.get();
  if (!UI) UI = IngameUI::Instance.get();
  if (!gM) gM = gamemanager::Instance.get();
  // SetReward below reads maxReward, so the range must be ready first.
  CalculateRewardRange();
  if (eng::Text* text = brickUINoText.get()) text->text = std::to_string(brickNoPref);
  // With the second argument true the power is ignored, so such a level has its full reward fixed
  // right at the start.
  if (const gamemanager* game = gM.get(); game && !game->isRocketGame && !game->isAttackGame)
    SetReward(game->WinPowerNo, true);
  if (metamanager* meta = metaM.get()) {
    isBaseEnabled = meta->isbaseEnabled;
    if (isBaseEnabled) meta->EnableSecoundCurrecny();
  }
}

// With the table {100, 200, 300} and divisor 2, level 1 pays 100 to 200. Level 4 is two past the
// last entry, so the extended value is 300 + 2 * 150 = 600 and the range is 150 to 300.
void EconomyManager::CalculateRewardRange() {
  const std::vector<int>& table = ListCountPrice;
  if (table.empty()) {
    eng::Debug::LogError("EconomyManager:: the cash table is empty; the level pays nothing.");
    minReward = maxReward = 0;
    return;
  }
  const int last = static_cast<int>(table.size()) - 1;
  // A negative level counts as 0, which keeps the table index valid.
  const int level = std::max(IngameUI::GetLevel(), 0);
  const int d = Divisor(EcoSet());
  if (level < last) {
    maxReward = table[static_cast<std::size_t>(level)];
    minReward = maxReward / d;
    return;
  }
  // From the table's last entry on: 150 more per level, and the maximum is
  // the extended value divided by the divisor.
  const int extended = table[static_cast<std::size_t>(last)] + (level > last ? 150 * (level - last) : 0);
  maxReward = extended / d;
  minReward = extended / d / d;
}

// Returns 0 without a stack, so callers must guard before dividing by it.
int EconomyManager::ActiveBombs() const {
  const newrocketContrlr* stack = rC.get();
  return stack ? static_cast<int>(stack->activeRocketList.size()) : 0;
}

void EconomyManager::SetReward(float powerReached, bool isbase) {
  const float income = IncomeMultiplier();
  BattleWinPanel* panel = UI ? UI->battleWinPanel.get() : nullptr;
  metamanager* meta = metaM.get();
  const bool baseOn = meta ? meta->isbaseEnabled : isBaseEnabled;
  // This path takes the maximum with no boost and leaves the labels for the single bombs alone.
  if (isbase) {
    CurrentReward = maxReward;
    _calculatedReward = eng::RtMath::TruncToInt(income * static_cast<float>(maxReward));
    if (panel) panel->SetRewardMoney(_calculatedReward);
    if (baseOn) SetBricks(false);
    if (meta) meta->CheckBaseAttack();
    return;
  }
  const gamemanager* game = gM.get();
  const float win = game ? game->WinPowerNo : 0.f;
  const float pass = game ? game->passPowerNo : 0.f;
  // With pass 10, win 20 and a range of 100 to 200, a power of 15 pays 0.5 * 100 + 100 = 150. The
  // two outer cases are tested first, so the interpolation is reached only with win above pass and
  // cannot divide by zero.
  int reward = 0;
  if (powerReached >= win)
    reward = maxReward;
  else if (powerReached <= pass)
    reward = minReward;
  else
    reward = eng::RtMath::TruncToInt((powerReached - pass) / (win - pass) * static_cast<float>(maxReward - minReward) +
                                     static_cast<float>(minReward));
  CurrentReward = reward;
  // A reward of 150 over 4 bombs shows +37 on each label, and the floor of 1 avoids a +0. Only the
  // text is split; CurrentReward stays whole, and the labels show it before boost and income.
  const int bombs = ActiveBombs();
  const int share = bombs < 2 ? reward : reward / bombs;
  for (const eng::Ref<eng::Text>& label : moneyrewardText)
    if (eng::Text* text = label.get()) text->text = Plus(std::max(1, share));
  const ABmanager* ab = ABmanager::Instance.get();
  // A missing metamanager counts as neither attacked nor in danger, so the boost can still apply.
  const bool attacked = meta && meta->attackedBaseNoPref != 0;
  const bool inDanger = meta && meta->isBaseDangerpref != 0;
  const bool shielded = meta && meta->shieldNoPref >= 1;
  // A base in danger keeps the boost only with a shield. Multiplying before dividing matters in
  // integers: 150 with a boost of 20 adds 3000 / 100 = 30, whereas 20 / 100 first would add 0.
  if (boostNoPref != 0 && !attacked && !(ab && ab->base_Use780()) && (!inDanger || shielded))
    CurrentReward += CurrentReward * boostNoPref / 100;
  // Income goes into _calculatedReward only. AddReward starts from CurrentReward and applies
  // income itself, so storing it there would count it twice.
  _calculatedReward = eng::RtMath::TruncToInt(income * static_cast<float>(CurrentReward));
  if (panel && !(game && game->isAttackGame)) panel->SetRewardMoney(_calculatedReward);
  if (baseOn) SetBricks(true);
  if (meta) meta->CheckBaseAttack();
}

// Must follow the final CurrentReward: the bricks include the boost but not the income multiplier.
// A reward of 180 at a factor of 0.2 gives 36 bricks.
void EconomyManager::SetBricks(bool withShares) {
  CurrentBrickReward = eng::RtMath::TruncToInt(static_cast<float>(CurrentReward) * BrickFactor(EcoSet()));
  if (BattleWinPanel* panel = UI ? UI->battleWinPanel.get() : nullptr) {
    panel->SetBoostPercent(boostNoPref);
    panel->SetRewardBricks(CurrentBrickReward);
  }
  if (!withShares) return;
  // With no bombs the share is 0 and the labels fall back to +1.
  const int bombs = ActiveBombs();
  const int share = bombs > 0 ? CurrentBrickReward / bombs : 0;
  for (const eng::Ref<eng::Text>& label : brickvalText)
    if (eng::Text* text = label.get()) text->text = Plus(std::max(1, share));
}

// Pays the amount SetReward calculated, income included. Without a HUD nothing is paid or
// reported.
void EconomyManager::AddNormalReward() {
  IngameUI* hud = UI ? UI.get() : IngameUI::Instance.get();
  if (!hud) return;
  hud->AddCash(static_cast<float>(_calculatedReward));
  if (pluginScript* analytics = pS ? pS.get() : pluginScript::Instance.get())
    analytics->MoneyTransaction(false, _calculatedReward, hud->cashPref, "levelEnd rewards", "cash", "NO SHOP");
}

void EconomyManager::SaveBrick() {
  const metamanager* meta = metaM.get();
  // The metamanager's flag decides when there is one; the copy taken in Start is only the
  // fallback.
  if (!(meta ? meta->isbaseEnabled : isBaseEnabled)) return;
  brickNoPref = StoredValues::AddToBalance(brickNoPref, CurrentBrickReward);
  eng::Prefs::SetInt(ProgressionPrefKeys::Bricks, brickNoPref);
  if (pluginScript* analytics = pS ? pS.get() : pluginScript::Instance.get())
    analytics->MoneyTransaction(false, CurrentBrickReward, brickNoPref, "levelEnd rewards", "bricks", "NO SHOP");
}

// Changes the balance in memory and the counter on screen, but does not store it; SaveIapBricks
// writes the same field to the preferences.
void EconomyManager::AddBricks(int addNo) {
  brickNoPref = StoredValues::AddToBalance(brickNoPref, addNo);
  if (eng::Text* text = brickUINoText.get()) text->text = " " + std::to_string(brickNoPref);
  if (eng::Transform* counter = brickUIObj.get()) {
    // A punch still running is ended first, so two tweens do not work on the same scale.
    eng::tw::Kill(counter, true);
    // The counter may be gone when the tween ends, so the callback holds a Ref and tests it
    // instead of keeping the raw pointer.
    eng::Ref<eng::Transform> held = counter;
    eng::tw::PunchScale(counter, eng::Vec3(0.1f, 0.1f, 0.1f), 0.2f, 10, 1).SetTarget(counter).OnComplete([held] {
      if (eng::Transform* t = held.get()) t->set_localScale(eng::Vec3(1, 1, 1));
    });
  }
}

// AddedVal is only reported, not added. The balance must already contain it, as it does after
// AddBricks.
void EconomyManager::SaveIapBricks(int AddedVal, std::string_view source) {
  eng::Prefs::SetInt(ProgressionPrefKeys::Bricks, brickNoPref);
  if (pluginScript* analytics = pluginScript::Instance.get())
    analytics->MoneyTransaction(false, AddedVal, brickNoPref, source, "bricks", "NO SHOP");
}

// Grants the start bricks once: the flag is set in memory and in the preferences before the grant,
// so later calls return at once. Without a configuration the flag is still set and 0 is added.
void EconomyManager::RewardBrick() {
  if (baseUnlockedcheckPref != 0) return;
  baseUnlockedcheckPref = 1;
  eng::Prefs::SetInt("baseUnlockedcheckPref", 1);
  const metamanager* meta = metaM.get();
  const MetaConfig* config = meta ? meta->metaData.get() : nullptr;
  if (!config) eng::Debug::LogWarning("EconomyManager:: no metagame configuration; no start bricks.");
  brickNoPref = StoredValues::AddToBalance(brickNoPref, config ? config->startbrickReward : 0);
  eng::Prefs::SetInt(ProgressionPrefKeys::Bricks, brickNoPref);
}

void EconomyManager::AddObsMoney(int value, eng::Vec3 position) {
  if (IngameUI* hud = UI ? UI.get() : IngameUI::Instance.get()) hud->AddCash(static_cast<float>(value));
  // The label is written before PlayPooled moves the index on, so the text and the object shown
  // share the same slot.
  if (moneyObsObjNo >= 0 && moneyObsObjNo < static_cast<int>(moneyrewardObsText.size()))
    if (eng::Text* text = moneyrewardObsText[static_cast<std::size_t>(moneyObsObjNo)].get()) text->text = Plus(value);
  PlayPooled(moneyObsObj, moneyObsObjNo, position);
}

void EconomyManager::PlayMoneyParticle(eng::Vec3 position) { PlayPooled(moneyObj, moneyObjNo, position); }

void EconomyManager::PlayBrickParticle(eng::Vec3 position) {
  const metamanager* meta = metaM.get();
  if (meta ? meta->isbaseEnabled : isBaseEnabled) PlayPooled(brickPc, brickParticleNo, position);
}

// The truncated amount is booked while the untruncated product is returned: income 1.5, reward 101
// and multiplier 3 book 454 and return 454.5.
float EconomyManager::AddReward(float multiplier) {
  const float product = IncomeMultiplier() * (static_cast<float>(CurrentReward) * multiplier);
  const int money = eng::RtMath::TruncToInt(product);
  IngameUI* hud = UI ? UI.get() : IngameUI::Instance.get();
  // This sum from the stored cash counts only without a HUD; otherwise the HUD's own balance
  // replaces it.
  int balance = StoredValues::AddToBalance(StoredValues::PrefBalance(RunPrefKeys::Cash, "EconomyManager"), money);
  if (hud) {
    balance = StoredValues::AddToBalance(hud->cashPref, money);
    hud->SavePrefs(std::string(RunPrefKeys::Cash), balance);
  } else {
    eng::Prefs::SetInt(RunPrefKeys::Cash, balance);
  }
  // The method is found by name, so the string must match its entry in ENG_METHODS.
  Invoke("MoveNextLevel", 2);
  if (pluginScript* analytics = pS ? pS.get() : pluginScript::Instance.get())
    analytics->MoneyTransaction(false, money, balance, "DynamicRewardedBar", "cash", "NO SHOP");
  return product;
}

// Adds only the part above the plain reward, which SaveBrick books separately. With 36 bricks and
// multiplier 3 the balance grows by 72, while the event and the result say 108.
float EconomyManager::AddBrickReward(float multiplier) {
  // Computed afresh because SetReward skips SetBricks while the base is off, which would leave
  // CurrentBrickReward out of date.
  const int reward = eng::RtMath::TruncToInt(static_cast<float>(CurrentReward) * BrickFactor(EcoSet()));
  CurrentBrickReward = reward;
  const int multiplied = eng::RtMath::TruncToInt(static_cast<float>(reward) * multiplier);
  brickNoPref = StoredValues::AddToBalance(brickNoPref, eng::RtMath::SaturatingSub(multiplied, reward));
  eng::Prefs::SetInt(ProgressionPrefKeys::Bricks, brickNoPref);
  Invoke("MoveNextLevel", 2);
  if (pluginScript* analytics = pS ? pS.get() : pluginScript::Instance.get())
    analytics->MoneyTransaction(false, multiplied, brickNoPref, "DynamicBrickRewardedBar", "bricks", "NO SHOP");
  return static_cast<float>(reward) * multiplier;
}

// Target of the delayed calls in both reward methods; without a HUD it does nothing.
void EconomyManager::MoveNextLevel() {
  if (IngameUI* hud = UI ? UI.get() : IngameUI::Instance.get()) hud->SkipNextLevel();
}
