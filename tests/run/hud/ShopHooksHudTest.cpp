// The HUD's side of the shop: the currency layout it asks of the common
// canvas, and the coin of a coin flight landing on the cash counter.
#include <gtest/gtest.h>

#include <string>

#include "base/metamanager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "gameui/CommonCanvas.h"
#include "run/hud/IngameUI.h"

using namespace eng;

namespace {

// Builds a small scene of a canvas, a cash counter and a HUD wired together by references, and
// drives the HUD's methods directly. The layout test moves the cash and skip holders between
// marker objects and reads back their x positions; the coin test follows the balance through the
// HUD field, the counter text, the saved preference and the counter's scale. Both share the
// fixture's world and HUD pointer, which are valid only once the scene has loaded. Rect makes one
// canvas child, with y fixed at 0 because only x is compared.
std::string Rect(const std::string& id, float x) {
  return R"({"id": ")" + id + R"(", "rect": {"pos": [)" + std::to_string(x) + ", 0]}}";
}

// The six markers sit at x 1 to 6 and the two moved holders start at 0, so a reading names the
// marker that was used, and a holder that never moved cannot pass for a placed one.
std::string Scene() {
  return R"({"objects": [
    {"id": "Meta", "components": [{"type": "metamanager"}]},
    {"id": "Canvas", "components": [{"type": "CommonCanvas", "fields": {
      "cashParent": {"ref": "Cash"}, "skipItParent": {"ref": "Skip"},
      "hangarcashPos": {"ref": "HCash"}, "hangarskipItPos": {"ref": "HSkip"}, "hangarskipBrickItPos": {"ref": "HSkipAlt"},
      "defaultcashPos": {"ref": "DCash"}, "defaultskipItPos": {"ref": "DSkip"}, "defaultskipBrickItPos": {"ref": "DSkipAlt"}}}],
     "children": [)" +
         Rect("Cash", 0) + "," + Rect("Skip", 0) + "," + Rect("HCash", 1) + "," + Rect("HSkip", 2) + "," +
         Rect("HSkipAlt", 3) + "," + Rect("DCash", 4) + "," + Rect("DSkip", 5) + "," + Rect("DSkipAlt", 6) + R"(]},
    {"id": "Counter", "components": [{"type": "Text"}]},
    {"id": "HUD", "components": [{"type": "IngameUI", "fields": {
      "commonUI": {"ref": "Canvas#CommonCanvas"}, "metaM": {"ref": "Meta#metamanager"},
      "cashText": {"ref": "Counter#Text"}, "cashUIObj": {"ref": "Counter"}}}]}
  ]})";
}

class ShopHooksHud : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load(Scene());
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    hud = world.Find<IngameUI>("HUD");
    ASSERT_TRUE(hud);
    world.Frames(1);
  }
  float X(const char* id) { return world.Find<RectTransform>(id)->anchoredPosition().x; }

  eng::testing::World world;
  IngameUI* hud = nullptr;
};

TEST_F(ShopHooksHud, TheSkipTicketLayoutFollowsTheScreenAndTheBase) {
  struct Case {
    bool isShop, base;
    float cash, skip;
  };
  // The screen alone picks the cash marker, while the skip marker also depends on the base flag:
  // hangar gives 2 with the base and 3 without, default gives 5 and 6. The flag is changed before
  // each call because the layout is worked out anew in it.
  for (Case c : {Case{true, true, 1, 2}, Case{true, false, 1, 3}, Case{false, true, 4, 5}, Case{false, false, 4, 6}}) {
    SCOPED_TRACE(std::string(c.isShop ? "hangar" : "default") + (c.base ? ", base" : ", no base"));
    world.Find<metamanager>("Meta")->isbaseEnabled = c.base;
    hud->UpdateSkipItsPos(c.isShop);
    EXPECT_EQ(X("Cash"), c.cash);
    EXPECT_EQ(X("Skip"), c.skip);
  }
  // The last case left the cash holder at 4; a hangar layout that still ran would put it at 1.
  hud->commonUI = nullptr;
  hud->UpdateSkipItsPos(true);  // without the canvas nothing moves
  EXPECT_EQ(X("Cash"), 4);
}

TEST_F(ShopHooksHud, ALandingCoinRaisesTheBalanceUnsavedAndPunchesTheCounterOnceAtATime) {
  hud->SetCashValue(100, true);
  // 100 + 50.9 gives 150, where rounding to nearest would give 151.
  hud->AddCashParticle(50.9f);
  EXPECT_EQ(hud->cashPref, 150) << "truncated toward zero";
  EXPECT_EQ(world.Find<Text>("Counter")->text, "150");
  EXPECT_EQ(Prefs::GetInt("cashPref", 0), 100) << "a coin is not saved";
  EXPECT_TRUE(hud->canShake);
  world.Frames(2);
  const Vec3 punched = world.FindObject("Counter")->transform()->localScale();
  // This coin lands while the first punch is still running: the balance takes it at once, yet the
  // counter is back at scale one 0.2 seconds later.
  hud->AddCashParticle(10);
  EXPECT_EQ(hud->cashPref, 160);
  world.Seconds(0.2f);
  EXPECT_FALSE(hud->canShake);
  EXPECT_EQ(world.FindObject("Counter")->transform()->localScale(), Vec3::one);
  EXPECT_NE(punched, Vec3::one) << "the counter was punched";
  hud->ReduceCash(60);  // the next saving change writes the whole balance
  EXPECT_EQ(Prefs::GetInt("cashPref", 0), 100);
}

}  // namespace
