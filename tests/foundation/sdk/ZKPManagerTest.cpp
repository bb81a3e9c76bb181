/*
 * Boots a menu scene with the manager, the config helper and the level loader, then steers the
 * fake SDK to see how the manager reacts. A completed remote fetch is what moves the game from the
 * menu to the level, whose scene brings a second manager that has to give way to the first. The
 * other tests run some frames first so that the manager has started, then check breadcrumbs, ads,
 * privacy links and the mission event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/device/OpenedUrls.h"
#include "engine/loop/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/DeviceTesting.h"
#include "engine/testing/World.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"
#include "foundation/sdk/ZKPCore.h"
#include "foundation/sdk/ZKPManager.h"
#include "foundation/sdk/ZKPSdkHost.h"
#include "foundation/sdk/pluginScript.h"
#include "run/levelloader.h"
#include "tests/support/BootScenes.h"

using namespace eng;

namespace {

// The first scene with the long-lived services, and two level scenes that
// each carry a second manager.
void AddScenes(eng::testing::World& world) {
  // Has to be in place before the boot, since the SDK host component is added from this list by
  // its name.
  world.AddFile("resources/zkpIncludedServices.asset.json",
                R"({"type": "ZKPIncludedServices", "fields": {"services": ["ZKPSdkHost"]}})");
  test_support::BootScenes scenes;
  scenes.menuObjects = R"(
    {"id": "zkp", "name": "ZKPManager", "components": [{"type": "ZKPManager"}]},
    {"id": "rc", "name": "RemoteConfig", "components": [{"type": "OV_RemoteConfigHelper"}]},
    {"id": "loader", "name": "LevelLoader", "components": [{"type": "levelloader"}]})";
  scenes.levelObjects = R"({"id": "l", "name": "LevelRoot"},
    {"id": "zkp2", "name": "ZKPManager2", "components": [{"type": "ZKPManager"}]})";
  scenes.AddTo(world);
}

class ZKPManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddScenes(world);
    ASSERT_TRUE(world.BootFromData());
  }
  native::FakeSdk& sdk() { return eng::testing::device::Sdk(); }
  int LevelLoads() const {
    int n = 0;
    for (const auto& s : loads)
      if (s == "Level") ++n;
    return n;
  }
  eng::testing::World world;
  std::vector<std::string> loads;
};

TEST_F(ZKPManagerTest, TheFetchReportLoadsTheFirstLevelOnceAndTheManagerAndHostSurvive) {
  // A negative delay holds the fetch back until CompleteFetchNow, so the menu is still the active
  // scene after two frames.
  sdk().fetchCompletesAfterFrames = -1;
  world.Frames(2);
  ASSERT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
  ZKPManager* manager = ZKPManager::Instance.get();
  ASSERT_NE(manager, nullptr);
  // The scene data gives the manager no loader reference, yet after the start it holds the loader
  // of the same scene.
  EXPECT_EQ(manager->lvlLoader.get(), world.Find<levelloader>("LevelLoader"));
  GameObject* host = world.FindObject("NativeSdk");
  ASSERT_NE(host, nullptr);
  EXPECT_NE(host->GetComponent<ZKPSdkHost>(), nullptr);

  sdk().CompleteFetchNow();
  world.Frames(2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
  // A second ready notification asks the loader again; it loads nothing more.
  OV_RemoteConfigHelper::Instance->TriggerOnRemoteReadyEvent(true);
  sdk().CompleteFetchNow();
  world.Frames(3);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
  EXPECT_NE(world.FindObject("LevelRoot"), nullptr);

  // The level scene's own manager removed itself; the first keeps serving.
  EXPECT_EQ(ZKPManager::Instance.get(), manager);
  GameObject* second = world.FindObject("ZKPManager2");
  // Only the component goes and its object stays, unlike a second config helper, which takes its
  // whole object with it.
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetComponent<ZKPManager>(), nullptr);
  EXPECT_NE(world.FindObject("NativeSdk"), nullptr);
  EXPECT_EQ(world.LogTexts(LogType::Warning), std::vector<std::string>{}) << "Setup ran once";
}

TEST_F(ZKPManagerTest, WithTheFetchOfTheFirstFramesTheLevelLoadsWithoutHelp) {
  world.Frames(6);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
  // Exactly one message was sent to the host object, and it was received there: the fetch report
  // that led to the level.
  EXPECT_EQ(sdk().messages.size(), 1u);
  EXPECT_TRUE(sdk().messages[0].received);
}

TEST_F(ZKPManagerTest, LogLinesAndLowMemoryBecomeBreadcrumbs) {
  world.Frames(2);  // the manager has started
  Debug::LogWarning("careful");
  Application::lowMemory.Invoke();
  const auto& crumbs = ZKPCore::Breadcrumbs();
  ASSERT_GE(crumbs.size(), 2u);
  // The start may leave breadcrumbs of its own, so only the last two are compared: the warning,
  // then the low-memory note.
  EXPECT_EQ(crumbs[crumbs.size() - 2],
            "ZKP_Breadcrumb:: HandleException:: Exception = careful, stackTrace = , type = Warning");
  EXPECT_EQ(crumbs.back(), "ZKP_Breadcrumb:: OnApplicationLowMemory...");
}

TEST_F(ZKPManagerTest, RewardedAdsPrivacyAndLinksGoThroughTheManager) {
  world.Frames(2);
  std::vector<bool> results;
  EXPECT_TRUE(ZKPManager::IsRewardAdReady());
  EXPECT_TRUE(ZKPManager::ShowRewardingAd("GATE", [&results](bool r) { results.push_back(r); }));
  // The reward result is checked after these frames because it arrives with the ad's close, not
  // with the return of the call above.
  world.Frames(3);
  EXPECT_EQ(results, std::vector<bool>{true});

  EXPECT_FALSE(ZKPManager::ShouldShowPrivacySettings());  // UNKNOWN
  // Only these two answers show the privacy settings; UNKNOWN before the loop and UA after it keep
  // them hidden.
  for (const char* consent : {"NPA", "PA"}) {
    sdk().consent = consent;
    EXPECT_TRUE(ZKPManager::ShouldShowPrivacySettings()) << consent;
  }
  sdk().consent = "UA";
  EXPECT_FALSE(ZKPManager::ShouldShowPrivacySettings());

  ZKPManager::ShowPrivacyPolicy();
  ZKPManager::ShowTermsOfUse();
  EXPECT_EQ(OpenedUrls::List(),
            (std::vector<std::string>{ZKPManager::Instance->PrivacyPolicyLink, ZKPManager::Instance->TermsOfUseLink}));
}

// The building is reported only with persistence on and levelNoPref at 5 against a LastLevelIndex
// of 6, and is then 6. With levelNoPref at 4, or with persistence off, it is 0. The level set 3 is
// read from the remote value and is the same in each row.
TEST_F(ZKPManagerTest, MissionFailedReadsTheLevelSetAndBuildingReachedFromTheValueHolder) {
  struct Case {
    const char* persistent;
    int levelPref;
    int expectedBuilding;
  };
  world.Frames(2);
  ASSERT_NE(OV_RemoteConfigHelper::Instance.get(), nullptr);
  GameObject* holders = new GameObject("Holders");
  holders->AddComponent<ABmanager>();
  holders->AddComponent<pluginScript>();
  sdk().remoteValues["level_set_eb"] = "3";
  Prefs::SetInt("LastLevelIndex", 6);
  for (Case c : {Case{"true", 5, 6}, Case{"true", 4, 0}, Case{"false", 5, 0}}) {
    sdk().remoteValues["persistent_level_end_eb"] = c.persistent;
    Prefs::SetInt("levelNoPref", c.levelPref);
    // Cleared for each row so that events[0] below is the event of this row.
    sdk().events.clear();
    pluginScript::Instance->MissionFailed(c.levelPref, "new", 1, "Tank", 80, "PlaneDestroyed", 0);
    ASSERT_EQ(sdk().events.size(), 1u);
    // The remote text is "true" or "false", but the event carries the flag as the number 1 or 0.
    const std::string persistentFlag = std::string(c.persistent) == "true" ? "1" : "0";
    EXPECT_EQ(
        sdk().events[0].parameters,
        R"({"missionID":0,"missionType":"levels","missionStartedType":"new","bossID":1,"bossName":"Tank","failLocation":"PlaneDestroyed","HP":80,"videoTickets":0,"levelSet":3,"persistantLevelProgress":)" +
            persistentFlag + R"(,"buildingReached":)" + std::to_string(c.expectedBuilding) +
            R"(,"buildingsDestroyed":0})")
        << c.persistent << " " << c.levelPref;
  }
}

}  // namespace
