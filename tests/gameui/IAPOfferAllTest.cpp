// The all-offers list of the settings in the shipped level scene: the button
// follows "new_iaps_review", the popup lists every entry with its number,
// each row grants its number in cash when its burst lands, the button stays
// locked while the popup is open; and each scene's popups are opened by that
// scene's own popup manager, the level's and the base's in turn.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/ui/PopupManager.h"
#include "gameui/IAPOfferAll.h"
#include "gameui/IAPOfferAllItem.h"
#include "gameui/SettingCanvasGroupZPanel.h"
#include "run/hud/IngameUI.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

// Full paths from the scene's root, used both for clicks and for lookups. They have to match the
// object names in the project's scene data.
constexpr const char* kSettingsOpen = "/HUD/Canvas/Menu/SettingsPanel/Open";
constexpr const char* kAllOffers = "/HUD/Canvas/Menu/SettingsPanel/Toggles/AllOffers";
constexpr const char* kPopup = "/PopupManager/SecondPopups/IAPOfferAll";

// Boots the real project data into the level and opens the list the way a player does, by clicks.
// A test calls Boot first and then, where it needs the popup, OpenList.
class IAPOfferAllTest : public ::testing::Test {
 protected:
  // The remote value and the preferences are written before BootFromData so that the level starts
  // with them. The level number matters: the button also needs a rocket level, and this one has to
  // count as such for OpenList to work.
  void Boot(bool review, int cash = 100) {
    world = std::make_unique<eng::testing::World>(test_support::ProjectDataConfig());
    // With the switch off the key is left out altogether, so that case covers a missing value and
    // not the text "false".
    if (review) world->sdk().remoteValues["new_iaps_review"] = "true";
    Prefs::SetInt("levelNoPref", 7);
    Prefs::SetInt("cashPref", cash);
    ASSERT_TRUE(world->BootFromData());
    world->Seconds(1);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
  }
  // A missing object counts as not shown, and so does an active one under an inactive parent.
  bool Shown(const std::string& path) const {
    const GameObject* go = world->FindObject(path);
    return go && go->activeInHierarchy();
  }
  // Returns void because the ASSERT macros require it. The waits between the clicks let the
  // settings panel and then the popup become active, as the next step needs them on screen.
  void OpenList() {
    ASSERT_TRUE(world->Click(kSettingsOpen));
    world->Frames(2);
    ASSERT_TRUE(world->Click(kAllOffers));
    world->Seconds(0.5f);
    ASSERT_TRUE(Shown(kPopup));
  }

  std::unique_ptr<eng::testing::World> world;
};

TEST(SettingCanvasGroupZPanelRuleTest, TheButtonNeedsTheReviewSwitchAndARocketLevel) {
  struct Case {
    bool review, rocket, shown;
  };
  // The button shows in one of the four combinations, the one where both conditions hold.
  for (Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}, Case{false, false, false}})
    EXPECT_EQ(SettingCanvasGroupZPanel::ButtonShown(c.review, c.rocket), c.shown) << c.review << c.rocket;
}

TEST_F(IAPOfferAllTest, WithTheReviewSwitchOffTheSettingsHaveNoAllOffersButton) {
  Boot(false);
  ASSERT_TRUE(world->Click(kSettingsOpen));
  world->Frames(2);
  EXPECT_TRUE(Shown("/HUD/Canvas/Menu/SettingsPanel/Toggles/Close"));
  EXPECT_FALSE(Shown(kAllOffers));
  // The result is left unread on purpose: what counts is that the popup stays closed, whether or
  // not the click finds a target.
  world->Click(kAllOffers);
  world->Seconds(0.5f);
  EXPECT_FALSE(Shown(kPopup)) << "a hidden button opens nothing";
}

TEST_F(IAPOfferAllTest, TheListNumbersEveryEntryAndARowGrantsItsNumberInCash) {
  Boot(true);
  OpenList();
  auto* popup = world->Find<IAPOfferAll>(kPopup);
  ASSERT_TRUE(popup);
  const std::vector<IAPOfferAllItem*> rows = popup->Rows();
  ASSERT_EQ(rows.size(), popup->productItems.size());
  // The clicks below need a Row5 to exist.
  ASSERT_GE(rows.size(), 5u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Numbers start at 1 while the index starts at 0, so the row at index 4 is Row5 and grants 5.
    EXPECT_EQ(rows[i]->count, static_cast<int>(i) + 1);
    EXPECT_EQ(rows[i]->productId, popup->productItems[i]);
    EXPECT_EQ(rows[i]->itemNameText->text, popup->productItems[i]);
    EXPECT_TRUE(rows[i]->cashParent) << "the cash flies to a counter";
  }
  // Row 1 and row 5, row 5 twice: 1 + 5 + 5, each credited once when it lands.
  ASSERT_TRUE(world->Click(std::string(kPopup) + "/Content/Row1"));
  // Clicked without waiting for row 1, so both bursts are under way together and neither may
  // swallow the other's cash.
  ASSERT_TRUE(world->Click(std::string(kPopup) + "/Content/Row5"));
  world->Seconds(3);
  // 100 at boot + 1 + 5 = 106. The three seconds before this let both bursts land, because the
  // cash is credited then and not at the click.
  EXPECT_EQ(Prefs::GetInt("cashPref", -1), 106);
  ASSERT_TRUE(world->Click(std::string(kPopup) + "/Content/Row5"));
  world->Seconds(3);
  EXPECT_EQ(Prefs::GetInt("cashPref", -1), 111) << "a row can be taken again";
}

TEST_F(IAPOfferAllTest, TheButtonStaysLockedWhileTheListIsOpenAndBackClosesIt) {
  Boot(true);
  OpenList();
  // The button belongs to the settings and not to the popup, so this pointer can still be read
  // after the popup has closed.
  auto* button = world->Find<Button>(kAllOffers);
  ASSERT_TRUE(button);
  EXPECT_FALSE(button->interactable) << "no second opening while open";
  PopupManager* popups = PopupManager::Instance();
  ASSERT_TRUE(popups);
  EXPECT_TRUE(popups->IsOpen(PopupManager::PopupType::IAPOfferAll));
  ASSERT_TRUE(world->Click(std::string(kPopup) + "/Back"));
  world->Frames(2);
  EXPECT_FALSE(Shown(kPopup));
  EXPECT_FALSE(popups->IsOpen(PopupManager::PopupType::IAPOfferAll));
  EXPECT_TRUE(button->interactable);
  // Opened again, one back closes it: the close action is bound once.
  ASSERT_TRUE(world->Click(kAllOffers));
  world->Seconds(0.5f);
  EXPECT_TRUE(Shown(kPopup));
  ASSERT_TRUE(world->Click(std::string(kPopup) + "/Back"));
  world->Frames(2);
  EXPECT_FALSE(Shown(kPopup));
  // The count has to return to zero after two rounds of opening and closing; a leftover entry
  // would show here.
  EXPECT_EQ(popups->openSecondCount(), 0);
}

TEST_F(IAPOfferAllTest, EachSceneOpensItsOwnPopupsWithItsOwnManager) {
  Boot(true);
  PopupManager* level = PopupManager::Live();
  ASSERT_TRUE(level);
  SceneManager::LoadScene("Base");
  world->Seconds(1);
  ASSERT_EQ(SceneManager::GetActiveScene().name(), "Base");
  // The manager is fetched again after each scene change, because the earlier one is gone with its
  // scene and its pointer must not be used.
  PopupManager* base = PopupManager::Live();
  ASSERT_TRUE(base);
  EXPECT_TRUE(world->FindObject("/PopupManager/SecondPopups/PopupNeedBricks")) << "the base keeps its popups";
  EXPECT_FALSE(world->FindObject(kPopup)) << "the level's manager went with its scene";
  EXPECT_TRUE(base->Show(PopupManager::PopupType::PopupNeedBricks));
  EXPECT_TRUE(base->IsOpen(PopupManager::PopupType::PopupNeedBricks));
  base->Hide(PopupManager::PopupType::PopupNeedBricks);
  SceneManager::LoadScene("Level");
  world->Seconds(1);
  ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
  ASSERT_TRUE(PopupManager::Live());
  EXPECT_FALSE(world->FindObject("/PopupManager/SecondPopups/PopupNeedBricks"));
  // The reloaded level's manager must also work, not just exist, so the list is opened once more
  // through the buttons.
  OpenList();
}

}  // namespace
