// The game's own screens in the real window (CTest runs these under Xvfb):
// the menu, a flight, the win panel, the boss fight and the offer panel each
// show their texts at a readable size, and no button on them is a blank
// rectangle (a button's picture holds more than its own colour: a label or
// an icon).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "base/PlayerBase.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/GUI.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Mask.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/DebugLockSession.h"
#include "foundation/ui/PopupManager.h"
#include "frontend/SdlFrontEnd.h"
#include "gameui/SettingCanvasGroupZPanel.h"
#include "progression/armory/ArmoryItemUnlock.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "run/hud/IngameUI.h"
#include "shop/store/IAPOfferManager.h"
#include "tests/support/ProjectData.h"

namespace {

// Canvas texts below this many pixels cannot be read in the 540 x 960 window.
constexpr int kReadablePixels = 14;

bool HasDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

struct Shot {
  int width = 0, height = 0;
  std::vector<Uint32> pixels;
  Uint32 At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

class WindowGameScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display";
    // This program registers the game's types once, before its first world
    // of the game's own data.
    [[maybe_unused]] static const bool registered = (bombrun::RegisterGameTypes(), true);
  }

  // Boots the shipped data; `bossLevel` starts a player at the first boss,
  // `levelNo` (when not negative) at that level counter with `cash`.
  void Boot(bool bossLevel = false, int levelNo = -1, int cash = 0,
            const std::map<std::string, std::string>& remote = {}) {
    world_ = std::make_unique<eng::testing::World>(test_support::ProjectDataConfig());
    world_->sdk().remoteValues["5b_free_boss"] = "true";
    for (const auto& [key, value] : remote) world_->sdk().remoteValues[key] = value;
    if (bossLevel) levelNo = 4;
    if (levelNo >= 0) {
      eng::Prefs::SetInt("levelNoPref", levelNo);
      eng::Prefs::SetInt("levelprogressNo", levelNo);
      eng::Prefs::SetInt("cashPref", cash);
    }
    ASSERT_TRUE(world_->BootFromData());
    world_->Seconds(1.5f);
  }

  // Starts the run from the menu and wins it at once with three stars.
  void WinTheRunWithThreeStars() {
    ASSERT_TRUE(world_->Click("HUD/Canvas/Menu/StartButton"));
    world_->Seconds(1);
    auto* hud = world_->Find<IngameUI>("HUD");
    ASSERT_NE(hud, nullptr);
    hud->starVal = 3;
    hud->Win(0);
  }

  // Draws the frame in the window and reads it back.
  void Draw() {
    if (!window_) {
      frontend::FrontEndOptions options;
      options.assetsDir = std::string(BOMBRUN_SOURCE_DIR) + "/data";
      window_ = std::make_unique<frontend::SdlFrontEnd>(options);
      std::string error;
      ASSERT_TRUE(window_->Open(error)) << error;
    }
    window_->DrawFrame();
    const std::string file = std::string(BOMBRUN_BINARY_DIR) + "/screens-" + std::to_string(getpid()) + ".png";
    std::string error;
    ASSERT_TRUE(window_->SaveScreenshot(file, error)) << error;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    shot_ = Shot{s->w, s->h, {}};
    for (int y = 0; y < s->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
      shot_.pixels.insert(shot_.pixels.end(), row, row + s->w);
    }
    SDL_FreeSurface(s);
    std::filesystem::remove(file);
  }

  const std::vector<frontend::CanvasDrawer::Drawn>& Drawn() const { return window_->drawer()->canvases().drawn(); }

  // Every expected text was drawn, each at a readable size, and so was
  // every other canvas text.
  void ExpectTexts(const std::vector<std::string>& expected) {
    std::map<std::string, int> shown;
    for (const auto& d : Drawn()) {
      if (d.text.empty()) continue;
      shown[d.text] = std::max(shown[d.text], d.pixels);
      EXPECT_GE(d.pixels, kReadablePixels) << "'" << d.text << "' on '" << d.object->name() << "'";
    }
    std::string all;
    for (const auto& [t, px] : shown) all += " [" + t + "]";
    for (const std::string& e : expected) EXPECT_TRUE(shown.count(e)) << "'" << e << "' not shown; shown:" << all;
  }

  // Each drawn button's picture holds a second colour over a real share of
  // it (its label or icon); a blank rectangle is one colour.
  void ExpectNoBlankButton(int atLeast) {
    int buttons = 0;
    const auto& drawn = Drawn();
    // A button under an opaque screen drawn after it (the crate over the
    // win panel) is hidden, not blank.
    auto covered = [&](std::size_t i) {
      const SDL_Rect& b = drawn[i].bounds;
      for (std::size_t j = i + 1; j < drawn.size(); ++j) {
        const auto* image = drawn[j].object->GetComponent<eng::Image>();
        const SDL_Rect& c = drawn[j].bounds;
        if (image && drawn[j].text.empty() && image->color.a >= 1.f && c.x <= b.x && c.y <= b.y &&
            c.x + c.w >= b.x + b.w && c.y + c.h >= b.y + b.h)
          return true;
      }
      return false;
    };
    // What a mask above the button lets show of it (a scroll view's rows).
    auto visible = [&](const eng::GameObject* go, SDL_Rect r) {
      for (const eng::Transform* t = go->transform()->parent(); t; t = t->parent()) {
        const auto* mask = t->gameObject()->GetComponent<eng::Mask>();
        if (!mask || !mask->isActiveAndEnabled()) continue;
        for (const auto& m : drawn)
          if (m.object == t->gameObject() && m.text.empty() && !SDL_IntersectRect(&r, &m.bounds, &r)) return SDL_Rect{};
      }
      return r;
    };
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const auto& d = drawn[i];
      const auto* button = d.object->GetComponent<eng::Button>();
      if (!button || !button->isActiveAndEnabled() || !d.text.empty() || d.shape || covered(i)) continue;
      SDL_Rect r = visible(d.object, d.bounds), screen{0, 0, shot_.width, shot_.height}, in;
      if (!SDL_IntersectRect(&r, &screen, &in) || in.w < 8 || in.h < 8) continue;
      std::map<Uint32, int> counts;
      int total = 0;
      for (int y = in.y + 2; y < in.y + in.h - 2; ++y)
        for (int x = in.x + 2; x < in.x + in.w - 2; ++x) ++counts[shot_.At(x, y)], ++total;
      int most = 0;
      for (const auto& [c, n] : counts) most = std::max(most, n);
      ++buttons;
      EXPECT_LT(static_cast<double>(most) / total, 0.97)
          << "button '" << d.object->name() << "' is a blank rectangle at " << in.x << "," << in.y << " " << in.w << "x"
          << in.h;
    }
    EXPECT_GE(buttons, atLeast) << "buttons drawn";
  }

  std::unique_ptr<eng::testing::World> world_;
  std::unique_ptr<frontend::SdlFrontEnd> window_;
  Shot shot_;
};

TEST_F(WindowGameScreens, TheMenu) {
  Boot();
  Draw();
  ExpectTexts({"SHOP", "SETTINGS", "Level 1"});
  ExpectNoBlankButton(2);
}

TEST_F(WindowGameScreens, AFlight) {
  Boot();
  ASSERT_TRUE(world_->Click("HUD/Canvas/Menu/StartButton"));
  world_->Seconds(4);
  Draw();
  ExpectTexts({});
  ExpectNoBlankButton(0);
  int texts = 0;
  for (const auto& d : Drawn()) texts += !d.text.empty();
  EXPECT_GT(texts, 0) << "the flight shows its counters";
}

TEST_F(WindowGameScreens, TheWinPanel) {
  Boot();
  WinTheRunWithThreeStars();
  world_->Seconds(4);
  Draw();
  ExpectTexts({"NEXT"});
  ExpectNoBlankButton(1);
}

// The star crate tapped open: its cards fly onto their tiles and count up,
// each tile with the item's name and its card bar's current "/" needed,
// then the continue and armory buttons pop in.
TEST_F(WindowGameScreens, TheCrateTilesCountTheCardsUp) {
  Boot();
  WinTheRunWithThreeStars();
  auto* hud = world_->Find<IngameUI>("HUD");
  ASSERT_NE(hud, nullptr);
  hud->OpenLootBox(0, false);
  world_->Seconds(1);
  ASSERT_TRUE(world_->Click("HUD/Canvas/LootCrate/Crate"));
  // 1 s to the reveal, 1.3 s of flight, then the count-up of 1.5 s.
  world_->Seconds(2.8f);
  Draw();
  ExpectTexts({"LOOT CRATE", "Falcon", "CARDS", "+"});
  const auto* tile = world_->Find<eng::Text>("HUD/Canvas/LootCrate/Tiles/Tile1/Added/Count");
  ASSERT_NE(tile, nullptr);
  const int midway = std::stoi(tile->text);
  world_->Seconds(2.5f);
  Draw();
  ExpectTexts({"LOOT CRATE", "Falcon", "CONTINUE", "ARMORY"});
  EXPECT_GT(std::stoi(tile->text), midway) << "the added cards count up";
  ExpectNoBlankButton(2);
}

// The loot crate opened over the win panel covers it: the panel's next
// button does not show through.
TEST_F(WindowGameScreens, TheLootCrateCoversTheWinPanel) {
  Boot();
  WinTheRunWithThreeStars();
  world_->Seconds(4);
  Draw();
  SDL_Rect next{};
  for (const auto& d : Drawn())
    if (d.object->name() == "Next" && d.text.empty()) next = d.bounds;
  ASSERT_GT(next.w, 0) << "the win panel's next button is drawn";
  auto* hud = world_->Find<IngameUI>("HUD");
  ASSERT_NE(hud, nullptr);
  hud->OpenLootBox(1, false);
  world_->Seconds(1);
  ASSERT_TRUE(world_->Click("HUD/Canvas/LootCrate/Crate")) << "the crate is tapped open";
  world_->Seconds(6);
  Draw();
  ExpectTexts({"LOOT CRATE", "CONTINUE", "ARMORY"});
  const auto* screen = world_->Find<eng::Image>("HUD/Canvas/LootCrate");
  ASSERT_NE(screen, nullptr);
  EXPECT_GE(screen->color.a, 1.f) << "the crate screen is opaque";
  ExpectNoBlankButton(2);
  // The middle of the next button lies in the gap between the crate's two
  // buttons: there the crate screen's own colour, and only it, shows.
  const Uint32 first = shot_.At(next.x + next.w / 2, next.y + next.h / 2);
  int other = 0;
  for (int y = next.y; y < next.y + next.h; ++y)
    for (int x = next.x + next.w / 2 - 8; x <= next.x + next.w / 2 + 8; ++x) other += shot_.At(x, y) != first;
  EXPECT_EQ(other, 0) << "the next button shows through the crate screen";
  SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
  SDL_Color c;
  SDL_GetRGBA(first, format, &c.r, &c.g, &c.b, &c.a);
  SDL_FreeFormat(format);
  EXPECT_LT(c.r + c.g + c.b, 120) << "the crate screen is dark, not the green of next";
}

TEST_F(WindowGameScreens, TheBossFight) {
  Boot(true);
  ASSERT_TRUE(world_->Click("HUD/Canvas/Menu/StartButton"));
  world_->Seconds(17);
  // The start gate: its title and its labelled button.
  Draw();
  ExpectTexts({"BOSS FIGHT", "FIGHT"});
  ExpectNoBlankButton(1);
  ASSERT_TRUE(world_->Click("HUD/Canvas/StartGate/Buttons/NoRV"));
  world_->Seconds(3);
  // The fight: the boss's name over its health bar, the kill count.
  Draw();
  ExpectTexts({"DEFEAT KONG !"});
  ExpectNoBlankButton(0);
}

TEST_F(WindowGameScreens, TheOfferPanel) {
  Boot();
  IAPOfferManager* offers = IAPOfferManager::Instance();
  ASSERT_NE(offers, nullptr);
  offers->Open(offers->GetProductItemEntity(IAPOfferManager::basicIAPOfferAndLevel[0], 0), nullptr, [] {});
  world_->Seconds(1);
  Draw();
  ExpectTexts({"STARTER PACK", "1,000", "CASH", "2", "SKIPS", "TAKE OFFER", "NO THANKS"});
  ExpectNoBlankButton(2);
}

// The need-cards popup over the armory's item page of a bomb just levelled
// up (its next level lacks cards): its title, its text and its four button
// labels, each readable.
TEST_F(WindowGameScreens, TheNeedCardsPopupOverTheArmory) {
  Boot(false, 2, 150);
  ASSERT_TRUE(world_->Click("HUD/Canvas/Menu/ArmoryMenu/ArmoryButton"));
  world_->Seconds(0.5f);
  ASSERT_TRUE(world_->Click("HUD/Canvas/Armory/ArmoryPanel/Bomb0"));
  world_->Seconds(0.5f);
  ASSERT_TRUE(world_->Click("HUD/Canvas/Armory/ItemPage/Details/LevelUp/Cash"));
  world_->Seconds(3);
  ASSERT_TRUE(world_->Click("HUD/Canvas/Armory/ItemPage/Details/Cards"));
  world_->Seconds(1);
  Draw();
  // Each of its buttons carries its label; the page's own buttons lie dimmed
  // under the popup's background.
  ExpectTexts({"NOT ENOUGH CARDS", "+1 CARD (VIDEO)", "CARD PACK", "PLAY A LEVEL", "NO THANKS"});
}

// The popup manager's no-internet alert over the menu: its title, its text
// and its labelled OK button.
TEST_F(WindowGameScreens, TheNoInternetAlert) {
  Boot();
  PopupManager* popups = PopupManager::Instance();
  ASSERT_NE(popups, nullptr);
  popups->Alert(PopupManager::PopupType::PopupNoInternet);
  world_->Seconds(0.5f);
  Draw();
  ExpectTexts({"NO INTERNET", "OK"});
  ExpectNoBlankButton(1);
}

// The store from the menu of level 8: its tiles with their names, amounts
// and labelled buttons, the free crate and the extra-card tiles.
TEST_F(WindowGameScreens, TheStore) {
  Boot(false, 7, 20000);
  ASSERT_TRUE(world_->Click("HUD/Canvas/Menu/StoreMenu/StoreButton"));
  world_->Seconds(1);
  Draw();
  ExpectTexts({"STORE", "CLOSE", "PILE OF CASH", "1,000", "TAKE", "FREE CRATE", "FREE", "15,000", "20 CARDS", "NO ADS",
               "NEW CARDS IN"});
  ExpectNoBlankButton(10);
}

// The settings' all-offers list: its numbered rows of entry names and the
// back button, readable.
TEST_F(WindowGameScreens, TheAllOffersList) {
  Boot(false, 7, 100);
  ASSERT_TRUE(world_->Click("HUD/Canvas/Menu/SettingsPanel/Open"));
  world_->Seconds(0.5f);
  auto* entry = world_->Find<SettingCanvasGroupZPanel>("HUD/Canvas/Menu/SettingsPanel");
  ASSERT_NE(entry, nullptr);
  entry->OpenAllIAPOfferOnClick();
  world_->Seconds(1);
  Draw();
  ExpectTexts({"ALL OFFERS", "Starter Pack", "Mega Bundle", "No Ads", "BACK"});
  ExpectNoBlankButton(8);
}

// The premium plane announcement after the ultimate pack: "All Planes" and
// the continue button over the store.
TEST_F(WindowGameScreens, ThePlaneUnlockPanel) {
  Boot(false, 8, 100);
  ASSERT_TRUE(world_->Click("HUD/Canvas/Menu/StoreMenu/StoreButton"));
  world_->Seconds(1);
  ASSERT_TRUE(world_->Click("HUD/Canvas/Store/StoreScreen/Scroll/Grid/UltimatePack/Take"));
  world_->Seconds(1);
  Draw();
  ExpectTexts({"PLANE UNLOCKED!", "All Planes", "CONTINUE"});
  ExpectNoBlankButton(1);
}

// The store's cash burst flies over the store screen, not under it.
TEST_F(WindowGameScreens, TheStoresCashBurstIsDrawnOverTheStore) {
  Boot(false, 7, 20000);
  ASSERT_TRUE(world_->Click("HUD/Canvas/Menu/StoreMenu/StoreButton"));
  world_->Seconds(1);
  auto gold = [this] {
    int n = 0;
    for (int y = 0; y < shot_.height; ++y)
      for (int x = 0; x < shot_.width; ++x) {
        const Uint32 p = shot_.At(x, y);
        const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        n += r > 200 && g > 150 && g < 235 && b < 90 ? 1 : 0;
      }
    return n;
  };
  Draw();
  const int before = gold();
  ASSERT_TRUE(world_->Click("HUD/Canvas/Store/StoreScreen/Scroll/Grid/CashSmall/Take"));
  world_->Seconds(0.25f);
  Draw();
  ASSERT_TRUE(world_->FindObject("HUD/Canvas/Store/StoreScreen")->activeInHierarchy());
  EXPECT_GT(gold(), before + 150) << "the coins over the store screen";
}

// The store dragged to its last row: the NO ADS tile, below the view when
// the store opens, lies inside it after the drag, readable.
TEST_F(WindowGameScreens, TheStoreScrolledToItsLastRow) {
  Boot(false, 7, 20000);
  ASSERT_TRUE(world_->Click("HUD/Canvas/Menu/StoreMenu/StoreButton"));
  world_->Seconds(1);
  auto bounds = [this](const std::string& name) {
    for (const auto& d : Drawn())
      if (d.object->name() == name && d.text.empty()) return d.bounds;
    ADD_FAILURE() << name << " not drawn";
    return SDL_Rect{};
  };
  Draw();
  const SDL_Rect view = bounds("Scroll");
  EXPECT_GT(bounds("NoAds").y + bounds("NoAds").h, view.y + view.h) << "below the view before the drag";
  world_->input().TouchBegin(0, eng::Vec2(540, 500));
  world_->Frames(1);
  for (float y = 600; y <= 1100; y += 100) {
    world_->input().TouchMove(0, eng::Vec2(540, y));
    world_->Frames(1);
  }
  world_->input().TouchEnd(0);
  world_->Frames(2);
  Draw();
  const SDL_Rect tile = bounds("NoAds");
  EXPECT_GE(tile.y, view.y);
  EXPECT_LE(tile.y + tile.h, view.y + view.h + 1) << "inside the view after it";
  ExpectTexts({"STORE", "CLOSE", "NO ADS", "FOREVER", "NEW CARDS IN"});
  ExpectNoBlankButton(8);
}

// The one-time offer over the menu: what it gives and its two labelled buttons.
TEST_F(WindowGameScreens, TheOneTimeOfferPopUp) {
  Boot(false, 15, 0);
  Draw();
  ExpectTexts({"ONE-TIME OFFER", "10,000 CASH", "5 SKIP TICKETS", "TAKE", "NO THANKS"});
  ExpectNoBlankButton(2);
}

// The no-ads offer over the menu, as a bundle and plain.
TEST_F(WindowGameScreens, TheNoAdsBundlePopUp) {
  Boot(false, 17, 0);
  Draw();
  ExpectTexts({"NO ADS BUNDLE", "NO MORE ADS", "+ 5,000 CASH", "TAKE", "NO THANKS"});
  ExpectNoBlankButton(2);
}

TEST_F(WindowGameScreens, TheNoAdsPopUp) {
  Boot(false, 17, 0, {{"no_ads_bundle", "false"}});
  Draw();
  ExpectTexts({"NO ADS", "No more ads between levels.", "REMOVE ADS", "NO THANKS"});
  ExpectNoBlankButton(2);
}

// The no-internet notice over the store, from the NO ADS tile offline.
TEST_F(WindowGameScreens, TheNoInternetPopUp) {
  Boot(false, 7, 20000);
  world_->SetReachability(eng::NetworkReachability::NotReachable);
  ASSERT_TRUE(world_->Click("HUD/Canvas/Menu/StoreMenu/StoreButton"));
  world_->Seconds(1);
  world_->Find<eng::ScrollRect>("HUD/Canvas/Store/StoreScreen/Scroll")->set_verticalNormalizedPosition(0);
  world_->Frames(1);
  ASSERT_TRUE(world_->Click("HUD/Canvas/Store/StoreScreen/Scroll/Grid/NoAds/Take"));
  world_->Seconds(1);
  Draw();
  ExpectTexts({"NO INTERNET", "Connect to the internet", "to remove the ads.", "OK"});
  ExpectNoBlankButton(1);
}

// The six-hour offer between levels: what it gives, its countdown and its
// two labelled buttons.
TEST_F(WindowGameScreens, TheSixHourOfferPanel) {
  Boot(false, 7);
  IAPOfferManager* offers = IAPOfferManager::Instance();
  ASSERT_NE(offers, nullptr);
  offers->Open(
      offers->GetProductItemEntity("B-8"), [](bool) {}, [] {});
  world_->Seconds(1);
  Draw();
  ExpectTexts({"STARTER PACK DISCOUNT 2", "2,000", "CASH", "130", "CARDS", "TAKE OFFER", "NO THANKS"});
  bool countdown = false;
  for (const auto& d : Drawn()) countdown = countdown || d.text.rfind("Time Limited: 5h:59m:", 0) == 0;
  EXPECT_TRUE(countdown) << "the six-hour countdown runs on the panel";
  ExpectNoBlankButton(2);
}

// The win panel's reward meter: its segments, the needle and the multiply
// button with the product under the needle.
TEST_F(WindowGameScreens, TheRewardMeter) {
  Boot();
  WinTheRunWithThreeStars();
  world_->Seconds(4.3f);
  Draw();
  ExpectTexts({"x2", "x3", "x5", "NEXT"});
  bool product = false;
  for (const auto& d : Drawn()) product = product || (d.text.size() > 1 && d.text[0] == '+');
  EXPECT_TRUE(product) << "the multiply button shows the product";
  ExpectNoBlankButton(2);
}

// The level-unlock panel over the win panel: the item's name, its
// description, Equip and Continue.
TEST_F(WindowGameScreens, TheLevelUnlockPanel) {
  Boot();
  world_->sdk().remoteValues["equip_lock_levels_eb"] = "true";
  auto* store = world_->Find<ArmoryDataSaver>("ArmoryStore");
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->CheckLevelUnlockItem(6, [] {}));
  world_->Seconds(1);
  Draw();
  ExpectTexts({"NEW ITEM UNLOCKED", "Cluster", "EQUIP", "CONTINUE"});
  ExpectNoBlankButton(2);
}

// The base-level unlock panel in a scene of its own, as the player base
// holds it (seen by the base's camera): the plane's model between the
// panel's two bands, its name, and with video access the video-equip button.
TEST_F(WindowGameScreens, TheBaseUnlockPanel) {
  world_ = std::make_unique<eng::testing::World>(test_support::ProjectDataConfig());
  world_->Load(R"({"objects": [
      {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "transform": {"p": [0, 24, -25], "r": [45, 0, 0]}, "components": [{"type": "Camera", "fields": {"fieldOfView": 50}}]},
      {"id": "sun", "name": "Sun", "transform": {"r": [50, -30, 0]}, "components": [{"type": "Light"}]},
      {"id": "es", "components": [{"type": "EventSystem"}]},
      {"id": "rc", "components": [{"type": "OV_RemoteConfigHelper"}]},
      {"id": "ab", "components": [{"type": "ABmanager"}]},
      {"id": "base", "components": [{"type": "PlayerBase"}]},
      {"id": "panel", "name": "UnlockPanel", "template": "templates/progression/ArmoryItemUnlock",
       "overrides": {"armoryUnlock#ArmoryItemUnlock": {"pB": {"ref": "base#PlayerBase"}, "armorySave": {"ref": "store#ArmoryDataSaver"}}}},
      {"id": "store", "name": "Store", "components": [{"type": "ArmoryDataSaver", "fields": {
        "armoryData": {"asset": "assets/armory/ArmoryDataStorage"}, "saveData": {"asset": "assets/armory/SavingNames"},
        "lootBoxData": {"asset": "assets/armory/LootBoxData"}}}]}]})");
  ASSERT_TRUE(world_->lastLoadErrors().empty()) << world_->lastLoadErrors().front();
  world_->Frames(2);
  auto* panel = world_->Find<ArmoryItemUnlock>("UnlockPanel");
  ASSERT_NE(panel, nullptr);
  panel->OpenItemUnlockPanel(1, 1, nullptr);
  world_->Frames(2);
  Draw();
  ExpectTexts({"NEW ITEM UNLOCKED", "Hawk", "EQUIP", "LATER"});
  ExpectNoBlankButton(2);
  // The model shows in the clear middle of the screen: more than the
  // background's one colour there.
  std::map<Uint32, int> middle;
  for (int y = shot_.height * 2 / 5; y < shot_.height * 3 / 5; y += 2)
    for (int x = shot_.width / 4; x < shot_.width * 3 / 4; x += 2) ++middle[shot_.At(x, y)];
  EXPECT_GT(middle.size(), 3u) << "the plane's model is drawn";
}

}  // namespace

namespace {

// The developer tools: the password panel after the corner taps, then the
// debug panel with the frame-time display once the lock is passed.
TEST_F(WindowGameScreens, TheDebugLockAndPanel) {
  Boot();
  auto tap = [&](eng::Vec2 p) {
    world_->input().TouchBegin(0, p);
    world_->Frames(1);
    world_->input().TouchEnd(0);
    world_->Frames(1);
  };
  for (int i = 0; i < 3; ++i) tap({20, 1900});
  for (int i = 0; i < 2; ++i) tap({1060, 20});
  world_->Frames(2);
  Draw();
  ExpectTexts({"PASSWORD", "CHECK", "CLOSE"});
  ExpectNoBlankButton(2);
  ASSERT_TRUE(world_->Type("HUD/Canvas/DebugCanvas/PasswordPanel/Graphics/Box/Field", "bombrun-dev"));
  ASSERT_TRUE(world_->Click("HUD/Canvas/DebugCanvas/PasswordPanel/Graphics/Box/Check"));
  world_->Frames(2);
  ASSERT_TRUE(world_->Click("HUD/Canvas/DebugCanvas/DebugButton"));
  world_->Frames(30);
  Draw();
  ExpectTexts({"DEBUG", "LOAD", "SET CASH", "SET BRICKS", "SET SKIPS", "UNLOCK ALL", "WIPE SAVES", "CLOSE"});
  ExpectNoBlankButton(8);
  bool fps = false;
  for (const auto& label : eng::GuiLog::Get().labels()) fps |= label.text.find(" fps)") != std::string::npos;
  EXPECT_TRUE(fps) << "the frame-time display is drawn";
}

}  // namespace

namespace {

// The player base as the unlock on the menu of level 7 opens it, after its
// tutorial is closed and a few bricks are thrown.
TEST_F(WindowGameScreens, ThePlayerBase) {
  Boot();
  eng::Prefs::SetInt("levelNoPref", 6);
  eng::SceneManager::LoadScene(1);
  world_->Seconds(4.5f);
  ASSERT_TRUE(world_->Click("PlayerBaseCanvas/InfoPanel/Continue"));
  world_->Seconds(0.5f);
  auto* screen = world_->Find<PlayerBase>("/========= UI ============/PlayerBaseCanvas");
  ASSERT_TRUE(screen);
  for (int i = 0; i < 20; ++i) {
    screen->SpawnBrick();
    world_->Frames(1);
  }
  world_->Seconds(0.3f);
  Draw();
  ExpectTexts({"HOLD TO BUILD", "PLAY", "GREEN VALLEY", "BASE PROGRESS", "BOOST", "NEXT", ">"});
  ExpectNoBlankButton(2);
}

}  // namespace

namespace {

// The base's developer toggles, opened from its DEV button once the debug
// lock is open: sixteen labelled toggles, two of them on (green), the slider
// and the close button, readable.
TEST_F(WindowGameScreens, TheBaseDeveloperToggles) {
  Boot();
  DebugLockSession::Unlock();
  eng::Prefs::SetInt("levelNoPref", 6);
  eng::SceneManager::LoadScene(1);
  world_->Seconds(4.5f);
  ASSERT_TRUE(world_->Click("PlayerBaseCanvas/InfoPanel/Continue"));
  ASSERT_TRUE(world_->Click("PlayerBaseCanvas/CommonPanel/DebugButton"));
  ASSERT_TRUE(world_->Click("BaseChecks/CheckPanel/Toggles/Water"));
  ASSERT_TRUE(world_->Click("BaseChecks/CheckPanel/Toggles/ShieldBtn"));
  world_->Seconds(0.2f);
  Draw();
  DebugLockSession::Reset();
  ExpectTexts({"BASE CHECKS", "WATER", "SHIELD", "30 FPS", "TIMER", "UI", "CUT-OFF THRESHOLD", "CLOSE", "DEV"});
  ExpectNoBlankButton(2);  // the round toggles are shapes; their labels are checked above
}

// x2 in the daily claim window with no video ready: the no-video notice
// over the window, readable.
TEST_F(WindowGameScreens, TheNoVideoNoticeOverTheClaimWindow) {
  world_ = std::make_unique<eng::testing::World>(test_support::ProjectDataConfig());
  world_->clock().SetLocal(2026, 12, 27, 10, 0, 0);
  world_->sdk().remoteValues["3_reward_timer_rv"] = "true";
  ASSERT_TRUE(world_->BootFromData());
  world_->Seconds(1);
  ASSERT_TRUE(world_->Click("/HUD/Canvas/Menu/DailyButton"));
  world_->Seconds(1);
  ASSERT_TRUE(world_->Click("/HUD/Canvas/DailyRewardPanel/Claim"));
  world_->Seconds(1.5f);
  world_->sdk().rewardedReady = false;
  ASSERT_TRUE(world_->Click("/HUD/Canvas/DailyRewardPanel/daily_reward_claim_window/Multiply"));
  world_->Seconds(0.5f);
  Draw();
  ExpectTexts({"NO VIDEO AVAILABLE\nTry again later", "CLAIM"});
}

}  // namespace
