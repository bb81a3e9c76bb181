// A taken gate that was stepped by shots plays an upgrade-tier burst in the
// flight phase with fire mode on: the fire-mode bar's first, else its own.
#include <gtest/gtest.h>

#include <string>

#include "combat/skill/SkillPhase.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/testing/World.h"
#include "run/level/rings.h"
#include "run/level/ringsParent.h"

using namespace eng;

namespace {

// Builds gates with bursts of their own, with or without a fire-mode bar holding three more, and
// checks which single burst a gate starts. Burst supplies the particle objects, GateScene nests
// them under the gate and the bar, and the test sets the phase and step count by hand before
// asking for the feedback. No burst plays on awake, so one that plays was started by that call.
std::string Burst(const char* id, const char* name) {
  return std::string(R"({"id": ")") + id + R"(", "name": ")" + name +
         R"(", "components": [{"type": "ParticleSystem", "fields": {"main": {"playOnAwake": false}}}]})";
}

// The bar's bursts are wired by reference, while nothing in the gate's fields points at its own,
// so their object names and their place under the gate matter. References use ids; the test's
// lookups use paths of names.
std::string GateScene(bool withBar) {
  std::string hud = withBar
                        ? R"(,
    {"id": "hud", "name": "HUD", "components": [{"type": "IngameUI"}], "children": [
      {"id": "bar", "name": "Fire Mode Bar", "components": [{"type": "FireModeBarUI", "fields": {
         "_goodTierVfx": {"ref": "barGood"}, "_superTierVfx": {"ref": "barSuper"}, "_excellentTierVfx": {"ref": "barExcellent"}}}],
       "children": [)" + Burst("barGood", "BarGood") +
                              "," + Burst("barSuper", "BarSuper") + "," + Burst("barExcellent", "BarExcellent") + "]}]}"
                        : std::string();
  return std::string(R"({"objects": [
    {"id": "rc", "components": [{"type": "OV_RemoteConfigHelper"}]},
    {"id": "ab", "components": [{"type": "ABmanager"}]},
    {"id": "gm", "components": [{"type": "gamemanager", "fields": {"isRocketGame": true}}]},
    {"id": "row", "name": "Row", "components": [{"type": "ringsParent"}], "children": [
      {"id": "gate", "name": "Gate", "components": [{"type": "rings"}], "children": [)") +
         Burst("g", "GoodTierVfx") + "," + Burst("s", "SuperTierVfx") + "," + Burst("e", "ExcellentTierVfx") + "]}]}" +
         hud + "]}";
}

}  // namespace

TEST(GateTierFeedbackTest, TheBarPlaysFirstAndTheGateFallsBackToItsOwnBurst) {
  struct Case {
    const char* label;
    bool fireMode, withBar;
    SkillPhase phase;
    int steps;
    const char* plays;  // the object whose burst plays, or none
  };
  // One step plays the good burst, three the super one, five and six the excellent one. The rows
  // with a bar also contain the gate's own bursts, so they show that the bar's is preferred and
  // the gate's stays silent. Zero steps, the bomb phase and fire mode off each suppress the
  // feedback on their own.
  for (Case c : {Case{"bar takes it", true, true, SkillPhase::Flight, 3, "HUD/Fire Mode Bar/BarSuper"},
                 Case{"bar excellent", true, true, SkillPhase::Flight, 5, "HUD/Fire Mode Bar/BarExcellent"},
                 Case{"no bar: the gate's own", true, false, SkillPhase::Flight, 3, "Row/Gate/SuperTierVfx"},
                 Case{"no bar, one step", true, false, SkillPhase::Flight, 1, "Row/Gate/GoodTierVfx"},
                 Case{"no bar, six steps", true, false, SkillPhase::Flight, 6, "Row/Gate/ExcellentTierVfx"},
                 Case{"never stepped", true, true, SkillPhase::Flight, 0, nullptr},
                 Case{"bomb phase", true, true, SkillPhase::BombDrop, 3, nullptr},
                 Case{"fire mode off", false, false, SkillPhase::Flight, 3, nullptr}}) {
    eng::testing::World world;
    // Set before the load, so the scene's config components start with it in place.
    world.sdk().remoteValues["6_firemode"] = c.fireMode ? "true" : "false";
    world.Load(GateScene(c.withBar));
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    world.Frames(1);
    rings* gate = world.Find<rings>("Row/Gate");
    // The phase is read from the gate's row, so the row has to be linked before its phase can
    // count.
    gate->rP = world.Find<ringsParent>("Row");
    gate->rP->Phase = c.phase;
    // Written directly instead of shooting the gate, which gives the exact step count of the case.
    gate->_upgradeCount = c.steps;
    gate->PlayUpgradeTierFeedbackIfScored();
    int playing = 0;
    // Inactive systems are searched as well, so a burst on a hidden object is still checked.
    for (ParticleSystem* ps : Object::FindObjectsOfType<ParticleSystem>(true)) {
      const bool chosen = c.plays && world.Find<ParticleSystem>(c.plays) == ps;
      EXPECT_EQ(ps->isPlaying(), chosen) << c.label << ": " << ps->gameObject()->name();
      playing += ps->isPlaying();
    }
    // Also catches a mistyped path in the table: no system would then match it, and the count
    // would be 0 where 1 is wanted.
    EXPECT_EQ(playing, c.plays ? 1 : 0) << c.label;
  }
}
