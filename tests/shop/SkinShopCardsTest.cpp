// The hangar's skin cards in the shipped level scene: the shop opens on the
// equipped plane and family, a card's purchase checks the balance at the
// tap, a purchase switches the cards the rest no longer covers to their
// video, and the bought skin is what the next scene's plane wears.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Renderer.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/World.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "run/plane/planeCntrlr.h"
#include "shop/skins/PlaneSkinTargets.h"
#include "shop/skins/shopItems.h"
#include "shop/stage/shopObj.h"
#include "shop/shopmanager.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

// Plays purchases through the skin cards of the shipped level and checks that the card, the armory
// store and the cash balance agree afterwards. A typical test sets cashPref, opens the shop so
// that cards settle on cash or video, then calls BuyItem or Unlock. The balance may change between
// those steps, so their order is part of what is tested. Tests that replay the level must wait and
// call Bind again before using hud or shop, because the stored pointers belong to the old scene.
class SkinShopCards : public ::testing::Test {
 protected:
  void SetUp() override {
    IngameUI::openShop = false;
    ASSERT_TRUE(world.BootFromData());
    world.Seconds(1);
    Bind();
  }
  void TearDown() override { IngameUI::openShop = false; }
  void Bind() {
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
    hud = world.Find<IngameUI>("HUD");
    shop = world.Find<shopmanager>("ShopManager");
    ASSERT_TRUE(hud && shop && shop->armoryData);
  }
  // Cards are looked up afresh by path, and this works while the shop is closed, as the first test
  // needs.
  shopItems* Card(const std::string& name) {
    // Searching from position 0 only makes this a prefix test: "EpicSkin3" goes to the EpicSkins
    // tab and "CommonSkin1" to CommonSkins.
    const std::string tab = name.rfind("Epic", 0) == 0 ? "EpicSkins" : "CommonSkins";
    return world.Find<shopItems>("HUD/Canvas/ShopPanel/" + tab + "/" + name);
  }
  bool Shown(const std::string& path) const {
    const GameObject* go = world.FindObject(path);
    return go && go->activeInHierarchy();
  }
  bool StagePlaneShown(int i) const { return Shown("ShopStage/Turntable/Planes/Plane" + std::to_string(i)); }

  eng::testing::World world{test_support::ProjectDataConfig()};
  IngameUI* hud = nullptr;
  shopmanager* shop = nullptr;
};

TEST_F(SkinShopCards, TheShopOpensOnTheEquippedPlaneAndFamily) {
  // Epic skin 3 is won (as the daily calendar gives it), and the next
  // scene's hangar opens.
  Card("EpicSkin3")->Unlock();
  // The replay makes the new scene find the equipped skin for itself instead of reading what
  // Unlock left in the old components.
  hud->ReplayLevel();
  world.Seconds(0.5f);
  Bind();
  // Set after Bind, so that it reaches the new scene's shop and not the one left behind.
  shop->selectedPlaneNo = 4;
  shop->OpenShop(false);
  EXPECT_TRUE(Shown("HUD/Canvas/ShopPanel"));
  for (int i = 0; i < 9; ++i) EXPECT_EQ(StagePlaneShown(i), i == 4) << i;
  EXPECT_TRUE(Shown("HUD/Canvas/ShopPanel/EpicSkins")) << "the equipped skin's tab";
  EXPECT_FALSE(Shown("HUD/Canvas/ShopPanel/CommonSkins"));
  EXPECT_EQ(shop->currentSkinSelectedObj.get(), Card("EpicSkin3")) << "the equipped card carries the marks";
  EXPECT_TRUE(Shown("HUD/Canvas/ShopPanel/EpicSkins/EpicSkin3/Equipped"));
}

TEST_F(SkinShopCards, ABuyChecksTheBalanceAtTheTap) {
  struct Case {
    int cashAtView, cashAtTap;
    bool bought;
  };
  // The card costs 500. The second case can afford it at the view but is one short at the tap, and
  // the last pays from the later balance, leaving 600 - 500 = 100.
  for (const Case& c : {Case{500, 500, true}, Case{600, 499, false}, Case{600, 0, false}, Case{900, 600, true}}) {
    SCOPED_TRACE(::testing::Message() << c.cashAtView << " then " << c.cashAtTap);
    shop->CloseShop();
    world.Frames(1);
    hud->cashPref = c.cashAtView;
    shop->OpenShop(false);
    shopItems* camo = Card("CommonSkin1");
    ASSERT_TRUE(camo);
    camo->isUnlocked = false;
    // A previous case may have bought the skin, so ownership is taken back both on the card and in
    // the store before the card is priced again.
    shop->armoryData->skins.rareSkinsUnlock[1] = 0;
    camo->SetPriceValue(false);
    ASSERT_FALSE(camo->isRv) << "cash mode at the view";
    hud->cashPref = c.cashAtTap;  // the balance moves on before the tap
    camo->BuyItem();
    EXPECT_EQ(camo->isUnlocked, c.bought);
    // The card's flag and the store's record are separate, so a purchase must set both and a
    // refusal neither.
    EXPECT_EQ(shop->armoryData->CheckSkinUnlock(false, 1), c.bought);
    EXPECT_EQ(hud->cashPref, c.bought ? c.cashAtTap - 500 : c.cashAtTap) << "a short balance spends nothing";
    // Taking the price without a check at the tap would turn 499 into -1.
    EXPECT_GE(hud->cashPref, 0);
    if (!c.bought) {
      EXPECT_TRUE(camo->isRv) << "the card now offers its video";
    }
  }
}

TEST_F(SkinShopCards, APurchaseSwitchesTheCardsTheRestNoLongerCoversToTheirVideo) {
  // Enough for either card alone but not for both, so buying the one at 800 must change what the
  // other offers.
  hud->cashPref = 1000;
  shop->OpenShop(false);
  shopItems* camo = Card("CommonSkin1");
  shopItems* desert = Card("CommonSkin2");
  ASSERT_TRUE(camo && desert);
  EXPECT_FALSE(camo->isRv) << "500 of 1000";
  EXPECT_FALSE(desert->isRv) << "800 of 1000";
  desert->BuyItem();
  EXPECT_EQ(hud->cashPref, 200);
  EXPECT_TRUE(camo->isRv) << "200 no longer covers 500";
  EXPECT_TRUE(Shown("HUD/Canvas/ShopPanel/CommonSkins/CommonSkin1/Buy/VideoIcon"));
  EXPECT_TRUE(desert->isUnlocked);
  EXPECT_EQ(shop->currentSkinSelectedObj.get(), desert);
  EXPECT_FALSE(Shown("HUD/Canvas/ShopPanel/CommonSkins/CommonSkin0/Equipped")) << "the old card lost its marks";
  EXPECT_EQ(Card("CommonSkin3")->reachLevelText->text, "Reach Level 3");
  EXPECT_FALSE(Shown("HUD/Canvas/ShopPanel/CommonSkins/CommonSkin3/Buy")) << "locked by level";
}

TEST_F(SkinShopCards, TheNextScenesPlaneWearsTheBoughtSkin) {
  hud->cashPref = 1000;
  shop->OpenShop(false);
  Card("CommonSkin2")->BuyItem();
  shop->CloseShop();
  // Only what was saved can reach the plane bound below, as the replayed scene builds its
  // components again.
  hud->ReplayLevel();
  world.Seconds(0.5f);
  Bind();
  EXPECT_FALSE(shop->isEpicSkins);
  EXPECT_EQ(shop->SKinSelectedNo, 2);
  auto* gm = world.Find<gamemanager>("GameManager");
  ASSERT_TRUE(gm && gm->pC);
  PlaneSkinTargets* targets = nullptr;
  // The variant's skin targets come back through the second argument, which starts as null so that
  // the assert below catches a plane without them.
  gm->pC->GetActivePlaneVariant(shop->selectedPlaneNo, targets);
  ASSERT_TRUE(targets && !targets->_bodyRenderers.empty() && targets->_bodyRenderers[0]);
  // Reading the material the renderer draws proves that the skin reached the plane, beyond the
  // shop's fields being right.
  const Material* m = targets->_bodyRenderers[0]->drawnMaterial();
  ASSERT_TRUE(m && m->texture);
  EXPECT_EQ(m->texture->label, "skin desert");
}

TEST_F(SkinShopCards, TheStagesViewsCheckTheirIndexesAndReplaceEachOther) {
  shopObj* stage = shop->sO.get();
  ASSERT_TRUE(stage && stage->shopImg);
  auto warned = [&](const std::string& text) {
    for (const std::string& line : world.LogTexts(LogType::Warning))
      if (line.find(text) != std::string::npos) return true;
    return false;
  };
  struct Case {
    int gun;
    bool shown;
  };
  // Guns 0 and 4 are the ends of the valid range, and 5 and -1 lie just outside it.
  for (const Case& c : {Case{0, true}, Case{4, true}, Case{5, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.gun);
    // Without this a warning from an earlier case or view could satisfy the search.
    world.ClearLogs();
    stage->ChangeGun(c.gun, false);
    int shownGuns = 0;
    for (int i = 0; i < 5; ++i) shownGuns += Shown("ShopStage/Turntable/Guns/Gun" + std::to_string(i)) ? 1 : 0;
    // Counting finds a gun left on from the case before as 2. When gun 5 follows gun 4 the count
    // must be 0, so a bad index also hides the old gun.
    EXPECT_EQ(shownGuns, c.shown ? 1 : 0);
    EXPECT_EQ(warned("no gun " + std::to_string(c.gun)), !c.shown);
    EXPECT_FALSE(Shown("ShopStage/Turntable/Planes")) << "the gun view replaces the plane view";
    EXPECT_FLOAT_EQ(stage->shopImg->color.a, 0.6f) << "the locked look";
  }
  // Valid bomb meshes end at 7, so these are the nearest indexes on either side.
  for (int bomb : {8, -1}) {
    world.ClearLogs();
    stage->ChangeRockets(bomb, true);
    EXPECT_TRUE(warned("no bomb mesh " + std::to_string(bomb)));
    EXPECT_FALSE(Shown("ShopStage/Turntable/Bomb"));
  }
  stage->ChangeRockets(7, true);
  EXPECT_TRUE(Shown("ShopStage/Turntable/Bomb"));
  EXPECT_FLOAT_EQ(stage->shopImg->color.a, 1.f) << "the unlocked look";
  // From the armory page the page decides the look.
  shop->isArmoryopen = true;
  // Passing false would normally give the locked look, alpha 0.6. With isArmoryopen set, the alpha
  // of 1 left by the bomb view stays.
  stage->ChangeJet(2, false);
  EXPECT_TRUE(Shown("ShopStage/Turntable/Planes/Plane2"));
  EXPECT_FALSE(Shown("ShopStage/Turntable/Bomb"));
  EXPECT_FLOAT_EQ(stage->shopImg->color.a, 1.f);
  // Put back so that the calls below run as they do outside the armory page.
  shop->isArmoryopen = false;
  // The reward bar's first gun.
  stage->SetFirstGUn(true);
  EXPECT_TRUE(Shown("ShopStage/Turntable/Guns/Gun0"));
  EXPECT_FALSE(Shown("ShopStage/Turntable/Planes/Plane2"));
  stage->SetFirstGUn(false);
  EXPECT_FALSE(Shown("ShopStage/Turntable/Guns/Gun0"));
  EXPECT_FALSE(Shown("ShopStage")) << "and the whole stage";
}

TEST_F(SkinShopCards, TheCardsAreSetUpOncePerSceneIntoTheListsOfSkinsNotOwned) {
  // CLASSIC is owned from the start; the other nine are prizes.
  EXPECT_EQ(shop->commonSkinsShopReward.size(), 4u);
  // None of the five epic skins is owned yet, and they stand in both the reward and the daily
  // list.
  EXPECT_EQ(shop->epicSkinsShopReward.size(), 5u);
  EXPECT_EQ(shop->epicSkinsShopDaily.size(), 5u);
  ASSERT_TRUE(shop->armoryUI && shop->armoryUI->ShopItemsInitialized());
  // Both ways into the set-up are tried again. Had either one run in full, the four common cards
  // would be listed twice, making 8.
  shop->armoryUI->CheckShopItems();
  shop->EnsureShopItemsInitialized();
  EXPECT_EQ(shop->commonSkinsShopReward.size(), 4u) << "a second set-up adds nothing";
  EXPECT_EQ(shop->epicSkinsShopReward.size(), 5u);
  // An unlocked card leaves its lists.
  Card("EpicSkin2")->Unlock();
  // The unlock takes the card out of both epic lists, 5 to 4, and leaves the common list alone.
  EXPECT_EQ(shop->epicSkinsShopReward.size(), 4u);
  EXPECT_EQ(shop->epicSkinsShopDaily.size(), 4u);
  EXPECT_EQ(shop->commonSkinsShopReward.size(), 4u);
}

}  // namespace
