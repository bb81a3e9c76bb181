// The two item-unlock panels on the shipped catalogue and templates: the
// level-unlock panel's texts, preview, video access, close and equip; the
// base-level panel's models, its equip and video-equip buttons, in a scene
// of its own (as the player base holds it, without the HUD); and the
// start-up mend of items unlocked by level without their video access.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Renderer.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/DeviceTesting.h"
#include "engine/testing/World.h"
#include "engine/ui/graphics/Text.h"
#include "progression/armory/ArmoryItemUnlock.h"
#include "progression/armory/LevelItemUnlockedPanel.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "progression/stores/IapDataSaver.h"
#include "shop/stage/PlaneUpgradeVariantGroup.h"
#include "shop/stage/shopObj.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

// The shipped catalogue: bomb 2 "Cluster" (base 2, level 6), plane 1 "Hawk"
// (base 2, level 8), gun 1 "Double" (base 2, level 5).
std::string UnlockScene(const std::string& extra, const std::string& storeFields = "") {
  // The two arguments are spliced into the JSON as plain text. A non-empty extra must end with a
  // comma, because the store object follows it, and storeFields must start with one, because it
  // follows the store's own last field. With both left empty the text is still valid JSON and
  // gives a scene without panels.
  return R"({"objects": [{"id": "rc", "components": [{"type": "OV_RemoteConfigHelper"}]},
      {"id": "ab", "components": [{"type": "ABmanager"}]},
      {"id": "plugins", "components": [{"type": "pluginScript"}]},
      {"id": "ads", "components": [{"type": "admanager"}]},
      {"id": "iap", "components": [{"type": "IapDataSaver", "fields": {"saveData": {"asset": "assets/armory/SavingNames"}}}]},)" +
         extra + R"({"id": "store", "components": [{"type": "ArmoryDataSaver", "fields": {
        "armoryData": {"asset": "assets/armory/ArmoryDataStorage"}, "saveData": {"asset": "assets/armory/SavingNames"},
        "lootBoxData": {"asset": "assets/armory/LootBoxData"}, "iapData": {"ref": "iap#IapDataSaver"})" +
         storeFields + "}}]}]}";
}

// Loading a scene a second time in one test stands for the next start of the game: the objects are
// built afresh while prefs and saved files stay. The tests rely on this to tell what was really
// saved from what was merely held in memory, and they take their pointers again after such a load.
class ItemUnlockPanels : public ::testing::Test {
 protected:
  // Set ahead of any load, so that the store already finds the marker when it starts.
  void SetUp() override { Prefs::SetInt(ArmoryDataSaver::kInstallationMarker, 1); }
  // Loads a scene and runs one frame, so start-up work has been done before a test looks at the
  // store. The failure message reads front() of the error list, which is fine on an empty list
  // because gtest evaluates the streamed part only when the check fails.
  ArmoryDataSaver* Load(const std::string& scene) {
    world.Load(scene);
    EXPECT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    world.Frames(1);
    return world.Find<ArmoryDataSaver>("store");
  }
  // Gives the parameters of the logged events with this name, in the order they were sent. The log
  // goes on growing through loads and openings, so tests clear it just before the step they want
  // to observe.
  std::vector<std::string> Events(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& e : eng::testing::device::Sdk().events)
      if (e.name == name) out.push_back(e.parameters);
    return out;
  }
  // Matches on category (x) and item index (y); the third component of an entry plays no part, so
  // an entry (0, 2, 3) counts as bomb 2 being listed.
  bool Listed(const ArmoryDataSaver* store, int category, int index) const {
    for (const Vec3Int& e : store->cards.NewlyUnlockedCards)
      if (e.x == category && e.y == index) return true;
    return false;
  }
  eng::testing::World world{test_support::ProjectDataConfig()};
};

// ---- the level-unlock panel --------------------------------------------------------

const char* kLevelPanel =
    R"({"id": "stage", "name": "stage", "template": "templates/shop/ShopStage"},
       {"id": "es", "components": [{"type": "EventSystem"}]},
       {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}]},
       {"id": "levelPanel", "name": "levelPanel", "template": "templates/progression/LevelItemUnlockedPanel", "parent": "canvas",
        "overrides": {"unlock#LevelItemUnlockedPanel": {"armorySave": {"ref": "store#ArmoryDataSaver"}, "so": {"ref": "stage#shopObj"}}}},)";

// Level 6 is the unlock level of bomb 2, so the check at that level has an item to present and the
// panel's texts can be compared with the catalogue.
TEST_F(ItemUnlockPanels, TheLevelPanelNamesTheItemGivesItVideoAccessAndPreviewsIt) {
  world.sdk().remoteValues["equip_lock_levels_eb"] = "true";
  ArmoryDataSaver* store =
      Load(UnlockScene(kLevelPanel, R"(, "levelItemUnlockedPanel": {"ref": "levelPanel#LevelItemUnlockedPanel"})"));
  eng::testing::device::Sdk().events.clear();
  int continued = 0;
  // True tells the caller that the panel has taken over the continuation. It must then not run
  // until the player leaves the panel, which the last check of this test confirms.
  ASSERT_TRUE(store->CheckLevelUnlockItem(6, [&] { ++continued; }));
  EXPECT_EQ(world.Find<Text>("Canvas/levelPanel/ItemTitle")->text, "Cluster");
  EXPECT_FALSE(world.Find<Text>("Canvas/levelPanel/ItemDescription")->text.empty());
  // Comparing the whole list, not just looking for an entry, also fails if the unlock is reported
  // twice.
  EXPECT_EQ(Events("unlockedItem"),
            (std::vector<std::string>{R"({"Name":"Cluster","Category":"Bombs","lastMissionID":0,"popUp":1})"}));
  // Unlocked, with its video access and its newly-unlocked entry, all saved.
  EXPECT_TRUE(store->IsUnlocked(0, 2));
  EXPECT_TRUE(store->CheckItemPurchased(0, 2));
  EXPECT_TRUE(Listed(store, 0, 2));
  // This scene has no panel and no new level check, so the three results below can come only from
  // what the first scene saved.
  ArmoryDataSaver* reloaded = Load(UnlockScene(""));
  EXPECT_TRUE(reloaded->IsUnlocked(0, 2));
  EXPECT_TRUE(reloaded->CheckItemPurchased(0, 2));
  EXPECT_TRUE(Listed(reloaded, 0, 2));
  EXPECT_EQ(continued, 0);
}

// The delay is bracketed from both sides: still hidden at 0.1 s and visible at 0.3 s, with the
// switch expected at 0.2 s.
TEST_F(ItemUnlockPanels, ThePreviewShowsTheItemAfterAFifthOfASecond) {
  struct Case {
    int category, index;
    const char* shown;  // the stage object that shows the item
  };
  for (const Case& c : {Case{0, 2, "stage/Turntable/Bomb"}, Case{2, 1, "stage/Turntable/Guns/Gun1"},
                        Case{1, 1, "stage/Turntable/Planes/Plane1"}}) {
    SCOPED_TRACE(c.shown);
    Load(UnlockScene(kLevelPanel));
    auto* panel = world.Find<LevelItemUnlockedPanel>("levelPanel");
    // The panel is opened directly, past the store's level check, so any item can be previewed
    // whatever its level. There is no continuation here, and the later close has to cope with
    // that.
    panel->OpenItemUnlockPanel(c.category, c.index, nullptr);
    world.Frames(6);  // 0.1 s
    // activeInHierarchy is used because the item can also be hidden by an inactive parent such as
    // the stage; its own flag alone would not show whether the player sees it.
    EXPECT_FALSE(world.FindObject(c.shown)->activeInHierarchy());
    world.Seconds(0.2f);
    EXPECT_TRUE(world.FindObject(c.shown)->activeInHierarchy());
    // Bombs share one stage object whose mesh is swapped, so its being visible does not prove the
    // right bomb is shown. Planes and guns have an object per item and need no such check.
    if (c.category == 0) {
      EXPECT_EQ(world.Find<MeshFilter>("stage/Turntable/Bomb")->sharedMesh->assetPath(), "armory/models/Cluster");
    }
    panel->DisablePlane();
    EXPECT_FALSE(world.FindObject("stage")->activeSelf()) << "closing hides the stage";
  }
}

// The first two rows use the same bomb and differ just in the button pressed, which separates what
// closing does from what equipping adds. The other rows repeat the equip for planes and guns.
TEST_F(ItemUnlockPanels, CloseOnlyContinuesAndEquipEquipsFirstThenContinuesOnce) {
  struct Case {
    int category, index;
    bool equip;
    const char* event;  // the itemEquipped parameters, "" for none
  };
  const Case cases[] = {
      {0, 2, false, ""},
      {0, 2, true, R"({"item":"Cluster","Category":"Bombs","lastMissionID":7})"},
      {1, 1, true, R"({"item":"Hawk","Category":"Planes","lastMissionID":7})"},
      {2, 1, true, R"({"item":"Double","Category":"Guns","lastMissionID":7})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // The stored level is 6 and the equip events are expected to carry 7, one more than the stored
    // value.
    Prefs::SetInt("levelNoPref", 6);
    ArmoryDataSaver* store = Load(UnlockScene(kLevelPanel));
    auto* panel = world.Find<LevelItemUnlockedPanel>("levelPanel");
    int continued = 0;
    panel->OpenItemUnlockPanel(c.category, c.index, [&] { ++continued; });
    // Cleared after opening, so that what the opening itself reports cannot mix with the events of
    // the click.
    eng::testing::device::Sdk().events.clear();
    if (c.equip)
      ASSERT_TRUE(world.Click("Canvas/levelPanel/Equip"));
    else
      ASSERT_TRUE(world.Click("Canvas/levelPanel/Continue"));
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // The equipped item is kept in a separate field per category, so the one to compare depends on
    // the row.
    const int equipped = c.category == 0   ? store->rocket.currentRocketNo
                         : c.category == 1 ? store->plane.currentPlaneNo
                                           : store->gun.currentGunNo;
    // Item 0 is what is equipped before the click, so 0 after Continue means the choice was left
    // alone.
    EXPECT_EQ(equipped, c.equip ? c.index : 0);
    EXPECT_EQ(Events("itemEquipped"), c.equip ? std::vector<std::string>{c.event} : std::vector<std::string>{});
    // Closing again after the button has already closed the panel must find the continuation used
    // up; otherwise the game would move on twice.
    panel->DisablePlane();
    EXPECT_EQ(continued, 1) << "the continuation runs once";
  }
}

TEST_F(ItemUnlockPanels, ItemsUnlockedByLevelWithoutVideoAccessAreMendedAtTheNextStart) {
  world.sdk().remoteValues["equip_lock_levels_eb"] = "true";
  Prefs::SetInt("levelNoPref", 6);
  // As an earlier build left them: gun 1 (level 5) and bomb 2 (level 6)
  // unlocked in the files, neither with video access nor listed; bomb 3
  // (level 10) is not due.
  ArmoryDataSaver* store = Load(UnlockScene(""));
  // The state is built by hand: unlock flags set, video access and list emptied. Emptying them
  // also removes whatever this first start may have put there, so the checks below can be met only
  // by the next one.
  store->rocket.totalUnlockedList[2] = true;
  store->gun.totalUnlockedList[1] = true;
  store->rVCardAcess = {};
  store->cards.NewlyUnlockedCards.clear();
  // The four parts are saved by separate calls. Leaving one out would let the next start read an
  // older state of that part, and the test would no longer describe the broken save it is about.
  store->SaveRocketData();
  store->SaveGunData();
  store->SaveRVAccess();
  store->SaveCardData();
  // The mend happens during this load; the test calls nothing else on the store before it checks
  // the result.
  store = Load(UnlockScene(""));
  EXPECT_TRUE(store->CheckItemPurchased(0, 2));
  EXPECT_TRUE(store->CheckItemPurchased(2, 1));
  // Bomb 3 needs level 10 and the stored level is 6, so the mend must not hand out access ahead of
  // time.
  EXPECT_FALSE(store->CheckItemPurchased(0, 3));
  // The exact list fixes the order as well, bombs before guns, and shows that bomb 3 was not
  // added.
  EXPECT_EQ(store->cards.NewlyUnlockedCards, (std::vector<Vec3Int>{Vec3Int(0, 2, 3), Vec3Int(2, 1, 3)}));
  // Mended once: a further start lists nothing twice.
  store = Load(UnlockScene(""));
  EXPECT_EQ(store->cards.NewlyUnlockedCards.size(), 2u);
}

// The grant belongs to the store and not to the panel: access and listing must come about even
// when there is nothing to show.
TEST_F(ItemUnlockPanels, WithoutAPanelTheLevelUnlockStillGivesVideoAccess) {
  world.sdk().remoteValues["equip_lock_levels_eb"] = "true";
  ArmoryDataSaver* store = Load(UnlockScene(""));
  // False leaves it to the caller to carry on. A true here would make it wait for a continuation
  // that no panel will run.
  EXPECT_FALSE(store->CheckLevelUnlockItem(6, nullptr)) << "nobody waits for a panel that is not there";
  EXPECT_TRUE(store->IsUnlocked(0, 2));
  EXPECT_TRUE(store->CheckItemPurchased(0, 2));
  EXPECT_TRUE(Listed(store, 0, 2));
}

// ---- the base-level panel ------------------------------------------------------------

// The player base as the base screen holds the panel: no HUD, no armory
// screen.
const char* kBasePanel =
    R"({"id": "base", "components": [{"type": "PlayerBase"}]},
       {"id": "basePanel", "name": "basePanel", "template": "templates/progression/ArmoryItemUnlock",
        "overrides": {"armoryUnlock#ArmoryItemUnlock": {"pB": {"ref": "base#PlayerBase"},
          "armorySave": {"ref": "store#ArmoryDataSaver"}, "iapdData": {"ref": "iap#IapDataSaver"}}}},)";
// Passed as storeFields, hence the leading comma. The store and the panel refer to each other by
// id, so this is used together with kBasePanel.
const char* kBaseStore = R"(, "armoryUnlockItem": {"ref": "basePanel#ArmoryItemUnlock"})";

// Three items fall due at the same base level while the panel can show one. They are presented in
// turn, bomb, plane, gun, and the last one stays.
TEST_F(ItemUnlockPanels, TheBaseLevelPanelShowsTheLastItemDueWithItsModel) {
  Prefs::SetInt("baseLevelNopref", 1);  // the screen shows base level 2
  ArmoryDataSaver* store = Load(UnlockScene(kBasePanel, kBaseStore));
  ASSERT_TRUE(store->CheckBaseLevel(2));  // bomb 2, plane 1 and gun 1 are all due at 2
  auto* panel = world.Find<ArmoryItemUnlock>("basePanel");
  EXPECT_EQ(panel->categoryNo, 2) << "guns over planes over bombs";
  EXPECT_EQ(panel->index, 1);
  EXPECT_TRUE(world.FindObject("basePanel/Canvas/ItemUnlockPanel")->activeSelf());
  EXPECT_EQ(world.Find<Text>("basePanel/Canvas/ItemUnlockPanel/Top/ItemTitle")->text, "Double");
  EXPECT_TRUE(world.FindObject("basePanel/Models/Guns/Gun1")->activeSelf());
  EXPECT_FALSE(world.FindObject("basePanel/Models/Planes/Plane1")->activeSelf()) << "the earlier model gave way";
  EXPECT_FALSE(world.FindObject("basePanel/Models/Bomb")->activeSelf());
  // Being replaced on the panel must not cost an item its unlock. The indices are bomb 2, plane 1
  // and gun 1, hence the choice by category.
  for (int category = 0; category < 3; ++category) EXPECT_TRUE(store->IsUnlocked(category, category == 0 ? 2 : 1));
}

// With video access in force the item is neither listed nor reported on opening, since the player
// has yet to earn it; without it both happen at once. Tickets change nothing but the skip icon on
// the video button.
TEST_F(ItemUnlockPanels, VideoAccessDecidesTheButtonsAndWhenTheItemIsListed) {
  struct Case {
    const char* rvForAccess;
    int tickets;
    bool videoButton, skipIcon, listedAtOpen, reportedAtOpen;
  };
  // The row that lists the item on opening stands last; the rows before it expect the item to be
  // absent from the list.
  const Case cases[] = {
      {"true", 0, true, false, false, false},
      {"true", 1, true, true, false, false},
      {"false", 1, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rvForAccess) + " tickets " + std::to_string(c.tickets));
    world.sdk().remoteValues["rv_for_access"] = c.rvForAccess;
    ArmoryDataSaver* store = Load(UnlockScene(kBasePanel, kBaseStore));
    // Written straight into the loaded data and before the panel opens, because the icon is
    // checked right after opening with no frame in between.
    world.Find<IapDataSaver>("iap")->iapData.skipItsCount = c.tickets;
    eng::testing::device::Sdk().events.clear();
    world.Find<ArmoryItemUnlock>("basePanel")->OpenItemUnlockPanel(0, 2, store);
    const std::string bottom = "basePanel/Canvas/ItemUnlockPanel/Bottom/";
    EXPECT_EQ(world.FindObject(bottom + "VideoEquip")->activeSelf(), c.videoButton);
    EXPECT_EQ(world.FindObject(bottom + "Equip")->activeSelf(), !c.videoButton);
    // activeSelf ignores the parent, so in the row without a video button this checks the icon's
    // own flag and not just that its button is hidden.
    EXPECT_EQ(world.FindObject(bottom + "VideoEquip/SkipIts")->activeSelf(), c.skipIcon);
    EXPECT_EQ(Listed(store, 0, 2), c.listedAtOpen);
    EXPECT_EQ(Events("unlockedItem").size(), c.reportedAtOpen ? 1u : 0u);
    EXPECT_EQ(world.Find<MeshFilter>("basePanel/Models/Bomb")->sharedMesh->assetPath(), "armory/models/Cluster");
  }
}

// The video result is handed to GrantEquipItem directly, so both outcomes can be tried on one open
// panel without playing a video.
TEST_F(ItemUnlockPanels, AVideoEquipInTheBaseSetsAccessListsAndSavesWithoutTheHudsArmoryScreen) {
  world.sdk().remoteValues["rv_for_access"] = "true";
  ArmoryDataSaver* store = Load(UnlockScene(kBasePanel, kBaseStore));
  auto* panel = world.Find<ArmoryItemUnlock>("basePanel");
  panel->OpenItemUnlockPanel(1, 1, store);
  panel->GrantEquipItem(false);  // a video not watched changes nothing
  EXPECT_FALSE(store->CheckItemPurchased(1, 1));
  EXPECT_EQ(store->plane.currentPlaneNo, 0);
  // After a failed video the panel stays open, so the player can try again or choose otherwise.
  EXPECT_TRUE(world.FindObject("basePanel/Canvas/ItemUnlockPanel")->activeSelf());
  // Cleared between the failed and the successful result, so the single unlock report counted
  // below must come from the grant.
  eng::testing::device::Sdk().events.clear();
  panel->GrantEquipItem(true);
  EXPECT_FALSE(world.FindObject("basePanel/Canvas/ItemUnlockPanel")->activeSelf());
  EXPECT_EQ(store->plane.currentPlaneNo, 1);
  EXPECT_EQ(Events("itemEquipped"),
            (std::vector<std::string>{R"({"item":"Hawk","Category":"Planes","lastMissionID":1})"}));
  EXPECT_EQ(Events("unlockedItem").size(), 1u);
  // Reloaded without the panel, so access, listing and the equipped plane have to come from the
  // saved data.
  ArmoryDataSaver* reloaded = Load(UnlockScene(""));
  EXPECT_TRUE(reloaded->CheckItemPurchased(1, 1));
  EXPECT_TRUE(Listed(reloaded, 1, 1));
  EXPECT_EQ(reloaded->plane.currentPlaneNo, 1);
}

TEST_F(ItemUnlockPanels, APlaneShowsItsVariantOrAVisibleChild) {
  // Rules off (no upgrade visuals, no upgrade stats): variant 0, or the
  // first set variant when entry 0 is missing; a plane without a group
  // whose children are all hidden shows child 0.
  const char* models =
      R"({"id": "planes", "children": [
           {"id": "p0", "children": [{"id": "p0a", "active": false}, {"id": "p0b", "active": false}]},
           {"id": "p1", "components": [{"type": "PlaneUpgradeVariantGroup", "fields": {"_variants": [{"ref": "p1v0"}, {"ref": "p1v1"}]}}],
            "children": [{"id": "p1v0", "active": false}, {"id": "p1v1"}]},
           {"id": "p2", "components": [{"type": "PlaneUpgradeVariantGroup", "fields": {"_variants": [null, {"ref": "p2v1"}]}}],
            "children": [{"id": "p2v1", "active": false}]}]},
         {"id": "unlock", "components": [{"type": "ArmoryItemUnlock", "fields": {"planeItems": {"ref": "planes"}}}]},)";
  // The starting flags are chosen against the expected result: plane 1 begins with variant 1
  // visible and variant 0 hidden, so the call must switch both, and planes 0 and 2 begin with
  // nothing visible at all.
  Load(UnlockScene(models));
  auto* panel = world.Find<ArmoryItemUnlock>("unlock");
  panel->ActivatePlaneUnlockVisual(0);
  EXPECT_TRUE(world.FindObject("planes/p0/p0a")->activeSelf());
  EXPECT_FALSE(world.FindObject("planes/p0/p0b")->activeSelf());
  panel->ActivatePlaneUnlockVisual(1);
  EXPECT_TRUE(world.FindObject("planes/p1/p1v0")->activeSelf());
  EXPECT_FALSE(world.FindObject("planes/p1/p1v1")->activeSelf());
  // Entry 0 of this plane is null, so the choice moves on to entry 1 and has to switch on an
  // object that starts hidden.
  panel->ActivatePlaneUnlockVisual(2);
  EXPECT_TRUE(world.FindObject("planes/p2/p2v1")->activeSelf());
  panel->ActivatePlaneUnlockVisual(3);  // past the planes: nothing happens
  panel->ActivatePlaneUnlockVisual(-1);
}

}  // namespace
