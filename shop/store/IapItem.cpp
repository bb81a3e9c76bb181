/*
 * Turns a store tile into its grants. GrantReward picks a path by IapsItem; crates and planes are
 * passed to the canvas, while currencies go through Add, which starts one burst and reports the
 * transaction. Bundles and the two plane packs with currencies take two calls told apart by a
 * flag: the first sets it and grants the crate or planes, the second clears it and plays the
 * bursts. LootBoxReward and PlaneBundleReward make that second call on the same tile, so its pack
 * fields must not change in between.
 */
#include "shop/store/IapItem.h"

#include <optional>

#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "foundation/ProgressionPrefKeys.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/stores/IapDataSaver.h"
#include "shop/store/IapCanvas.h"

ENG_COMPONENT(IapItem, eng::Behaviour)
ENG_FIELDS(IapItem, iapCanvas, IapsItem, hasNoAds, particleCount, particleStartPos, skipitsCount, bricksCount,
           cashCount, lootBox, BundlePacks, PremiumPlanesPack, singlePlaneNo)
ENG_METHODS(IapItem, AddOneTimeOffer, AddLootbox, AddBundle, AddPlanes, AddPremiumOffer, LootBoxReward,
            PlaneBundleReward)

using Currency = StoreHooks::Currency;

// The numbers are particle counts, not amounts: a megaPack tile with cashCount 500 sends 40 cash
// particles and grants 500. starterPack and OneTimeOfferPack have no brick step, so a bricksCount
// set on such a tile is not granted.
std::vector<IapItem::BurstStep> IapItem::BundleBursts(packvariant pack) {
  switch (pack) {
    case packvariant::starterPack: return {{Currency::Cash, 20}, {Currency::SkipIts, 8}};
    case packvariant::megaPack: return {{Currency::Cash, 40}, {Currency::Bricks, 30}, {Currency::SkipIts, 20}};
    case packvariant::superMegaPack: return {{Currency::Cash, 50}, {Currency::Bricks, 35}, {Currency::SkipIts, 25}};
    case packvariant::OneTimeOfferPack: return {{Currency::Cash, 20}, {Currency::SkipIts, 10}};
  }
  // Reached only by a value outside the enum; the empty list then plays no burst.
  return {};
}

std::vector<IapItem::BurstStep> IapItem::PremiumOfferBursts() {
  return {{Currency::Cash, 40}, {Currency::Bricks, 30}, {Currency::SkipIts, 20}};
}

// The enumerator's spelling ends up in the transaction events, so renaming one changes what is
// reported.
std::string IapItem::KindName(Iaps kind) { return std::string(eng::reflect::EnumName(kind)); }

void IapItem::GrantReward(const std::string& loc) {
  Loc = loc;
  // Clearing both flags makes a tile whose earlier grant stopped after its first step begin with
  // the crate or plane again, instead of going straight to the currencies.
  isLootBundle = false;
  isPlaneBundle = false;
  switch (IapsItem) {
    case Iaps::specialoffer: AddOneTimeOffer(); break;
    case Iaps::lootbox: AddLootbox(); break;
    case Iaps::Bundles: AddBundle(); break;
    case Iaps::premiumplanes: AddPlanes(); break;
    case Iaps::skipits: AddSkipIts(particleCount); break;
    case Iaps::brick: AddBrick(particleCount); break;
    case Iaps::cash: AddCash(particleCount); break;
    case Iaps::premiumOffer: AddPremiumOffer(); break;
  }
  // Set after the grant, so code that reads lootBoxReward while the first step is running still
  // finds the tile granted before.
  if (IapCanvas* canvas = iapCanvas.get()) canvas->lootBoxReward = this;
}

// Only the particle count of the skip-its burst is fixed at 10; the amounts come from cashCount
// and skipitsCount. The store is updated before the canvas is told, so what the canvas reads there
// is already current.
void IapItem::AddOneTimeOffer() {
  AddCash(particleCount);
  AddSkipIts(10);
  IapCanvas* canvas = iapCanvas.get();
  if (IapDataSaver* store = canvas ? canvas->iapDataSaver.get() : nullptr) store->BuyOneTimeOffer();
  if (canvas) canvas->IsOneTimePanelPurchased();
}

// The variant travels as its number (starterLootBox is 1, BadAssLootBox 2), so inserting or
// reordering enumerators would ask for a different crate.
void IapItem::AddLootbox() {
  if (IapCanvas* canvas = iapCanvas.get()) canvas->GrantRVLoot(static_cast<int>(lootBox));
}

void IapItem::AddBundle() {
  if (!isLootBundle) {
    // Set before the crate is granted, so a continuation that came back from inside AddLootbox
    // would still take the second step and not grant another crate.
    isLootBundle = true;
    AddLootbox();
    return;
  }
  isLootBundle = false;  // before the second step: it runs once
  switch (BundlePacks) {
    case packvariant::starterPack: AddStarterPack(); break;
    case packvariant::megaPack: AddMegaPack(); break;
    case packvariant::superMegaPack: AddsuperMegaPack(); break;
    case packvariant::OneTimeOfferPack: AddOneTimeOfferPack(); break;
  }
}

// single and superHeroPack are done in one call and never touch isPlaneBundle; the other two come
// back through this switch for their currencies.
void IapItem::AddPlanes() {
  switch (PremiumPlanesPack) {
    case planevariant::single: AddSinglePlane(); break;
    case planevariant::superHeroPack: AddsuperHeroPack(); break;
    case planevariant::PremiumMegaPack: AddPremiumMegaPack(); break;
    case planevariant::UltimatePack: AddUltimatePack(); break;
  }
}

void IapItem::AddPremiumOffer() { Play(PremiumOfferBursts()); }
void IapItem::AddStarterPack() { Play(BundleBursts(packvariant::starterPack)); }
void IapItem::AddMegaPack() { Play(BundleBursts(packvariant::megaPack)); }
void IapItem::AddsuperMegaPack() { Play(BundleBursts(packvariant::superMegaPack)); }
void IapItem::AddOneTimeOfferPack() { Play(BundleBursts(packvariant::OneTimeOfferPack)); }

void IapItem::AddSinglePlane() {
  if (IapCanvas* canvas = iapCanvas.get()) canvas->BuySinglePremiumPlane(singlePlaneNo, true);
}

void IapItem::AddsuperHeroPack() {
  if (IapCanvas* canvas = iapCanvas.get()) canvas->BuyAllPremiumPlane(true);
}

void IapItem::AddPremiumMegaPack() {
  if (!isPlaneBundle) {
    isPlaneBundle = true;
    AddSinglePlane();
    return;
  }
  isPlaneBundle = false;  // before the second step: it runs once
  AddMegaPack();
}

void IapItem::AddUltimatePack() {
  if (!isPlaneBundle) {
    isPlaneBundle = true;
    AddsuperHeroPack();
    return;
  }
  isPlaneBundle = false;
  AddsuperMegaPack();
}

void IapItem::AddCash(int particles) { Add(Currency::Cash, particles); }
void IapItem::AddBrick(int particles) { Add(Currency::Bricks, particles); }
void IapItem::AddSkipIts(int particles) { Add(Currency::SkipIts, particles); }

// Add takes the amount from the tile, not from the step, so a currency listed twice would be
// granted in full twice.
void IapItem::Play(const std::vector<BurstStep>& steps) {
  for (const auto& [currency, particles] : steps) Add(currency, particles);
}

// The reported balance is amount plus current holding: a grant of 500 on top of 1200 cash reports
// 1700.
void IapItem::Add(Currency currency, int particles) {
  const int amount = currency == Currency::Cash ? cashCount : currency == Currency::Bricks ? bricksCount : skipitsCount;
  IapCanvas* canvas = iapCanvas.get();
  // The balance after the grant, read before the burst credits it.
  int balance = amount;
  const char* name = "cash";
  switch (currency) {
    // A cash hook that is unset or has no value counts as 0, so the balance is then just the
    // amount.
    case Currency::Cash: balance += (StoreHooks::cash ? StoreHooks::cash() : std::nullopt).value_or(0); break;
    case Currency::Bricks:
      balance += eng::Prefs::GetInt(ProgressionPrefKeys::Bricks, 0);
      name = "bricks";
      break;
    case Currency::SkipIts:
      if (const IapDataSaver* store = canvas ? canvas->iapDataSaver.get() : nullptr)
        balance += store->GetSkipItsCount();
      name = "videoTickets";
      break;
  }
  const eng::RectTransform* start = particleStartPos.get();
  // Without a start position the burst flies from the tile itself.
  const eng::Vec3 from = start ? start->transform()->position() : transform()->position();
  const std::string kind = KindName(IapsItem);
  // A brick credit reports itself (the economy's), under the kind's name.
  if (canvas) canvas->AddCurrency(currency, amount, particles, from, currency == Currency::Bricks ? kind : "");
  // A second event from here would count the brick grant twice.
  if (currency == Currency::Bricks) return;
  if (pluginScript* analytics = pluginScript::Instance.get())
    analytics->MoneyTransaction(false, amount, balance, kind, name, Loc);
}
