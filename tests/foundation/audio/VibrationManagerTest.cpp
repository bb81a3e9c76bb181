/*
 * Checks the haptics manager and the settings popup that drives it, again in a simulated world.
 * Stored integers for sound and haptics are read at scene start, turned into flags and listener
 * volume, and written back when a toggle is clicked. In both settings 0 means on, so the tests
 * often read with a default of -1 to tell a stored 0 from a missing key. Haptic calls end up in a
 * log with kind and unscaled time, which the tests compare with the expected pattern. The settings
 * tests load a larger scene whose references link the popup, the HUD and two menus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/device/Haptics.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/VibrateScript.h"
#include "foundation/audio/VibrationManager.h"
#include "foundation/switches/EnhancedFeedbacks.h"
#include "gameui/Settingspanel.h"
#include "progression/armory/ArmoryUI.h"
#include "run/hud/IngameUI.h"
#include "shop/store/IapCanvas.h"

using namespace eng;

namespace {

// Drops the times and keeps the order, so a whole sequence of haptics can be compared in one
// expectation.
std::vector<HapticKind> Kinds(const std::vector<HapticRecord>& log) {
  std::vector<HapticKind> kinds;
  for (const auto& r : log) kinds.push_back(r.kind);
  return kinds;
}

// Loads a manager and a separate button object, so both the direct calls and the path through
// VibrateScript can be tried against the same setting.
class VibrationManagerTest : public ::testing::Test {
 protected:
  VibrationManager* LoadHaptics() {
    world.Load(R"({"objects": [{"id": "Haptics", "components": [{"type": "VibrationManager"}]},
                               {"id": "Button", "components": [{"type": "VibrateScript"}]}]})");
    EXPECT_TRUE(world.lastLoadErrors().empty());
    return world.Find<VibrationManager>("Haptics");
  }
  eng::testing::World world;
};

// Only a stored 1 turns haptics off. A missing key counts as on and is written as 0, and an
// unexpected 5 is also treated as on and rewritten as 0, so after scene start the key exists and
// holds 0 or 1.
TEST_F(VibrationManagerTest, TheHapticSettingIsReadAndWrittenBackAtSceneStart) {
  struct Case {
    bool stored;
    int haptic;
    bool canVibrate;
    int written;
  };
  // The setting is stored before the scene loads because the manager reads it at start. Each case
  // builds its own world so that the start runs again.
  for (Case c : {Case{false, 0, true, 0}, Case{true, 0, true, 0}, Case{true, 1, false, 1}, Case{true, 5, true, 0}}) {
    SCOPED_TRACE(c.haptic);
    eng::testing::World local;
    if (c.stored) Prefs::SetInt("haptic", c.haptic);
    local.Load(R"({"objects": [{"id": "Haptics", "components": [{"type": "VibrationManager"}]}]})");
    auto* vm = local.Find<VibrationManager>("Haptics");
    EXPECT_EQ(vm->canVibrate, c.canVibrate);
    EXPECT_TRUE(Prefs::HasKey("haptic"));
    EXPECT_EQ(Prefs::GetInt("haptic", -1), c.written);
    EXPECT_EQ(VibrationManager::instance.get(), vm);
  }
}

// Seven calls give six haptics, and the remaining one goes to the separate vibration log. The gate
// has to cover both logs, so their sizes must stay at 6 and 1 after StopVibration. The button
// obeys the same gate and plays Medium once haptics are back on.
TEST_F(VibrationManagerTest, EachKindPlaysItsPatternAndNoneWhileHapticsAreOff) {
  VibrationManager* vm = LoadHaptics();
  auto playAll = [&] {
    vm->LootVibrate();
    vm->PlaySmallHaptic();
    vm->ShopVibrate();
    vm->VibrateCollect();
    vm->VibrateSuccess();
    vm->VibratePeek();
    vm->VibrateFail();
  };
  playAll();
  EXPECT_EQ(Kinds(world.haptics()),
            (std::vector<HapticKind>{HapticKind::Light, HapticKind::Light, HapticKind::Medium, HapticKind::Heavy,
                                     HapticKind::Success, HapticKind::Failure}));
  EXPECT_EQ(Haptics::VibrationLog().size(), 1u);

  // StopVibration and OnVibration change the live state and the stored value together, as 1 for
  // off and 0 for on.
  vm->StopVibration();
  EXPECT_EQ(Prefs::GetInt("haptic"), 1);
  playAll();
  world.Click("/Button");  // no rectangle; call the button's method directly below
  world.Find<VibrateScript>("Button")->Vibrate();
  EXPECT_EQ(world.haptics().size(), 6u);
  EXPECT_EQ(Haptics::VibrationLog().size(), 1u);

  vm->OnVibration();
  EXPECT_EQ(Prefs::GetInt("haptic", -1), 0);
  world.Find<VibrateScript>("Button")->Vibrate();
  EXPECT_EQ(world.haptics().back().kind, HapticKind::Medium);
}

// The first haptic comes at once and the others follow one interval apart, so three at 0.1 land at
// 0, 0.1 and 0.2 seconds. A negative interval plays them together, and a count of 0 plays none.
TEST_F(VibrationManagerTest, ConsecutiveLightHapticsComeAtTheirIntervalsInRealTime) {
  VibrationManager* vm = LoadHaptics();
  struct Case {
    int count;
    float interval;
    std::vector<float> times;  // seconds after the call
  };
  for (const Case& c : {Case{3, 0.1f, {0, 0.1f, 0.2f}}, Case{3, -1, {0, 0, 0}}, Case{0, 0.1f, {}}}) {
    SCOPED_TRACE(c.count * 10 + c.interval);
    // At half speed, waiting in game time would put the second haptic at 0.2 real seconds instead
    // of 0.1, well outside the tolerance.
    Time::set_timeScale(0.5f);  // real time, not game time
    // The log keeps growing across the cases, so only records past this size belong to the current
    // one.
    const std::size_t before = world.haptics().size();
    const float start = Time::unscaledTime();
    vm->PlaySmallConsecutiveHaptics(c.count, c.interval);
    world.Seconds(0.5f);
    std::vector<HapticRecord> got(world.haptics().begin() + static_cast<std::ptrdiff_t>(before), world.haptics().end());
    ASSERT_EQ(got.size(), c.times.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].kind, HapticKind::Light);
      // The tolerance is one and a half frames at 60 frames per second, because a haptic can only
      // fire on a frame and may come slightly after its exact time.
      EXPECT_NEAR(got[i].unscaledTime - start, c.times[i], 1.5f / 60);
    }
  }
}

// The setting is checked during the burst and not just when it starts. Of four haptics 0.2 seconds
// apart, those at 0 and 0.2 have played by 0.25 seconds, and the ones due at 0.4 and 0.6 must not
// follow.
TEST_F(VibrationManagerTest, ABurstStartedBeforeHapticsWereTurnedOffStopsAtOnce) {
  VibrationManager* vm = LoadHaptics();
  vm->PlaySmallConsecutiveHaptics(4, 0.2f);
  world.Seconds(0.25f);
  EXPECT_EQ(world.haptics().size(), 2u);
  vm->StopVibration();
  world.Seconds(1);
  EXPECT_EQ(world.haptics().size(), 2u);
}

TEST_F(VibrationManagerTest, TheSkipTicketSpendMarkerRisesAndHidesItself) {
  world.Load(R"({"objects": [
    {"id": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"id": "Spent", "active": false, "components": [{"type": "RectTransform"}], "children": [
        {"id": "Badge", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [40, 40]}}]}]},
      {"id": "Count", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
    {"id": "Source", "transform": {"p": [3, 4, 0]}},
    {"id": "Haptics", "components": [{"type": "VibrationManager", "fields": {
        "IAPSpentObj": {"ref": "Spent"}, "skipItsUItext": {"ref": "Count"}}}]}]})");
  // The message reads element 0 of the error list, which is fine for an empty list because
  // googletest evaluates the streamed part only when the assertion fails.
  ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors()[0];
  auto* vm = world.Find<VibrationManager>("Haptics");
  vm->SetSkipItsText(12);
  EXPECT_EQ(world.Find<Text>("Count")->text, "12");

  GameObject* spent = world.FindObject("Spent");
  // Starting from scale zero makes the later full size a result of the animation and not of the
  // default scale.
  spent->transform()->set_localScale(Vec3::zero);
  vm->PlaySkipItsAnim(world.FindObject("Source"));
  EXPECT_TRUE(spent->activeSelf());
  EXPECT_EQ(spent->transform()->position(), Vec3(3, 4, 0));
  EXPECT_EQ(world.Find<RectTransform>("Badge")->anchoredPosition(), Vec2(0, 0));
  world.Seconds(0.35f);
  EXPECT_EQ(spent->transform()->localScale(), Vec3::one);
  EXPECT_FLOAT_EQ(world.Find<RectTransform>("Badge")->anchoredPosition().y, 223);
  EXPECT_TRUE(spent->activeSelf());
  world.Seconds(0.35f);
  EXPECT_FALSE(spent->activeSelf());
  EXPECT_EQ(spent->transform()->localScale(), Vec3::zero);
}

// The settings popup over a level HUD, its armory and store menus.
constexpr const char* kSettingsScene = R"({"objects": [
  {"id": "Audio", "components": [{"type": "AudioManager"}]},
  {"id": "Haptics", "components": [{"type": "VibrationManager"}]},
  {"id": "ArmoryMenu"}, {"id": "StoreMenu"},
  {"id": "Store", "components": [{"type": "IapCanvas", "fields": {"menuPanel": {"ref": "StoreMenu"}}}]},
  {"id": "Armory", "components": [{"type": "ArmoryUI", "fields": {
      "menuPanel": {"ref": "ArmoryMenu"}, "iapCanvas": {"ref": "Store"}}}]},
  {"id": "Hud", "components": [{"type": "IngameUI", "fields": {"armorUI": {"ref": "Armory"}}}]},
  {"id": "GroupA", "active": false}, {"id": "GroupB", "active": false},
  {"id": "SoundOff", "active": false}, {"id": "HapticOff", "active": true},
  {"id": "Settings", "components": [{"type": "Settingspanel", "fields": {
      "UI": {"ref": "Hud"}, "groupA": {"ref": "GroupA"}, "groupB": {"ref": "GroupB"},
      "soundOffButton": {"ref": "SoundOff"}, "hapticOffButton": {"ref": "HapticOff"}}}]}]})";

// Shares one loaded scene per test between the popup, the audio manager and the haptics manager,
// since a click on the popup is expected to reach both.
class SettingspanelTest : public ::testing::Test {
 protected:
  // Forces the switch before loading because the audio manager picks its library at that point.
  // The single frame lets the start code run, so the stored settings are applied before a test
  // clicks anything.
  Settingspanel* LoadPanel() {
    EnhancedFeedbacks::SetForceEnabled(true);
    world.Load(kSettingsScene);
    EXPECT_TRUE(world.lastLoadErrors().empty());
    world.Frames(1);
    return world.Find<Settingspanel>("Settings");
  }
  // Reads the object's own flag, regardless of its parents. The name must exist in the scene,
  // because the result is dereferenced without a check.
  bool Active(const char* name) { return world.FindObject(name)->activeSelf(); }
  eng::testing::World world;
};

// Sound values 1 and 2 both count as off, muting the listener and showing the marker. In the scene
// the haptic marker begins active and the sound marker inactive, so the first case shows the
// haptic one being hidden and the others show the sound one appearing.
TEST_F(SettingspanelTest, SceneStartAppliesTheStoredSoundAndHapticSettings) {
  struct Case {
    int sound, haptic;
    bool soundOff, muted, soundMarker, hapticOff;
  };
  for (Case c : {Case{0, 0, false, false, false, false}, Case{2, 0, true, true, true, false},
                 Case{1, 1, true, true, true, true}}) {
    SCOPED_TRACE(c.sound * 10 + c.haptic);
    eng::testing::World local;
    // Settings are stored before loading, since the managers and the popup take them over at scene
    // start.
    Prefs::SetInt("sound", c.sound);
    Prefs::SetInt("haptic", c.haptic);
    EnhancedFeedbacks::SetForceEnabled(true);
    local.Load(kSettingsScene);
    local.Frames(1);
    auto* panel = local.Find<Settingspanel>("Settings");
    panel->CheckSound();
    panel->CheckHaptic();
    EXPECT_EQ(Settingspanel::soundOff(), c.soundOff);
    EXPECT_EQ(static_cast<float>(AudioListener::volume), c.muted ? 0.f : 1.f);
    EXPECT_EQ(local.FindObject("SoundOff")->activeSelf(), c.soundMarker);
    EXPECT_EQ(panel->hapticOff, c.hapticOff);
    EXPECT_EQ(local.FindObject("HapticOff")->activeSelf(), c.hapticOff);
  }
}

// Each click flips the flag, stores it and acts on it at once: sound through the listener volume,
// haptics through the manager's canVibrate. The empty haptic log also shows that the clicks up to
// that point played no haptic themselves.
TEST_F(SettingspanelTest, TogglesFlipTheSettingsMuteAndStopHaptics) {
  Settingspanel* panel = LoadPanel();
  panel->SoundClick();
  EXPECT_TRUE(Settingspanel::soundOff());
  EXPECT_EQ(Prefs::GetInt("sound"), 1);
  EXPECT_EQ(static_cast<float>(AudioListener::volume), 0);
  panel->SoundClick();
  EXPECT_EQ(Prefs::GetInt("sound", -1), 0);
  EXPECT_EQ(static_cast<float>(AudioListener::volume), 1);

  auto* vm = world.Find<VibrationManager>("Haptics");
  panel->HapticClick();
  EXPECT_FALSE(vm->canVibrate);
  EXPECT_EQ(Prefs::GetInt("haptic"), 1);
  vm->VibrateCollect();
  EXPECT_TRUE(world.haptics().empty());
  panel->HapticClick();
  EXPECT_TRUE(vm->canVibrate);
  EXPECT_EQ(Prefs::GetInt("haptic", -1), 0);
}

TEST_F(SettingspanelTest, WithoutAHapticsManagerTheHapticToggleOnlyFlipsItsFlag) {
  Settingspanel* panel = LoadPanel();
  // Immediate destruction is needed so that the manager is already gone when the click comes.
  Object::DestroyImmediate(world.FindObject("Haptics"));
  panel->HapticClick();
  EXPECT_TRUE(panel->hapticOff);
  // Storing the haptic setting is the manager's work, so without it the popup's flag and the
  // stored value differ: the flag says off while the key still holds 0.
  EXPECT_EQ(Prefs::GetInt("haptic", -1), 0);  // as written at scene start
}

// The popup is given only the HUD in the scene, and the menus hang off it: the HUD refers to the
// armory and the armory to the store. Both must be hidden on opening and shown again on closing.
// Of the two layouts exactly one is shown, here GroupA.
TEST_F(SettingspanelTest, OpeningHidesTheMenusAndShowsTheLayoutWithoutPrivacyEntryClosingShowsThemAgain) {
  Settingspanel* panel = LoadPanel();
  panel->OpenSettingsPopUp();
  EXPECT_TRUE(panel->isOpen);
  EXPECT_TRUE(Active("GroupA"));  // no consent from the SDK: no privacy-settings entry
  EXPECT_FALSE(Active("GroupB"));
  EXPECT_FALSE(Active("ArmoryMenu"));
  EXPECT_FALSE(Active("StoreMenu"));
  panel->CloseSettingsPopUp();
  EXPECT_FALSE(panel->isOpen);
  EXPECT_TRUE(Active("ArmoryMenu"));
  EXPECT_TRUE(Active("StoreMenu"));
}

}  // namespace
