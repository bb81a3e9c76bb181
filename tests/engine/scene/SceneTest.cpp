/*
 * Checks loading scenes by name, by index and in the background, and what outlives a scene change:
 * persistent objects, loaded assets and preferences. The fixture writes four small scenes and a
 * build list into a test world; a test boots from them, asks for a scene and runs frames until the
 * change has taken place. Two tests outside the fixture cover the errors of a faulty scene and
 * preferences kept from one engine to the next.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/MediaAssets.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"

using namespace eng;

namespace {
// Kept outside the component because the objects that add to it are destroyed with their scenes.
int gAwakes = 0;
class Marker : public Behaviour {
 public:
  std::string next;  // scene to load by name on Start
  Ref<GameObject> target;
  int ticks = 0;
  void Awake() override { ++gAwakes; }
  // Loading a scene from here doesn't cut the method short: the coroutine is still started on this
  // object, which goes away when the change is carried out.
  void Start() override {
    if (!next.empty()) SceneManager::LoadScene(next);
    StartCoroutine(Tick());
  }
  Routine Tick() {
    for (;;) {
      co_await NextFrame{};
      ++ticks;
    }
  }
};
class Persistent : public Behaviour {
 public:
  // Done in Awake, so the object is marked before a later scene change can take it away.
  void Awake() override { Object::DontDestroyOnLoad(gameObject()); }
};
}  // namespace

ENG_COMPONENT(Marker, eng::Behaviour)
ENG_FIELDS(Marker, next, target)
ENG_COMPONENT(Persistent, eng::Behaviour)

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gAwakes = 0;
    // The place in this list is the build index: Boot is 0, Level 1, Boss 2 and MainMenu 3.
    world.AddFile(
        "build.json",
        R"(["scenes/Boot.scene.json", "scenes/Level.scene.json", "scenes/Boss.scene.json", "scenes/MainMenu.scene.json"])");
    world.AddFile(
        "scenes/Boot.scene.json",
        R"({"objects": [{"id": "b", "name": "BootThing", "components": [{"type": "Marker", "fields": {"next": "MainMenu"}}]}]})");
    world.AddFile("scenes/MainMenu.scene.json",
                  R"({"objects": [{"id": "svc", "name": "Services", "components": [{"type": "Persistent"}]},
                                  {"id": "m", "name": "Menu", "components": [{"type": "Marker"}]}]})");
    world.AddFile("scenes/Level.scene.json",
                  R"({"objects": [{"id": "l", "name": "LevelThing", "components": [{"type": "Marker"}]}]})");
    world.AddFile("scenes/Boss.scene.json", R"({"objects": [{"id": "x", "name": "BossThing"}]})");
  }
  eng::testing::World world;
};

TEST_F(SceneTest, BootGoesToTheMenuByNameThenToALevelAndPersistentServicesStay) {
  ASSERT_TRUE(world.BootFromData());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot");
  // Boot's marker asks for MainMenu when it starts, and these frames let it start and the change
  // follow.
  world.Frames(2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
  EXPECT_EQ(world.FindObject("BootThing"), nullptr);
  // Drops the awakes of Boot and the menu, so the 1 expected below is the level's marker alone.
  gAwakes = 0;
  SceneManager::LoadScene(1);
  world.Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
  EXPECT_NE(world.FindObject("LevelThing"), nullptr);
  EXPECT_EQ(world.FindObject("Menu"), nullptr);
  EXPECT_NE(world.FindObject("Services"), nullptr);
  EXPECT_EQ(gAwakes, 1);
}

TEST_F(SceneTest, AnUnknownSceneLogsTheErrorAndLoadsNothing) {
  ASSERT_TRUE(world.BootFromData());
  SceneManager::LoadScene("Nowhere");
  // The list has indices 0 to 3, so 9 is unknown. The message puts the number where a name would
  // stand.
  SceneManager::LoadScene(9);
  world.Frames(1);
  EXPECT_EQ(world.LogTexts(LogType::Error),
            (std::vector<std::string>{
                "Scene 'Nowhere' couldn't be loaded because it has not been added to the build settings",
                "Scene '9' couldn't be loaded because it has not been added to the build settings"}));
}

TEST_F(SceneTest, ABackgroundLoadKeepsTheOldSceneRunningAndASecondRequestReplacesTheFirst) {
  ASSERT_TRUE(world.BootFromData());
  world.Frames(2);  // in the menu now
  // The old scene is kept for three more frames and the change comes in the fourth.
  SceneFlow::Get().asyncLoadFrames = 3;
  auto* menu = world.Find<Marker>("Menu");
  // The Ref turns false once its object is destroyed. The plain pointer doesn't, so menu is read
  // only while menuRef still holds.
  Ref<Marker> menuRef = menu;
  int ticks = menu->ticks;
  AsyncOperation* first = SceneManager::LoadSceneAsync(1);
  AsyncOperation* second = SceneManager::LoadSceneAsync(2);
  world.Frames(3);
  ASSERT_TRUE(menuRef);
  EXPECT_EQ(menu->ticks, ticks + 3);
  EXPECT_FALSE(second->isDone());
  world.Frames(1);
  EXPECT_FALSE(menuRef);
  EXPECT_TRUE(second->isDone());
  // The replaced request is not marked as done, so code that waits on the first operation would go
  // on waiting.
  EXPECT_FALSE(first->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boss");
  EXPECT_EQ(world.FindObject("LevelThing"), nullptr);
}

TEST_F(SceneTest, AssetsAreSharedForTheRunAndAMissingResourceIsSilent) {
  world.AddFile("resources/Audio/Volume.asset.json", R"({"type": "TextAsset", "fields": {"text": "loud"}})");
  ASSERT_TRUE(world.BootFromData());
  EXPECT_EQ(Resources::Load<TextAsset>("Audio/Missing"), nullptr);
  EXPECT_TRUE(world.logs().empty());
  auto* a = Resources::Load<TextAsset>("Audio/Volume");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, Resources::Load<TextAsset>("Audio/Volume"));
  // The change is made in memory only. Reading "quiet" after the scene change shows that the same
  // object is handed out again and the file isn't read anew.
  a->text = "quiet";
  SceneManager::LoadScene(1);
  world.Frames(2);
  EXPECT_EQ(Resources::Load<TextAsset>("Audio/Volume")->text, "quiet");
}

TEST_F(SceneTest, APreferenceWrittenInOneSceneIsReadInTheNext) {
  ASSERT_TRUE(world.BootFromData());
  Prefs::SetInt("levelNoPref", 4);
  SceneManager::LoadScene(1);
  world.Frames(1);
  EXPECT_EQ(Prefs::GetInt("levelNoPref"), 4);
}

TEST(SceneFileTest, AnUnresolvedReferenceIsALoadErrorNamingFileObjectAndField) {
  eng::testing::World world;
  // Three faults in one component: a reference to an id that doesn't exist, a number where text is
  // expected, and a field Marker doesn't have. Each gets its own message, so one fault doesn't
  // hide the others.
  world.Load(R"({"objects": [{"id": "gm", "components": [{"type": "Marker",
      "fields": {"target": {"ref": "ghost"}, "next": 3, "nope": 1}}]}]})");
  EXPECT_EQ(world.lastLoadErrors(),
            (std::vector<std::string>{"inline scene: object 'gm', field 'next': has a value of the wrong type",
                                      "inline scene: object 'gm', field 'nope': unknown field of Marker",
                                      "inline scene: object 'gm', field 'target': unresolved reference 'ghost'"}));
  EXPECT_EQ(world.LogTexts(LogType::Error), world.lastLoadErrors());
}

TEST(PrefsEngineTest, AValueWrittenByOneEngineIsReadByANewOneOnTheSameFolder) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  std::string root = ::testing::TempDir() + "/prefs-engine-" + std::to_string(::getpid());
  {
    // The block ends this engine before the next one boots, so the value can't be passed on in
    // memory and has to come from the data folder. No boot scene is loaded, which is why a data
    // directory that doesn't exist is enough.
    Engine e;
    EngineConfig cfg;
    cfg.dataRoot = root;
    cfg.loadBootScene = false;
    cfg.dataDir = "/nonexistent";
    e.Boot(cfg);
    Prefs::SetString("IapMainIconID", "crate_3");
  }
  {
    Engine e;
    EngineConfig cfg;
    cfg.dataRoot = root;
    cfg.loadBootScene = false;
    cfg.dataDir = "/nonexistent";
    e.Boot(cfg);
    EXPECT_EQ(Prefs::GetString("IapMainIconID"), "crate_3");
  }
}
