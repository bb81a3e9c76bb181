// The level menu's settings popup, as shipped: it opens over the menu, its
// toggles switch sound and haptics and show their "off" markers, and the
// run's start hides the whole panel.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "foundation/audio/VibrationManager.h"
#include "gameui/Settingspanel.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

// Boots the project's level scene for each test and drives the settings popup by clicks on paths
// below one panel root. Each click is followed by checks on several places that must agree: the
// panel's own flags, the stored preference or the audio and vibration state, and which child
// objects are visible. The steps build on one another, so sound stays off from the first toggle
// until the popup is opened a second time.
constexpr const char* kPanel = "/HUD/Canvas/Menu/SettingsPanel";

class LevelSettingsTest : public ::testing::Test {
 protected:
  // A fatal failure here makes the framework skip the test body, so the tests can use panel
  // without checking it again.
  void SetUp() override {
    world = std::make_unique<eng::testing::World>(test_support::ProjectDataConfig());
    ASSERT_TRUE(world->BootFromData());
    world->Seconds(1);
    panel = world->Find<Settingspanel>("SettingsPanel");
    ASSERT_NE(panel, nullptr);
  }
  // Tests visibility through the whole parent chain, so a child that is itself active under a
  // hidden parent counts as not shown. A path that finds nothing also gives false.
  bool Shown(const std::string& child) {
    GameObject* go = world->FindObject(std::string(kPanel) + "/" + child);
    return go && go->activeInHierarchy();
  }
  bool Click(const std::string& child) { return world->Click(std::string(kPanel) + "/" + child); }

  std::unique_ptr<eng::testing::World> world;
  Settingspanel* panel = nullptr;
};

TEST_F(LevelSettingsTest, TheTogglesSwitchSoundAndHapticsAndTheCloseButtonHidesThePopup) {
  EXPECT_FALSE(Shown("Toggles"));
  ASSERT_TRUE(Click("Open"));
  EXPECT_TRUE(panel->isOpen);
  EXPECT_TRUE(Shown("Toggles"));
  // Comparing the two flags passes with either layout, but fails if both or neither are visible.
  EXPECT_NE(Shown("GroupA"), Shown("GroupB")) << "one of the two layouts";

  ASSERT_TRUE(Click("Toggles/Sound"));
  EXPECT_TRUE(Settingspanel::soundOff());
  // The stored flag is inverted: 1 means muted. The default of 0 makes the check fail if the key
  // was not written; the later check for 0 reads with default 1 for the same reason.
  EXPECT_EQ(Prefs::GetInt("sound", 0), 1);
  EXPECT_EQ(AudioListener::volume, 0.f);
  EXPECT_TRUE(Shown("Toggles/SoundOff"));
  ASSERT_TRUE(Click("Toggles/Haptic"));
  ASSERT_NE(VibrationManager::instance.get(), nullptr);
  EXPECT_FALSE(VibrationManager::instance->canVibrate);
  EXPECT_TRUE(Shown("Toggles/HapticOff"));

  ASSERT_TRUE(Click("Toggles/Close"));
  EXPECT_FALSE(panel->isOpen);
  EXPECT_FALSE(Shown("Toggles"));
  EXPECT_FALSE(Shown("GroupA"));
  EXPECT_FALSE(Shown("GroupB"));

  // Opened again, the off marker turns sound back on.
  ASSERT_TRUE(Click("Open"));
  ASSERT_TRUE(Click("Toggles/SoundOff"));
  EXPECT_FALSE(Settingspanel::soundOff());
  EXPECT_EQ(Prefs::GetInt("sound", 1), 0);
  EXPECT_EQ(AudioListener::volume, 1.f);
  EXPECT_TRUE(Shown("Toggles/Sound"));
  EXPECT_FALSE(Shown("Toggles/SoundOff"));
  ASSERT_TRUE(Click("Toggles/Close"));

  ASSERT_TRUE(world->Click("/HUD/Canvas/Menu/StartButton"));
  world->Seconds(0.5f);
  // The popup is already closed by now, so this looks at the panel's own object, which stays
  // active behind a closed popup.
  EXPECT_FALSE(panel->gameObject()->activeSelf()) << "the run's start hides the settings";
}

}  // namespace
