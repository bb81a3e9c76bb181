/*
 * Checks three linked steps behind the green bomb experiment: a bomb name is normalized and
 * classed as fire or green, the first two entries of a list are ordered by class, and the flag
 * that picks the order is read from the loaded scene. The first three tests call static functions
 * with plain values. The last one builds a fresh World for each case, because its answer depends
 * on which components are loaded and on the remote value.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/testing/World.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"
#include "foundation/switches/GreenBombFeature.h"

using namespace eng;

namespace {

using Id = GreenBombFeature::BombIdentity;

// Gives failures a readable word instead of a raw enum value; whatever is neither Fire nor Green
// reads as "Unknown".
const char* IdText(Id id) { return id == Id::Fire ? "Fire" : id == Id::Green ? "Green" : "Unknown"; }

TEST(GreenBombFeatureTest, NamesAreNormalizedAndRecognisedFireFirst) {
  struct Case {
    std::string name, key;
    Id id;
  };
  // Separators are dropped and letters lowered while digits stay, so "VAR2-mesh" gives "var2mesh".
  // A name made of separators alone ends as the empty key and is Unknown, like the empty name.
  const std::vector<Case> cases = {
      {"Rocket1_Fire", "rocket1fire", Id::Fire},
      {"Rocket2_Gas", "rocket2gas", Id::Green},
      {"M2 Heavy", "m2heavy", Id::Green},
      {"var10", "var10", Id::Fire},
      {"VAR2-mesh", "var2mesh", Id::Green},
      {"m1", "m1", Id::Fire},
      {"BombSelecetd1", "bombselecetd1", Id::Fire},
      {"bomb_selected2", "bombselected2", Id::Green},
      {"1FireRocket", "1firerocket", Id::Fire},
      {"Green Machine", "greenmachine", Id::Green},
      {"Fire and Gas", "fireandgas", Id::Fire},  // both: the fire tests come first
      {"Big M2", "bigm2", Id::Unknown},          // "m2" counts only at the start
      {"Nuke", "nuke", Id::Unknown},
      {"----", "", Id::Unknown},
      {"", "", Id::Unknown},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GreenBombFeature::NormalizeBombKey(c.name), c.key) << c.name;
    // One side is wrapped in std::string so that the texts are compared; two const char* would be
    // compared as pointers.
    EXPECT_EQ(IdText(GreenBombFeature::IdentifyBomb(c.name)), std::string(IdText(c.id))) << c.name;
  }
}

TEST(GreenBombFeatureTest, OnlyAFireAndGreenPairInTheWrongOrderIsSwapped) {
  struct Case {
    std::vector<std::string> names;
    bool greenFirst;
    bool swapped;
    std::vector<std::string> after;
  };
  // In the first row green should lead but fire does, so entries 0 and 1 trade places, the call
  // returns true and "Nuke" stays at index 2. Two fires, an unrecognised partner or fewer than two
  // entries leave the list alone.
  const std::vector<Case> cases = {
      {{"Rocket1_Fire", "Rocket2_Gas", "Nuke"}, true, true, {"Rocket2_Gas", "Rocket1_Fire", "Nuke"}},
      {{"Rocket1_Fire", "Rocket2_Gas"}, false, false, {"Rocket1_Fire", "Rocket2_Gas"}},
      {{"Rocket2_Gas", "Rocket1_Fire"}, false, true, {"Rocket1_Fire", "Rocket2_Gas"}},
      {{"Rocket2_Gas", "Rocket1_Fire"}, true, false, {"Rocket2_Gas", "Rocket1_Fire"}},
      {{"Fire A", "Fire B"}, true, false, {"Fire A", "Fire B"}},
      {{"Rocket1_Fire", "Nuke"}, true, false, {"Rocket1_Fire", "Nuke"}},
      {{"", "Rocket2_Gas"}, false, false, {"", "Rocket2_Gas"}},
      {{"Rocket2_Gas"}, false, false, {"Rocket2_Gas"}},
      {{}, true, false, {}},
  };
  const auto byName = [](const std::string& s) { return s; };
  for (const Case& c : cases) {
    // The call reorders the list in place, so it gets a copy and the case stays intact for the
    // messages.
    std::vector<std::string> list = c.names;
    EXPECT_EQ(GreenBombFeature::EnsureFirstTwoOrderByName(&list, c.greenFirst, byName), c.swapped)
        << ::testing::PrintToString(c.names) << " greenFirst " << c.greenFirst;
    EXPECT_EQ(list, c.after) << ::testing::PrintToString(c.names) << " greenFirst " << c.greenFirst;
    // Once in order, a second call with the same value changes nothing.
    EXPECT_FALSE(GreenBombFeature::EnsureFirstTwoOrderByName(&list, c.greenFirst, byName));
    EXPECT_EQ(list, c.after);
  }
  std::vector<std::string> list = {"Rocket1_Fire", "Rocket2_Gas"};
  // The list type is spelled out because it cannot be deduced from nullptr.
  EXPECT_FALSE(GreenBombFeature::EnsureFirstTwoOrderByName<std::vector<std::string>>(nullptr, true, byName));
  // This list is in the wrong order for green first, so a swap made despite the empty name getter
  // would show in the next check.
  EXPECT_FALSE(GreenBombFeature::EnsureFirstTwoOrderByName(&list, true, {}));
  EXPECT_EQ(list, (std::vector<std::string>{"Rocket1_Fire", "Rocket2_Gas"}));
}

TEST(GreenBombFeatureTest, IndexesOfAGreenFirstListTradePlacesOnlyForTheFireFirstOrder) {
  struct Case {
    int index;
    bool greenFirst;
    int expected;
  };
  // Fire first maps 0 to 1 and 1 to 0; other indexes, -1 included, pass through unchanged.
  const std::vector<Case> cases = {{0, false, 1}, {1, false, 0}, {2, false, 2}, {-1, false, -1},
                                   {0, true, 0},  {1, true, 1},  {5, true, 5}};
  for (const Case& c : cases)
    EXPECT_EQ(GreenBombFeature::ResolveFirstTwoIndexForGreenFirstDefault(c.index, c.greenFirst), c.expected)
        << c.index << " " << c.greenFirst;

  std::vector<int> pair = {1, 2, 3};
  GreenBombFeature::SwapFirstTwo(&pair);
  EXPECT_EQ(pair, (std::vector<int>{2, 1, 3}));
  std::vector<int> single = {1};
  GreenBombFeature::SwapFirstTwo(&single);
  EXPECT_EQ(single, std::vector<int>{1});
}

TEST(GreenBombFeatureTest, TheExperimentIsReadFromTheHolderElseFromAHelperElseNotAtAll) {
  struct Case {
    std::string label;
    std::string objects;
    std::optional<std::string> remote;
    bool readable, greenFirst;
  };
  const std::string helper = R"({"id": "rc", "components": [{"type": "OV_RemoteConfigHelper"}]})";
  const std::string holder = R"({"id": "ab", "components": [{"type": "ABmanager"}]})";
  // A component without a remote value still counts as readable and yields false, while a remote
  // "true" without any component is not readable.
  const std::vector<Case> cases = {
      {"holder and helper, remote on", helper + ", " + holder, "true", true, true},
      {"holder and helper, remote off", helper + ", " + holder, "false", true, false},
      {"holder and helper, no remote", helper + ", " + holder, std::nullopt, true, false},
      {"helper only", helper, "1", true, true},
      {"nothing", "", "true", false, false},
  };
  for (const Case& c : cases) {
    eng::testing::World world;
    if (c.remote) world.sdk().remoteValues["ex_green_bomb"] = *c.remote;
    world.Load(R"({"objects": [)" + c.objects + "]}");
    // Starts as the opposite of the expected value, so the call has to write it. In the "nothing"
    // case it goes in as true and must come back false even though the read fails.
    bool enabled = !c.greenFirst;
    EXPECT_EQ(GreenBombFeature::TryGetEnabled(enabled), c.readable) << c.label;
    EXPECT_EQ(enabled, c.greenFirst) << c.label;
  }
}

}  // namespace
