// The debug lock: the corner-tap sequence with its delay, wrong-corner and
// edge rules, the password setting and its comparison, and the panel and
// lock together in a scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "devtools/DebugModeProtection.h"
#include "devtools/DebugPasswordSetting.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/testing/World.h"
#include "engine/ui/widgets/InputField.h"
#include "tests/support/TempFolder.h"

using DebugModeSecurity::DebugModeSecurityInformationSo;
using DebugModeSecurity::ProtectionTapType;
using Result = DebugModeProtection::TapResult;

namespace {

// Tests the debug lock in layers: zones and tap checks on hand-made data with explicit times, the
// password rules on plain strings and small files, and then the whole lock in a loaded scene
// driven by touches and clicks. MakeSequence fills a bare information object for the tap checks,
// and the scene's asset describes the same three-then-two sequence. In the scene, completed taps
// open the panel, the panel's buttons end the attempt, and the result reaches the callback that
// SetUp registers. Session state, the environment variable and the mouse simulation flag live
// outside the world, so they have to be put back around the tests.
void MakeSequence(DebugModeSecurityInformationSo& info) {
  info._maxTapDelay = 1;
  info._protectionTapInformation = {{ProtectionTapType::TopLeftCorner, 3}, {ProtectionTapType::BottomRightCorner, 2}};
}

// One scripted tap: a position in screen pixels with y growing upwards, a time in seconds and the
// result CheckTap must return for it.
struct Tap {
  float x, y, t;
  Result expected;
};

}  // namespace

TEST(DebugLockTest, TheZonesAreTheFourCornersAndTheirFarEdgesAreOutside) {
  // With zones 300 wide and 200 high, the upper ones start at y = 1920 - 200 = 1720 and the
  // right-hand ones at x = 1080 - 300 = 780. Unequal sizes make a mix-up of width and height
  // visible.
  const auto zones = DebugModeProtection::ComputeZones(1080, 1920, 300, 200);
  const eng::Rect tl = zones.at(ProtectionTapType::TopLeftCorner), br = zones.at(ProtectionTapType::BottomRightCorner);
  EXPECT_EQ(tl.x, 0);
  EXPECT_EQ(tl.y, 1720);
  EXPECT_EQ(zones.at(ProtectionTapType::TopRightCorner).x, 780);
  EXPECT_EQ(zones.at(ProtectionTapType::BottomLeftCorner).y, 0);
  struct Case {
    eng::Vec2 p;
    bool inside;
  };
  // A zone includes its left and bottom edges but not its right and top ones: x runs over [0, 300)
  // and y over [1720, 1920). The first point sits exactly on the included corner, the second just
  // short of both excluded edges.
  for (const Case& c : std::vector<Case>{{{0, 1720}, true},
                                         {{299.9f, 1919.9f}, true},
                                         {{300, 1800}, false},  // x = left + width
                                         {{100, 1920}, false},  // y = bottom + height
                                         {{100, 1719.9f}, false},
                                         {{-0.1f, 1800}, false}}) {
    SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
    EXPECT_EQ(DebugModeProtection::Inside(tl, c.p), c.inside);
  }
  // This zone covers x from 780 up to but not including 1080, so 1079 is the last whole pixel
  // inside it.
  EXPECT_TRUE(DebugModeProtection::Inside(br, {1079, 0}));
  EXPECT_FALSE(DebugModeProtection::Inside(br, {1080, 0}));
}

TEST(DebugLockTest, TheTapCheckFollowsOrderDelayCornerAndEdges) {
  DebugModeSecurityInformationSo info;
  MakeSequence(info);
  const auto zones = DebugModeProtection::ComputeZones(1080, 1920, 300, 300);
  struct Case {
    const char* what;
    std::vector<Tap> taps;
  };
  // The delay runs from the previous tap, not from the start of the step: taps at 0, 1.0 and 2.0
  // complete a step with a delay of 1. It does not apply between steps, as the pause from 1.0 to
  // 9.0 shows. A tap that causes a reset is itself not counted, even in the first step's corner:
  // after the reset at 1.2, three more taps are needed to reach StepDone.
  const std::vector<Case> cases = {
      {"three quick taps top left, a long pause, two bottom right",
       {{10, 1900, 0, Result::Counted},
        {10, 1900, 0.5f, Result::Counted},
        {10, 1900, 1.0f, Result::StepDone},
        {1000, 10, 9.0f, Result::Counted},
        {1000, 10, 9.9f, Result::SequenceDone},
        {1000, 10, 10, Result::Ignored}}},
      {"a wrong corner in the middle of a step restarts from the first step",
       {{10, 1900, 0, Result::Counted},
        {10, 1900, 0.2f, Result::Counted},
        {10, 1900, 0.4f, Result::StepDone},
        {1000, 10, 0.6f, Result::Counted},
        {10, 1900, 0.8f, Result::Reset},
        {10, 1900, 1.0f, Result::Counted}}},
      {"a second tap 1.2 s later restarts and is not a first tap",
       {{10, 1900, 0, Result::Counted},
        {10, 1900, 1.2f, Result::Reset},
        {10, 1900, 1.3f, Result::Counted},
        {10, 1900, 1.4f, Result::Counted},
        {10, 1900, 1.5f, Result::StepDone}}},
      {"exactly the delay still counts",
       {{10, 1900, 0, Result::Counted}, {10, 1900, 1.0f, Result::Counted}, {10, 1900, 2.0f, Result::StepDone}}},
      {"a tap on the zone's right edge is outside",
       {{300, 1900, 0, Result::Reset}, {299, 1900, 0.1f, Result::Counted}}},
      {"a tap on the zone's top edge is outside", {{10, 1920, 0, Result::Reset}}},
      {"the middle of the screen restarts", {{10, 1900, 0, Result::Counted}, {540, 960, 0.1f, Result::Reset}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // CheckTap carries its state from tap to tap in this object, so a new one per case keeps the
    // scripts independent.
    DebugModeProtection::Progress progress;
    for (std::size_t i = 0; i < c.taps.size(); ++i) {
      SCOPED_TRACE("tap " + std::to_string(i));
      const Tap& t = c.taps[i];
      EXPECT_EQ(DebugModeProtection::CheckTap(info, zones, progress, {t.x, t.y}, t.t), t.expected);
      // A reset must lead back to the first step and not just clear the current one; the
      // wrong-corner case shows the difference, because its reset falls in the second step.
      if (t.expected == Result::Reset) {
        EXPECT_EQ(progress.stepIndex, 0);
      }
    }
  }
  // With nothing filled in, even a tap in the top left zone is Ignored, where the sequence from
  // MakeSequence would give Counted.
  DebugModeSecurityInformationSo none;
  DebugModeProtection::Progress progress;
  EXPECT_EQ(DebugModeProtection::CheckTap(none, zones, progress, {10, 1900}, 0), Result::Ignored);
}

// Case, length and a trailing space all matter. The row with two empty strings is the one that
// plain equality would get wrong: a lock without a password would open for an empty field.
TEST(DebugLockTest, ThePasswordMatchesExactlyAndAnEmptyOneNever) {
  struct Case {
    const char* typed;
    const char* expected;
    bool matches;
  };
  for (const Case& c : std::vector<Case>{{"open-sesame", "open-sesame", true},
                                         {"Open-sesame", "open-sesame", false},
                                         {"open-sesam", "open-sesame", false},
                                         {"open-sesame ", "open-sesame", false},
                                         {"", "open-sesame", false},
                                         {"", "", false},
                                         {"x", "", false},
                                         {"a", "a", true}}) {
    SCOPED_TRACE(std::string(c.typed) + " / " + c.expected);
    EXPECT_EQ(DebugPasswordSetting::Matches(c.typed, c.expected), c.matches);
  }
}

// Choose takes the first source that is set, and an empty value counts as set. A null environment
// pointer or a file without a value falls through to the next source, while "" ends the search
// with an empty password, which Matches refuses. A broken file also yields the empty password
// rather than the asset's default, so a damaged setting keeps the lock closed.
TEST(DebugLockTest, TheSettingComesFromTheEnvironmentThenTheFileThenTheAsset) {
  using File = DebugPasswordSetting::FileSetting;
  struct Case {
    const char* what;
    const char* environment;
    File file;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"nothing set: the asset's default", nullptr, {}, "asset"},
      {"the file's value", nullptr, {false, "from-file"}, "from-file"},
      {"the environment wins", "from-env", {false, "from-file"}, "from-env"},
      {"an empty environment value is an empty password", "", {}, ""},
      {"an empty file value is an empty password", nullptr, {false, ""}, ""},
      {"a broken file gives no password", nullptr, {true, std::nullopt}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DebugPasswordSetting::Choose(c.environment, c.file, "asset"), c.expected);
  }
  test_support::TempFolder dir("bombrun-debug-settings");
  // A missing file has no value and is not broken either, so Choose would go on to the asset. A
  // value of the wrong type or text that is not JSON does count as broken.
  EXPECT_FALSE(DebugPasswordSetting::ReadFile(dir / "settings.json").value);
  EXPECT_FALSE(DebugPasswordSetting::ReadFile(dir / "settings.json").broken);
  EXPECT_EQ(DebugPasswordSetting::ReadFile(dir.Write("a.json", R"({"debugPassword": "Pw1"})")).value, "Pw1");
  EXPECT_TRUE(DebugPasswordSetting::ReadFile(dir.Write("b.json", R"({"debugPassword": 5})")).broken);
  EXPECT_TRUE(DebugPasswordSetting::ReadFile(dir.Write("c.json", "not json")).broken);
  EXPECT_FALSE(DebugPasswordSetting::ReadFile(dir.Write("d.json", R"({"other": 1})")).value);
}

namespace {

// A lock with its password panel, in a 1080 x 1920 screen.
struct DebugLockScene : ::testing::Test {
  eng::testing::World world;
  DebugModeProtection* lock = nullptr;
  // Results passed to the callback, in order: false for a refused or closed attempt, true for an
  // unlock.
  std::vector<bool> heard;

  void SetUp() override {
    // The unlocked state belongs to the session and not to the world, so an unlock from an earlier
    // test would still hold here.
    DebugModeProtection::ResetSessionState();
    // The environment outranks the asset, so a value from the shell that runs the tests would
    // replace Kite42.
    unsetenv(DebugPasswordSetting::kEnvironmentVariable);
    world.AddFile("assets/test/Lock.asset.json", R"({"type": "DebugModeSecurityInformationSo", "fields": {
      "_password": "Kite42", "_maxTapDelay": 1,
      "_protectionTapInformation": [{"_protectionTapType": "TopLeftCorner", "_tapsAmount": 3},
                                    {"_protectionTapType": "BottomRightCorner", "_tapsAmount": 2}]}})");
    // Only the Graphics child starts inactive; the object that carries PasswordCodeSecurity stays
    // active, which is why PanelShown looks at Graphics.
    world.Load(R"({"objects": [
      {"id": "es", "components": [{"type": "EventSystem"}]},
      {"id": "lock", "name": "Lock", "components": [{"type": "DebugModeProtection", "fields": {
        "_passwordCodeSecurity": {"ref": "panel#PasswordCodeSecurity"},
        "_debugModeSecurityInformation": {"asset": "assets/test/Lock"}}}]},
      {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}], "children": [
        {"id": "panel", "name": "Password", "components": [{"type": "PasswordCodeSecurity", "fields": {
          "_pinCodeGraphics": {"ref": "graphics"}, "_checkPasswordButton": {"ref": "check#Button"},
          "_closeButton": {"ref": "close#Button"}, "_passwordInputField": {"ref": "field#InputField"}}}],
         "children": [{"id": "graphics", "name": "Graphics", "active": false, "rect": {"size": [600, 600]}, "children": [
           {"id": "field", "name": "Field", "rect": {"pos": [0, 100], "size": [400, 100]},
            "components": [{"type": "Image"}, {"type": "InputField"}]},
           {"id": "check", "name": "Check", "rect": {"pos": [-120, -100], "size": [200, 100]},
            "components": [{"type": "Image"}, {"type": "Button"}]},
           {"id": "close", "name": "Close", "rect": {"pos": [120, -100], "size": [200, 100]},
            "components": [{"type": "Image"}, {"type": "Button"}]}]}]}]}]})");
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    world.Frames(1);
    lock = world.Find<DebugModeProtection>("Lock");
    lock->InitializeDebugProtection([this](bool passed) { heard.push_back(passed); });
  }
  void TearDown() override { DebugModeProtection::ResetSessionState(); }
  // Press and release each get a frame of their own, so the press is seen before it ends and the
  // next call starts a new touch.
  void TapAt(eng::Vec2 p) {
    world.input().TouchBegin(0, p);
    world.Frames(1);
    world.input().TouchEnd(0);
    world.Frames(1);
  }
  // Performs the full sequence from the lock's asset, with every tap 20 pixels in from two screen
  // edges.
  void TapSequence() {
    for (int i = 0; i < 3; ++i) TapAt({20, 1900});
    for (int i = 0; i < 2; ++i) TapAt({1060, 20});
  }
  bool PanelShown() { return world.FindObject("Graphics")->activeSelf(); }
};

}  // namespace

TEST_F(DebugLockScene, TheTapsOpenThePanelAndTheRightPasswordTheLock) {
  // The tap positions are written for this width: x = 1060 lies in the right-hand corner only on a
  // screen about this wide.
  ASSERT_EQ(eng::Screen::width(), 1080);
  for (int i = 0; i < 3; ++i) TapAt({20, 1900});
  TapAt({1060, 20});
  // Four of the five taps are done here, so the panel must still be hidden.
  EXPECT_FALSE(PanelShown());
  TapAt({1060, 20});
  ASSERT_TRUE(PanelShown());
  ASSERT_TRUE(world.Type("Field", "kite42"));  // wrong case
  ASSERT_TRUE(world.Click("Check"));
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(DebugModeProtection::IsSessionUnlocked());
  // A refused password also hides the panel, empties the field, reports false and returns to the
  // first step, so another try needs the whole tap sequence again.
  EXPECT_EQ(world.Find<eng::InputField>("Field")->text, "");
  EXPECT_EQ(heard, std::vector<bool>{false});
  EXPECT_EQ(lock->progress().stepIndex, 0);

  TapSequence();
  ASSERT_TRUE(PanelShown());
  ASSERT_TRUE(world.Type("Field", "Kite42"));
  ASSERT_TRUE(world.Click("Check"));
  EXPECT_TRUE(DebugModeProtection::IsSessionUnlocked());
  EXPECT_EQ(world.Find<eng::InputField>("Field")->text, "");
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  // The logs are searched after a refused and an accepted attempt, so neither path may print the
  // expected password.
  for (const std::string& line : world.LogTexts()) EXPECT_EQ(line.find("Kite42"), std::string::npos) << line;
}

TEST_F(DebugLockScene, TheCloseButtonAndAnEmptySettingNeverUnlock) {
  TapSequence();
  ASSERT_TRUE(PanelShown());
  ASSERT_TRUE(world.Click("Close"));
  EXPECT_FALSE(PanelShown());
  // Closing the panel counts as a failed attempt and is reported to the callback as false.
  EXPECT_EQ(heard, std::vector<bool>{false});

  // The variable changes after SetUp has initialized the lock, so this works only if the password
  // is read later than that. Being set but empty, it also hides the asset's Kite42.
  setenv(DebugPasswordSetting::kEnvironmentVariable, "", 1);
  TapSequence();
  ASSERT_TRUE(PanelShown());
  ASSERT_TRUE(world.Click("Check"));  // nothing typed against an empty setting
  EXPECT_FALSE(DebugModeProtection::IsSessionUnlocked());
  setenv(DebugPasswordSetting::kEnvironmentVariable, "Other", 1);
  TapSequence();
  ASSERT_TRUE(world.Type("Field", "Kite42"));  // the asset's default no longer opens it
  ASSERT_TRUE(world.Click("Check"));
  EXPECT_FALSE(DebugModeProtection::IsSessionUnlocked());
  TapSequence();
  ASSERT_TRUE(world.Type("Field", "Other"));
  ASSERT_TRUE(world.Click("Check"));
  EXPECT_TRUE(DebugModeProtection::IsSessionUnlocked());
  // A failed ASSERT above returns before this line; SetUp clears the variable as well, so the next
  // scene test does not inherit it.
  unsetenv(DebugPasswordSetting::kEnvironmentVariable);
}

TEST_F(DebugLockScene, AMouseClickWithATouchInOneFrameCountsOnce) {
  // The first touch also drives the mouse: one tap, not two.
  world.input().TouchBegin(0, {20, 1900});
  world.Frames(1);
  world.input().TouchEnd(0);
  world.Frames(1);
  EXPECT_EQ(lock->progress().tapCount, 1);
  // A mouse press and a touch of their own in one frame: the mouse wins.
  eng::Input::simulateMouseWithTouches = false;
  // The mouse presses in the corner the sequence expects, the touch in the wrong one. Counting the
  // touch as well would cause a reset, so a tap count of 2 shows that the mouse alone was used.
  world.input().MouseDown(0, {20, 1900});
  world.input().TouchBegin(0, {1060, 20});  // the wrong corner, were it counted
  world.Frames(1);
  world.input().MouseUp(0);
  world.input().TouchEnd(0);
  world.Frames(1);
  // The flag is static and outlives this world, so later tests would see it switched off.
  eng::Input::simulateMouseWithTouches = true;
  EXPECT_EQ(lock->progress().tapCount, 2);
  EXPECT_EQ(lock->progress().stepIndex, 0);
}

// Closing with true unlocks the session without taps or panel, and the second lock must then call
// back inside InitializeDebugProtection, as no frame runs in between. The repeated call registers
// a listener that inverts its argument: were it called, got would be {true, false}, so the
// expected {true} shows that initializing the same lock again does not report twice.
TEST_F(DebugLockScene, ALaterLockOfAnUnlockedSessionCallsBackAtOnce) {
  lock->PasswordProtectionClosed(true);
  auto* second = world.FindObject("Canvas")->AddComponent<DebugModeProtection>();
  std::vector<bool> got;
  second->InitializeDebugProtection([&](bool passed) { got.push_back(passed); });
  second->InitializeDebugProtection([&](bool passed) { got.push_back(!passed); });
  EXPECT_EQ(got, std::vector<bool>{true});
}
