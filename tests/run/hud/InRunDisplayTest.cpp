// The HUD's display during a run: the health bar's fades, the bomb upgrade
// banner, the end-phase hiding of the in-run panel and the double-gun
// countdown.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/switches/FireModeSwitch.h"
#include "foundation/switches/HpBarSwitch.h"
#include "run/hud/IngameUI.h"

using namespace eng;

namespace {

// Calls IngameUI's display methods directly and steps the world to check fades, texts and active
// flags at chosen moments. SetUp loads one scene for each test and selects the old health bar, so
// the tests start from the same state. The two switches are static and outlive a test's world, so
// TearDown clears the values forced on them.
class InRunDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load(R"({"objects": [
      {"id": "rc", "components": [{"type": "OV_RemoteConfigHelper"}]},
      {"id": "gm", "components": [{"type": "gamemanager", "fields": {"isRocketGame": true}}]},
      {"id": "ab", "components": [{"type": "ABmanager"}]},
      {"id": "hud", "name": "HUD", "components": [{"type": "IngameUI", "fields": {
        "gameplayPanel": {"ref": "gameplay"},
        "_oldHealthContainer": {"ref": "oldBar#RectTransform"}, "_oldHealthGraphic": {"ref": "oldBar#CanvasGroup"},
        "_newHealthContainer": {"ref": "newBar#RectTransform"}, "_newHealthGraphic": {"ref": "newBar#CanvasGroup"},
        "RocketUpgradeText": {"ref": "banner#Text"},
        "DoubleGunButton": {"ref": "doubleGun"}, "doubleGunTimerText": {"ref": "doubleGunTimer#Text"}}}],
       "children": [
        {"id": "gameplay", "name": "Gameplay"},
        {"id": "oldBar", "name": "OldBar", "active": false, "rect": {}, "components": [{"type": "CanvasGroup"}]},
        {"id": "newBar", "name": "NewBar", "active": false, "rect": {}, "components": [{"type": "CanvasGroup"}]},
        {"id": "banner", "name": "Banner", "active": false, "rect": {}, "components": [{"type": "Text"}]},
        {"id": "doubleGun", "name": "DoubleGun", "active": false},
        {"id": "doubleGunTimer", "name": "DoubleGunTimer", "rect": {}, "components": [{"type": "Text",
          "fields": {"text": "5"}}]}
       ]}
    ]})");
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    world.Frames(1);
    hud = world.Find<IngameUI>("HUD");
    // The remote values have arrived by now and set the switch; the old bar.
    HpBarSwitch::SetForceUseNewHpBar(false);
    // The forced value reaches the HUD through this call, which points healthContainer and its
    // graphic at the chosen bar. Changing the switch later needs another call.
    hud->ApplyHpBarSwitch();
  }
  void TearDown() override {
    // An empty optional removes the override; a forced value would otherwise carry over into later
    // tests in the same process.
    HpBarSwitch::SetForceUseNewHpBar(std::nullopt);
    FireModeSwitch::SetForceEnabled(std::nullopt);
  }
  GameObject* Obj(const char* path) { return world.FindObject(path); }

  eng::testing::World world;
  IngameUI* hud = nullptr;
};

TEST_F(InRunDisplay, TheHealthBarPairFollowsTheSwitchAndFallsBackToTheOldOne) {
  EXPECT_EQ(hud->healthContainer->gameObject(), Obj("HUD/OldBar"));
  HpBarSwitch::SetForceUseNewHpBar(true);
  hud->ApplyHpBarSwitch();
  EXPECT_EQ(hud->healthContainer->gameObject(), Obj("HUD/NewBar"));
  EXPECT_EQ(hud->_healthContainerGraphic->gameObject(), Obj("HUD/NewBar"));
  // The switch still asks for the new bar, but a pair without its container is not usable.
  hud->_newHealthContainer = nullptr;
  hud->ApplyHpBarSwitch();
  EXPECT_EQ(hud->healthContainer->gameObject(), Obj("HUD/OldBar")) << "a missing new bar falls back to the old";
}

TEST_F(InRunDisplay, TheHealthBarFadesInAndOutAndTheLastCallWins) {
  CanvasGroup* graphic = hud->_healthContainerGraphic.get();
  hud->EnableHealthContainer(true);
  EXPECT_TRUE(Obj("HUD/OldBar")->activeSelf());
  // 0.1 s is in the middle of the fade and 0.25 s is past its end, so the alpha is checked first
  // between 0 and 1, then at 1.
  world.Seconds(0.1f);
  EXPECT_GT(graphic->alpha, 0.f);
  EXPECT_LT(graphic->alpha, 1.f);
  world.Seconds(0.15f);
  EXPECT_FLOAT_EQ(graphic->alpha, 1);
  // No frame runs before the next check, so an alpha still at 1 shows that the repeated call did
  // not start the fade from 0 again.
  hud->EnableHealthContainer(true);  // already shown: nothing
  EXPECT_FLOAT_EQ(graphic->alpha, 1);
  hud->EnableHealthContainer(false);
  world.Seconds(0.1f);
  // Comes 0.1 s into the fade-out. The half second that follows is longer than that fade, so a
  // leftover deactivation would show up as a hidden bar.
  hud->EnableHealthContainer(true);  // within the fade: the second call holds
  world.Seconds(0.5f);
  EXPECT_TRUE(Obj("HUD/OldBar")->activeSelf());
  EXPECT_FLOAT_EQ(graphic->alpha, 1);
  hud->EnableHealthContainer(false);
  world.Seconds(0.25f);
  EXPECT_FALSE(Obj("HUD/OldBar")->activeSelf());
}

TEST_F(InRunDisplay, TheUpgradeBannerShowsItsTextAndGoesAway) {
  struct Case {
    bool isReduce;
    const char* text;
    const char* shown;
    Color colour;
  };
  // A null text gives the default wording and a given text is framed by spaces. A downgrade
  // ignores the text it is passed and turns the banner red.
  for (Case c : {Case{false, nullptr, " BOMB UPGRADED ", Color(1, 1, 1, 1)},
                 Case{false, "FIRE BOMB", " FIRE BOMB ", Color(1, 1, 1, 1)},
                 Case{true, "FIRE BOMB", " BOMB DOWNGRADED ", Color(1, 0, 0, 1)}}) {
    Text* banner = hud->RocketUpgradeText.get();
    // Blue is neither of the expected colours, so reaching white or red proves that the call set
    // it.
    banner->color = Color(0, 0, 1, 1);
    hud->RocketUpgraded(c.isReduce, c.text);
    EXPECT_EQ(banner->text, c.shown);
    EXPECT_TRUE(banner->gameObject()->activeSelf());
    world.Seconds(0.35f);
    EXPECT_EQ(banner->color, c.colour) << c.shown;
    EXPECT_NEAR(banner->transform()->localScale().x, 1, 1e-4);
    world.Seconds(1.4f);
    EXPECT_FALSE(banner->gameObject()->activeSelf()) << "1 s on show, then it shrinks away";
  }
}

TEST_F(InRunDisplay, TheEndPhaseHidesThePanelAtOnceWithoutFireModeElseAfterTheDelay) {
  FireModeSwitch::SetForceEnabled(false);
  hud->HideGameplayPanelForEndPhase(2);
  EXPECT_FALSE(Obj("HUD/Gameplay")->activeSelf());
  // The first call has already hidden the panel, so it is switched back on for the delayed case.
  Obj("HUD/Gameplay")->SetActive(true);
  FireModeSwitch::SetForceEnabled(true);
  hud->HideGameplayPanelForEndPhase(2);
  // 1.9 s and then 2.1 s lie on either side of the delay of 2 s.
  world.Seconds(1.9f);
  EXPECT_TRUE(Obj("HUD/Gameplay")->activeSelf());
  world.Seconds(0.2f);
  EXPECT_FALSE(Obj("HUD/Gameplay")->activeSelf());
}

TEST_F(InRunDisplay, TheDoubleGunCountsDownAndASecondOneStartsFromWhatIsLeft) {
  hud->ActivateDoubleGun();
  EXPECT_TRUE(Obj("HUD/DoubleGun")->activeSelf());
  EXPECT_FLOAT_EQ(hud->doubleGunTimer, 5);
  std::string seen;
  // Two frames short of 4 s at 60 frames a second, so the button is still visible after the loop
  // and the next 0.1 s crosses the end.
  for (int i = 0; i < 4 * 60 - 2; ++i) {
    world.Frames(1);
    const std::string& t = hud->doubleGunTimerText->text;
    // Adds the text only when its last character differs from the last one recorded, so 238 frames
    // reduce to one digit for each second shown.
    if (seen.empty() || seen.back() != t.back()) seen += t;
  }
  EXPECT_EQ(seen, "4321");
  EXPECT_TRUE(Obj("HUD/DoubleGun")->activeSelf());
  world.Seconds(0.1f);
  EXPECT_FALSE(Obj("HUD/DoubleGun")->activeSelf()) << "hidden when the 4 s colour tween ends";
  EXPECT_FALSE(hud->startDoubleTimer);
  // Read before the second activation, which adds 1 to the time left instead of starting again at
  // 5.
  const float left = hud->doubleGunTimer;
  hud->ActivateDoubleGun();
  EXPECT_FLOAT_EQ(hud->doubleGunTimer, left + 1);
}

}  // namespace
