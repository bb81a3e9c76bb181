#pragma once
// A store tile's grant record: what taking the tile grants, in one step or,
// for bundles and plane packs, in two (a crate or a plane first, then the
// currencies when the player continues from the crate or closes the plane
// panel). Each currency grant is a burst that flies from the tile to its
// counter and is credited when it lands, with one transaction event.
//
// A two-step grant clears its flag before its second step runs, so a
// continuation that comes twice grants once.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/reflect/Record.h"
#include "engine/ui/RectTransform.h"
#include "shop/store/StoreHooks.h"

class IapCanvas;

class IapItem : public eng::Behaviour {
 public:
  enum class Iaps { specialoffer, lootbox, Bundles, premiumplanes, skipits, brick, cash, premiumOffer };
  enum class LootboxVariant { Default, starterLootBox, BadAssLootBox, SuperLootBox, UltimateLootBox, halfLootBox };
  enum class packvariant { starterPack, megaPack, superMegaPack, OneTimeOfferPack };
  enum class planevariant { single, superHeroPack, PremiumMegaPack, UltimatePack };

  // One burst of a grant: its currency and particle count.
  using BurstStep = std::pair<StoreHooks::Currency, int>;

  eng::Ref<IapCanvas> iapCanvas;
  Iaps IapsItem = Iaps::cash;
  bool hasNoAds = false;
  int particleCount = 10;
  eng::Ref<eng::RectTransform> particleStartPos;
  int skipitsCount = 0, bricksCount = 0, cashCount = 0;
  LootboxVariant lootBox = LootboxVariant::Default;
  bool isLootBundle = false;
  packvariant BundlePacks = packvariant::starterPack;
  planevariant PremiumPlanesPack = planevariant::single;
  bool isPlaneBundle = false;
  int singlePlaneNo = 0;
  std::string Loc;

  // The currency bursts of a bundle's second step and of a premium offer.
  static std::vector<BurstStep> BundleBursts(packvariant pack);
  static std::vector<BurstStep> PremiumOfferBursts();
  // The kind's name in transaction events ("premiumOffer", "Bundles").
  static std::string KindName(Iaps kind);

  void GrantReward(const std::string& loc);
  void AddOneTimeOffer();
  void AddLootbox();
  void AddBundle();
  void AddPlanes();
  void AddPremiumOffer();
  void AddStarterPack();
  void AddMegaPack();
  void AddsuperMegaPack();
  void AddOneTimeOfferPack();
  void AddSinglePlane();
  void AddsuperHeroPack();
  void AddPremiumMegaPack();
  void AddUltimatePack();
  void AddCash(int particles);
  void AddBrick(int particles);
  void AddSkipIts(int particles);
  void LootBoxReward() { AddBundle(); }
  void PlaneBundleReward() { AddPlanes(); }

 private:
  void Play(const std::vector<BurstStep>& steps);
  void Add(StoreHooks::Currency currency, int particles);
};

ENG_ENUM(IapItem::Iaps, specialoffer, lootbox, Bundles, premiumplanes, skipits, brick, cash, premiumOffer)
ENG_ENUM(IapItem::LootboxVariant, Default, starterLootBox, BadAssLootBox, SuperLootBox, UltimateLootBox, halfLootBox)
ENG_ENUM(IapItem::packvariant, starterPack, megaPack, superMegaPack, OneTimeOfferPack)
ENG_ENUM(IapItem::planevariant, single, superHeroPack, PremiumMegaPack, UltimatePack)
