/*
 * Plays reward bursts through a real scene and checks what they credit, report and call back. A
 * Play call on the manager starts an emitter, the attractor pulls its particles in, and the
 * arrival and finish events call the manager's methods by name. The results are then read from the
 * preferences, the HUD, the store file and the recorded SDK events. The scene has to be loaded
 * before a burst is played, and simulated time has to pass before the credit is complete.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/File.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/json/Json.h"
#include "engine/testing/DeviceTesting.h"
#include "engine/testing/World.h"
#include "foundation/audio/VibrationManager.h"
#include "foundation/sdk/pluginScript.h"
#include "gameui/UIEffectManager.h"
#include "progression/stores/IapDataSaver.h"
#include "run/hud/IngameUI.h"

using namespace eng;

namespace {

// One emitter per currency, bound to the manager by method name as in the
// scene: each arrival credits, the end of the emitter settles.
std::string Emitter(const std::string& id, const std::string& arrive, const std::string& finish) {
  // Nothing flies until the manager plays the emitter, as it neither loops nor starts on awake.
  // The lifetime of 10 seconds far outlasts the attractor's 0.5, so particles end by arriving and
  // not by expiring. Vibrate is bound as a second call on arrival, next to the credit method.
  return R"({"id": ")" + id + R"(", "components": [
      {"type": "ParticleSystem", "fields": {
        "main": {"loop": false, "duration": 0.2, "startLifetime": 10, "startSpeed": 0, "playOnAwake": false},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 1}]}}},
      {"type": "UIParticle", "fields": {
        "particleAttractedCalls": [{"target": {"ref": "Effects"}, "method": ")" +
         arrive + R"("},
                                   {"target": {"ref": "Effects"}, "method": "Vibrate"}],
        "finishedCalls": [{"target": {"ref": "Effects"}, "method": ")" +
         finish + R"("}]}},
      {"type": "UIParticleAttractor", "fields": {"duration": 0.5, "ease": "Linear", "target": {"ref": ")" +
         id + R"(#UIParticle"}}}]})";
}

// The extra text is pasted inside the objects array after the last object, so it has to begin with
// a comma or be empty.
std::string Scene(const std::string& extra) {
  return R"({"objects": [
    {"id": "Plugins", "components": [{"type": "pluginScript"}]},
    {"id": "Counter", "transform": {"p": [100, 200, 0]}},
    )" + Emitter("BrickFx", "AddBrick", "BricksParticlePlayFinished") +
         "," + Emitter("CashFx", "AddCash", "CashParticlePlayFinished") + "," +
         Emitter("SkipFx", "AddSkipIts", "SkipItsParticlePlayFinished") + R"(,
    {"id": "Effects", "components": [{"type": "UIEffectManager", "fields": {
      "brickParticle": {"ref": "BrickFx#UIParticle"}, "cashParticle": {"ref": "CashFx#UIParticle"},
      "skipItsParticle": {"ref": "SkipFx#UIParticle"}}}]})" +
         extra + "]}";
}

class UIEffectManagerTest : public ::testing::Test {
 protected:
  // Sets the fixture's pointers, so a test calls it before touching effects or counter. A later
  // call replaces the scene, and the pointers are looked up afresh.
  void LoadScene(const std::string& extra = "") {
    world.Load(Scene(extra));
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    effects = world.Find<UIEffectManager>("Effects");
    counter = world.FindObject("Counter")->transform();
    ASSERT_NE(effects, nullptr);
  }
  // Picks the money events out of the SDK log in the order they were recorded and ignores other
  // event names.
  std::vector<std::string> MoneyEvents() const {
    std::vector<std::string> out;
    for (const auto& e : eng::testing::device::Sdk().events)
      if (e.name == "moneyTransaction") out.push_back(e.parameters);
    return out;
  }
  eng::testing::World world;
  UIEffectManager* effects = nullptr;
  Transform* counter = nullptr;
};

TEST_F(UIEffectManagerTest, ABrickBurstInThePlayerBaseCreditsItsAmountOnceWhateverTheParticleCount) {
  struct Case {
    int particles;
  };
  for (Case c : {Case{1}, Case{10}, Case{50}}) {
    SCOPED_TRACE(c.particles);
    // Balance and event log are put back for each case, since the one before left 350 bricks and
    // one money event behind.
    Prefs::SetInt("brickNoPref", 300);
    eng::testing::device::Sdk().events.clear();
    LoadScene();
    int landed = 0;
    // The amount is fixed at 50 while 1, 10 or 50 particles carry it, so a credit of 50 per
    // particle would show up as a wrong balance.
    effects->PlayBrickParticle(
        50, c.particles, Vec3(0, 0, 0), counter, [&] { ++landed; }, "Get50BrickRV");
    // 0.1 seconds is shorter than the attractor's 0.5, so no particle can have arrived yet.
    world.Seconds(0.1f);
    EXPECT_EQ(landed, 0);  // still flying
    world.Seconds(2);
    EXPECT_EQ(Prefs::GetInt("brickNoPref"), 350);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(MoneyEvents(),
              std::vector<std::string>{
                  R"({"amount":50,"balance":350,"source":"Get50BrickRV","shopItem":"NO SHOP","currency":"bricks"})"});
  }
}

TEST_F(UIEffectManagerTest, ASecondBurstStartedBeforeTheFirstLandedKeepsBothAmountsAndCallbacks) {
  Prefs::SetInt("cashPref", 10);
  LoadScene();
  std::vector<std::string> calls;
  effects->PlayCashParticle(
      100, 5, Vec3(0, 0, 0), counter, [&] { calls.push_back("first"); }, "PackA");
  world.Frames(3);
  // The second burst uses the same emitter as the first, so the manager has to keep two pending
  // amounts apart: 10 + 100 + 7 = 117. Overwriting the first would lose its 100 and its callback.
  effects->PlayCashParticle(
      7, 3, Vec3(50, 0, 0), counter, [&] { calls.push_back("second"); }, "PackB");
  world.Seconds(2);
  EXPECT_EQ(Prefs::GetInt("cashPref"), 117);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(MoneyEvents().size(), 2u);
  // The finished emitter does not credit again.
  effects->CashParticlePlayFinished();
  // With no burst pending, a stray arrival or finish event must leave the balance at 117.
  effects->AddCash();
  EXPECT_EQ(Prefs::GetInt("cashPref"), 117);
}

TEST_F(UIEffectManagerTest, CashInALevelGoesThroughTheHudAndSkipTicketsIntoTheStoreFile) {
  LoadScene(R"(,
    {"id": "Hud", "components": [{"type": "IngameUI"}]},
    {"id": "Store", "components": [{"type": "IapDataSaver", "fields": {"iapData": {"skipItsCount": 2}}}]})");
  IngameUI* hud = world.Find<IngameUI>("Hud");
  IapDataSaver* store = world.Find<IapDataSaver>("Store");
  // Neither burst names a source here, which is what keeps it from reporting a money event.
  effects->PlayCashParticle(40, 4, Vec3(0, 0, 0), counter, nullptr);
  effects->PlaySkipItsParticle(3, 3, Vec3(0, 0, 0), counter, nullptr);
  world.Seconds(2);
  EXPECT_EQ(hud->cashPref, 40);
  EXPECT_EQ(Prefs::GetInt("cashPref"), 40);
  EXPECT_EQ(store->GetSkipItsCount(), 5);
  // The record is parsed back from disk, so the test proves that the 2 + 3 tickets were saved and
  // not just counted in memory.
  IapDataSaver::IapData onDisk;
  std::string text;
  ASSERT_TRUE(File::TryReadAllText(store->SavePath(), text));
  ASSERT_TRUE(json::FromJson(text, onDisk));
  EXPECT_EQ(onDisk.skipItsCount, 5);
  // Their grants reported them: the bursts add no second event.
  EXPECT_TRUE(MoneyEvents().empty());
  // A burst that is itself the credit reports once under its grant's word.
  effects->PlaySkipItsParticle(1, 2, Vec3(0, 0, 0), counter, nullptr, "PopupPack");
  world.Seconds(2);
  EXPECT_EQ(MoneyEvents(),
            std::vector<std::string>{
                R"({"amount":1,"balance":6,"source":"PopupPack","shopItem":"NO SHOP","currency":"videoTickets"})"});
}

TEST_F(UIEffectManagerTest, VibrateAlternatesStartingWithAHaptic) {
  LoadScene(R"(, {"id": "Haptics", "components": [{"type": "VibrationManager"}]})");
  // The basic scene has no vibration manager, so this test adds one and connects it by hand.
  effects->vM = world.Find<VibrationManager>("Haptics");
  for (int i = 0; i < 4; ++i) effects->Vibrate();
  EXPECT_EQ(world.haptics().size(), 2u);
}

}  // namespace
