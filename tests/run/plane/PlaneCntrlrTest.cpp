// The player's plane: the shop's selected plane picks the model and the jet
// sound, the run start switches the background movers, the speeds reach the
// shared player data, the own flight runs from the update dispatcher, and the
// health-bar set follows the HP-bar switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/text/Text.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/testing/World.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/events/EnvironmentBehaviouSignalsSo.h"
#include "foundation/events/PlayerSharedDataSO.h"
#include "foundation/switches/HpBarSwitch.h"
#include "run/plane/planeCntrlr.h"
#include "shop/shopmanager.h"
#include "tests/support/LogCapture.h"

using namespace eng;

namespace {

// The tests look for this text inside the log lines, so it has to keep the wording that the plane
// logs. If the two drift apart, the old-set check still passes because it expects no match; the
// new-set check, which wants one match, is the one that fails.
constexpr const char* kMissingUi =
    "Health UI references are missing. Please assign all fields for the selected HP bar set.";

class PlaneCntrlrTest : public ::testing::Test {
 protected:
  // The assets are added before any Load, since the scene refers to them by path, such as
  // env/Dispatcher, without the assets/ folder and the .asset.json ending.
  void SetUp() override {
    world.AddFile("assets/env/Dispatcher.asset.json", R"({"type": "OstrinUpdateDispatcherSO"})");
    world.AddFile("assets/env/Shared.asset.json", R"({"type": "PlayerSharedDataSO"})");
    world.AddFile("assets/env/Signals.asset.json", R"({"type": "EnvironmentBehaviouSignalsSo"})");
  }
  // The forced choice is made on the class and not on the world, so it could carry over into the
  // next test; nullopt takes the force off again.
  void TearDown() override { HpBarSwitch::SetForceUseNewHpBar(std::nullopt); }

  // A plane with three models and three jet sounds, a full old health-bar
  // set and a new set that lacks its slider. `shop` adds a shop manager with
  // that selected plane; `dispatcher` hands the own flight to the update
  // dispatcher (and its observer); `fields` adds plane fields.
  void Load(int shopPlane, bool dispatcher = true, const std::string& fields = "") {
    // A negative number leaves this piece empty, so the scene has no shop at all. Otherwise it
    // ends in a comma, because the observer follows it in the list. `fields` is pasted in front of
    // planeParent in the same way, so callers must end it with a comma too.
    std::string shop = shopPlane < 0
                           ? std::string()
                           : R"({"id": "shop", "components": [{"type": "shopmanager", "fields": {"selectedPlaneNo": )" +
                                 std::to_string(shopPlane) + "}}]},";
    // With `dispatcher` false just the plane's link is left out; the observer and its asset stay
    // in the scene, so the two flight cases differ in that one field.
    const std::string disp = dispatcher ? R"("_updateDispatcher": {"asset": "env/Dispatcher"},)" : "";
    // The jets and the camera sit beside `models` and not in it, so they are not among the plane
    // models. Jet 1 has a base volume of 0.5 to tell a volume scaled from the base apart from a
    // fixed one: 0.6 of it is 0.3, not 0.6.
    world.Load(R"({"objects": [)" + shop + R"(
      {"id": "Observer", "components": [{"type": "OstrinUpdateObserver", "fields": {"_dispatcher": {"asset": "env/Dispatcher"}}}]},
      {"id": "plane", "name": "Plane", "components": [{"type": "planeCntrlr", "fields": {)" +
               disp + fields + R"(
         "planeParent": {"ref": "models"}, "_speed": -10, "_defaultFlySpeed": -17,
         "JetAudio": [{"ref": "jet0#AudioSource"}, {"ref": "jet1#AudioSource"}, {"ref": "jet2#AudioSource"}],
         "_playerSharedData": {"asset": "env/Shared"}, "_environmentBehaviouSignalsObj": {"asset": "env/Signals"},
         "_oldHealthUi": {"HealthText": {"ref": "oldHp#Text"}, "TotalHealthText": {"ref": "oldTotal#Text"},
                          "MinusHealthText": {"ref": "oldMinus#Text"}, "HealthSlider": {"ref": "oldSlider#Slider"},
                          "HealthBar": {"ref": "oldBar#Image"}},
         "_newHealthUi": {"HealthText": {"ref": "newHp#Text"}, "TotalHealthText": {"ref": "newTotal#Text"},
                          "MinusHealthText": {"ref": "newMinus#Text"}, "HealthBar": {"ref": "newBar#Image"}}}}],
       "children": [{"id": "models", "children": [{"id": "m0"}, {"id": "m1"}, {"id": "m2"}]},
                    {"id": "jet0", "components": [{"type": "AudioSource", "fields": {"volume": 1}}]},
                    {"id": "jet1", "components": [{"type": "AudioSource", "fields": {"volume": 0.5}}]},
                    {"id": "jet2", "components": [{"type": "AudioSource", "fields": {"volume": 1}}]},
                    {"id": "cam"}]},
      {"id": "ui", "rect": {}, "components": [{"type": "Canvas"}], "children": [
        {"id": "oldHp", "rect": {}, "components": [{"type": "Text"}]}, {"id": "oldTotal", "rect": {}, "components": [{"type": "Text"}]},
        {"id": "oldMinus", "rect": {}, "components": [{"type": "Text"}]}, {"id": "oldSlider", "rect": {}, "components": [{"type": "Slider"}]},
        {"id": "oldBar", "rect": {}, "components": [{"type": "Image"}]},
        {"id": "newHp", "rect": {}, "components": [{"type": "Text"}]}, {"id": "newTotal", "rect": {}, "components": [{"type": "Text"}]},
        {"id": "newMinus", "rect": {}, "components": [{"type": "Text"}]}, {"id": "newBar", "rect": {}, "components": [{"type": "Image"}]}]}]})");
    // A failed ASSERT leaves Load but not the test that called it, so the test's later lines still
    // run. The front() behind it is evaluated on failure alone, when the list has an entry.
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    plane = world.Find<planeCntrlr>("Plane");
    ASSERT_NE(plane, nullptr);
  }
  PlayerSharedDataSO* Shared() { return dynamic_cast<PlayerSharedDataSO*>(AssetDatabase::Get().Load("env/Shared")); }
  EnvironmentBehaviouSignalsSo* Signals() {
    return dynamic_cast<EnvironmentBehaviouSignalsSo*>(AssetDatabase::Get().Load("env/Signals"));
  }
  bool Shown(const char* model) { return world.FindObject(model)->activeSelf(); }

  // The world holds the scene; `plane` merely points into it and is set anew by Load. After a
  // second Load, other pointers such as a jet or a slider have to be looked up again.
  eng::testing::World world;
  planeCntrlr* plane = nullptr;
};

TEST_F(PlaneCntrlrTest, TheShopsSelectedPlaneChoosesModelAndJetSound) {
  struct Case {
    int shopPlane;  // -1: no shop manager in the scene
    int shownModel;
  };
  // Without a shop the plane falls back on model 0. The equality checks below work both ways: the
  // chosen model must be shown and the other two hidden.
  for (const Case& c : {Case{-1, 0}, Case{1, 1}, Case{2, 2}}) {
    SCOPED_TRACE(c.shopPlane);
    Load(c.shopPlane);
    world.Frames(1);
    EXPECT_EQ(plane->SelectedPlane(), c.shownModel);
    const char* models[] = {"Plane/models/m0", "Plane/models/m1", "Plane/models/m2"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(models[i]), i == c.shownModel) << models[i];
    // Only the selected plane's jet is set to the pre-start volume (0.6 of its base).
    const char* jets[] = {"Plane/jet0", "Plane/jet1", "Plane/jet2"};
    const float base[] = {1, 0.5f, 1};
    // For shop plane 1, jet 1 drops from 0.5 to 0.3 while jets 0 and 2 stay at 1.
    for (int i = 0; i < 3; ++i)
      EXPECT_FLOAT_EQ(world.Find<AudioSource>(jets[i])->volume, i == c.shownModel ? 0.6f * base[i] : base[i])
          << jets[i];
  }
}

TEST_F(PlaneCntrlrTest, APlaneNumberPastTheModelsShowsNoneAndTouchesNoJet) {
  // Valid indices run from 0 to 2. Clamping 5 would show m2, and falling back on 0 would show m0
  // and turn jet 0 down to 0.6; the checks rule both out.
  Load(5);
  world.Frames(1);
  for (const char* m : {"Plane/models/m0", "Plane/models/m1", "Plane/models/m2"}) EXPECT_FALSE(Shown(m)) << m;
  EXPECT_FLOAT_EQ(world.Find<AudioSource>("Plane/jet0")->volume, 1);
}

TEST_F(PlaneCntrlrTest, RunStartStopsTheWrappingMoversThenStartsThePopUps) {
  Load(0);
  std::vector<std::string> raised;
  // The listeners have names because the same ones are handed to the Remove calls. They hold a
  // reference to the local `raised`, so they must come off the asset before the test returns.
  const Listener<> stop = [&] { raised.push_back("stop toward"); };
  const Listener<> pop = [&] { raised.push_back("pop up"); };
  Signals()->AddOnStopTowardAnimatedBg(stop);
  Signals()->AddOnStartPopUpBg(pop);
  world.Frames(1);
  // The list is still empty after the start-up frame, which shows that both entries below come
  // from MovePlane. Comparing whole vectors then checks the order and that neither signal is
  // raised twice.
  EXPECT_TRUE(raised.empty());
  plane->MovePlane(false);
  EXPECT_EQ(raised, (std::vector<std::string>{"stop toward", "pop up"}));
  Signals()->RemoveOnStopTowardAnimatedBg(stop);
  Signals()->RemoveOnStartPopUpBg(pop);
}

TEST_F(PlaneCntrlrTest, SpeedsReachTheSharedPlayerData) {
  Load(0);
  // No frame has run yet, so the value must have been sent while loading. It is
  // `_defaultFlySpeed`; the plane's own `_speed` is -10.
  EXPECT_FLOAT_EQ(Shared()->DefaultFlySpeed(), -17) << "sent at creation";
  std::vector<float> reported;
  const Listener<float> record = [&](float s) { reported.push_back(s); };
  // The listener is attached after Load, so nothing sent during creation is recorded and the list
  // can be compared as a whole: -25 from the setter, then 0 from FadeVol.
  Shared()->OnCurrentSpeedUpdate += record;
  plane->set_Speed(-25);
  EXPECT_FLOAT_EQ(plane->Speed(), -25);
  plane->FadeVol();  // the boss level's start stops the plane
  EXPECT_EQ(reported, (std::vector<float>{-25, 0}));
  EXPECT_FLOAT_EQ(Shared()->CurrentSpeed(), 0);
  Shared()->OnCurrentSpeedUpdate -= record;
}

// The own flight moves the plane by Speed x frame time once a frame, from the
// dispatcher when there is one, else from the plane's own frame step; never
// both, and not while stopped.
TEST_F(PlaneCntrlrTest, OwnFlightStepsOncePerFrameWithOrWithoutTheDispatcher) {
  for (bool dispatcher : {true, false}) {
    SCOPED_TRACE(dispatcher);
    Load(0, dispatcher);
    world.Frames(1);
    const float z0 = plane->transform()->position().z;
    world.Frames(10, 0.05f);
    // Ten frames of 0.05 s at speed -10 take z down by 5. If the dispatcher and the plane's own
    // step both moved it, the distance would be 10, and with neither 0. The tolerance covers
    // rounding over the ten additions.
    EXPECT_NEAR(plane->transform()->position().z, z0 - 10 * 0.05f * 10, 1e-3f);
    plane->OffPlane();
    const float z1 = plane->transform()->position().z;
    world.Frames(5, 0.05f);
    EXPECT_FLOAT_EQ(plane->transform()->position().z, z1);
  }
}

TEST_F(PlaneCntrlrTest, TheHpBarSwitchChoosesTheHealthUiSet) {
  {
    // The switch is forced and the log capture opened before Load, so both are in place when the
    // plane picks its set at start-up. The braces end this capture before the second half starts
    // its own.
    HpBarSwitch::SetForceUseNewHpBar(false);
    test_support::LogCapture log;
    Load(0);
    world.Frames(1);
    EXPECT_EQ(plane->HealthText.get(), world.Find<Text>("ui/oldHp"));
    EXPECT_EQ(plane->planehealthFiller.get(), world.Find<Slider>("ui/oldSlider"));
    EXPECT_TRUE(std::none_of(log.lines.begin(), log.lines.end(),
                             [](const std::string& l) { return l.find(kMissingUi) != std::string::npos; }));
    plane->isPlaneRunner = true;
    // The first argument is the full health, which comes out in the total text as "/300".
    plane->GetAbilities(300, 40, 0, 0);
    EXPECT_EQ(world.Find<Text>("ui/oldTotal")->text, "/300");
  }
  {
    HpBarSwitch::SetForceUseNewHpBar(true);
    test_support::LogCapture log;
    Load(0);
    world.Frames(1);
    EXPECT_EQ(plane->HealthText.get(), world.Find<Text>("ui/newHp"));
    EXPECT_EQ(plane->PLaneHealthBarImg.get(), world.Find<Image>("ui/newBar"));
    EXPECT_EQ(plane->planehealthFiller.get(), nullptr) << "the new set has no slider and the plane none of its own";
    // The missing slider is reported exactly once, and it does not make the plane drop the whole
    // set: the checks above find the new text and bar in use.
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& l) { return l.find(kMissingUi) != std::string::npos; }),
              1);
  }
}

// Scene-bound steps: the fight level's camera hand-off, the jet's fade to
// the run volume and the health slider sliding away.
TEST_F(PlaneCntrlrTest, AFightLevelDetachesTheEnemyCameraAndTheJetFadesBack) {
  Load(1, true, R"("isFightLevel": true, "enemyCam": {"ref": "cam"},)");
  world.Frames(1);
  AudioSource* jet = world.Find<AudioSource>("Plane/jet1");
  // The volume is zeroed after the start-up frame has set it, so the 0.3 found at the end can only
  // come from the fade.
  jet->volume = 0;
  world.Seconds(1.3f);
  EXPECT_EQ(world.FindObject("Plane/cam")->transform()->parent(), plane->transform());
  // The waits add up: at 1.3 s the camera is still the plane's child, at 1.6 s it has been let go.
  // It is then found by the bare path "cam", because it no longer sits under Plane.
  world.Seconds(0.3f);
  ASSERT_NE(world.FindObject("cam"), nullptr);
  EXPECT_EQ(world.FindObject("cam")->transform()->parent(), nullptr) << "1.5 s after start";
  world.Seconds(1.1f);
  EXPECT_FLOAT_EQ(jet->volume, 0.6f * 0.5f) << "the pre-start volume of its base";

  // The second scene sets neither isFightLevel nor enemyCam. The wait of 2 s goes well past the
  // 1.5 s hand-off, so a camera still under the plane was not just early.
  Load(1, true, R"("_fightJetVolumeMultiplier": 0.8, "_fightJetVolumeFadeDuration": 0.5,)");
  world.Frames(1);
  world.Seconds(2);
  EXPECT_EQ(world.FindObject("Plane/cam")->transform()->parent(), plane->transform()) << "not a fight level";
  plane->FadeSelectedJetAudioToFlightVolume();
  // The wait outlasts the 0.5 s fade set above; the target is 0.8 of jet 1's base 0.5, which is
  // 0.4.
  world.Seconds(0.6f);
  EXPECT_FLOAT_EQ(world.Find<AudioSource>("Plane/jet1")->volume, 0.8f * 0.5f);
}

TEST_F(PlaneCntrlrTest, TheHeartFillerSlidesOffAndHides) {
  Load(0);
  world.Frames(1);
  // Nothing is forced in this test. The new set has no slider, so a slider here also means that
  // the old set is the one in use.
  Slider* slider = plane->planehealthFiller.get();
  ASSERT_NE(slider, nullptr);
  plane->DisableHeartFiller();
  world.Seconds(0.5f);
  EXPECT_TRUE(slider->gameObject()->activeSelf());
  // At 0.5 s the slider is still visible and at 1.1 s it is hidden, so hiding waits for the slide
  // instead of cutting it short.
  world.Seconds(0.6f);
  EXPECT_FALSE(slider->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(slider->transform()->position().x, -100);
}

// A hit: the damage text pops in and goes, the slider slides to the new
// health, and the bar and text turn to the half-health colour, then red at
// the low threshold; a revive brings slider and colours back.
TEST_F(PlaneCntrlrTest, HitsSlideTheHealthBarAndTintItAndARevivePutsItBack) {
  // The old set is needed here because the new one has no slider to follow.
  HpBarSwitch::SetForceUseNewHpBar(false);
  Load(0, true, R"("isPlaneRunner": true, "HalfHealthColor": [1, 0.5, 0, 1], "startHealthColor": [0, 1, 0, 1],)");
  world.Frames(1);
  plane->GetAbilities(400, 40, 0, 0);
  Slider* slider = plane->planehealthFiller.get();
  Image* bar = plane->PLaneHealthBarImg.get();
  Text* hp = plane->HealthText.get();
  Text* minus = plane->minusHealthText.get();
  ASSERT_TRUE(slider && bar && hp && minus);
  struct Step {
    float health;
    Color color;
  };
  const Color white = bar->color;
  // The hits add up, so the steps must stay in this order: from 400, each takes 100. At 300 the
  // bar keeps its first colour, at 200 exactly half already counts as half health, and at 100 the
  // bar is red.
  const Step steps[] = {{300, white}, {200, Color(1, 0.5f, 0, 1)}, {100, Color(1, 0, 0, 1)}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.health);
    plane->ReduceHealth();
    // The texts are checked before any time passes, so they must change within the call. The
    // slider and the bar colour are given 0.35 s to get there.
    EXPECT_EQ(hp->text, eng::text::Float(step.health));
    EXPECT_EQ(minus->text, "-100");
    EXPECT_TRUE(minus->gameObject()->activeSelf());
    world.Seconds(0.35f);
    EXPECT_FLOAT_EQ(slider->value(), step.health);
    EXPECT_EQ(bar->color, step.color);
    EXPECT_EQ(hp->color, step.health == 300 ? hp->color : step.color);
    world.Seconds(1);
    EXPECT_FALSE(minus->gameObject()->activeSelf()) << "the damage text is gone after 1.2 s";
  }
  // Health goes from 100 straight back to 400. The text and its colour are right at once, the
  // slider and bar after 0.15 s, and the colour is startHealthColor, not the white the bar had
  // before the first hit.
  plane->ResetHealth();
  EXPECT_EQ(hp->text, "400");
  EXPECT_EQ(hp->color, Color(0, 1, 0, 1));
  world.Seconds(0.15f);
  EXPECT_FLOAT_EQ(slider->value(), 400);
  EXPECT_EQ(bar->color, Color(0, 1, 0, 1));
  EXPECT_TRUE(plane->hasImmunity);
}

}  // namespace
