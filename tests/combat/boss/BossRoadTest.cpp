// The boss level's road: the game manager's timed start, the background
// reaching the plane and the plane's approach, and the start gate with its
// seamless, free and video starts.
#include <gtest/gtest.h>

#include "combat/boss/ShooterCntrl.h"
#include "combat/boss/basemanager.h"
#include "combat/boss/fight/Boss.h"
#include "combat/boss/scrollBg.h"
#include "engine/physics/Collider.h"
#include "engine/testing/World.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/graphics/Text.h"
#include "run/gamemanager.h"
#include "run/plane/planeCntrlr.h"

using namespace eng;

namespace {

// The shared signal assets join the parts: the boss and the gate name the same appeared asset, the
// plane and the gate the same start and hide assets, and each button shares its own asset with the
// plane. Changing a path in one place alone would cut that link. The boss, the panel, the hand and
// the gun model load inactive, and the animator disabled, so that a test can see them being
// switched on.
constexpr const char* kRoad = R"({"objects": [
  {"id": "rc", "name": "RemoteConfig", "components": [{"type": "OV_RemoteConfigHelper", "fields": {"localConfig": {"asset": "assets/local"}}}]},
  {"id": "ab", "name": "AB", "components": [{"type": "ABmanager"}]},
  {"id": "gm", "name": "GM", "components": [{"type": "gamemanager", "fields": {"isBaseLevel": true,
    "pC": {"ref": "plane#planeCntrlr"}, "bM": {"ref": "bm#basemanager"}, "sC": {"ref": "gun#ShooterCntrl"},
    "gunObj": {"ref": "gunModel"}, "gameplayPanel": {"ref": "gameplay"}, "tutorialObj": {"ref": "hand"}}}]},
  {"id": "gameplay", "name": "Gameplay", "active": false},
  {"id": "hand", "name": "Hand", "active": false},
  {"id": "gun", "name": "Gun", "components": [{"type": "ShooterCntrl"}], "children": [{"id": "gunModel", "name": "Model", "active": false}]},
  {"id": "templates", "name": "Templates", "active": false, "children": [
  {"id": "bgTpl", "name": "BgTemplate", "components": [{"type": "scrollBg", "fields": {"speed": 0}}],
   "children": [{"id": "end", "name": "End", "tag": "End", "transform": {"p": [0, 0, 30]},
                 "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [10, 10, 1]}}]},
                {"id": "startGate", "name": "StartGate"}]}]},
  {"id": "bgParent", "name": "BgParent"},
  {"id": "bm", "name": "BM", "components": [{"type": "basemanager", "fields": {"baseLevels": [{"asset": "assets/b0"}],
    "bg": [{"ref": "bgTpl"}], "bgParent": {"ref": "bgParent"}, "bossList": [{"ref": "boss#Boss"}],
    "bossPrite": [{"asset": "assets/pic"}], "rotAnim": [{"ref": "rot#Animator"}], "rotObj": {"ref": "planeRot"}}}]},
  {"id": "rot", "name": "Rotation", "components": [{"type": "Animator", "enabled": false}]},
  {"id": "boss", "name": "Boss", "active": false, "transform": {"p": [0, 0, 60]},
   "components": [{"type": "Boss", "fields": {"isKong": true, "_bossAppearedSignal": {"asset": "assets/appeared"}}}]},
  {"id": "plane", "name": "Plane", "components": [{"type": "SphereCollider"}, {"type": "Rigidbody", "fields": {"isKinematic": true}},
    {"type": "planeCntrlr", "fields": {"_speed": 0, "bM": {"ref": "bm#basemanager"}, "sC": {"ref": "gun#ShooterCntrl"},
      "bossNameText": {"ref": "name#Text"}, "bossName": ["KONG"], "planeParent": {"ref": "models"},
      "_hideBossFightRvPanel": {"asset": "assets/hide"}, "_startBossFightRV": {"asset": "assets/rv"},
      "_startBossFightNoRV": {"asset": "assets/norv"}, "_startBossFight": {"asset": "assets/start"}}}],
   "children": [{"id": "planeRot", "name": "Rot"}, {"id": "models", "name": "Models"}]},
  {"id": "name", "name": "BossName", "components": [{"type": "Text"}]},
  {"id": "gate", "name": "Gate", "components": [{"type": "BossFightRVPanelGate", "fields": {"_panelRoot": {"ref": "panel"},
    "_bossAppearedSignal": {"asset": "assets/appeared"}, "_startBossFightSignal": {"asset": "assets/start"},
    "_hideBossFIghtRvPanel": {"asset": "assets/hide"}}}]},
  {"id": "panel", "name": "Panel", "active": false, "children": [
    {"id": "buttons", "name": "Buttons", "components": [{"type": "BossFightRVButtonsGate", "fields": {
      "_rVButtonGameObj": {"ref": "rvButton"}, "_noRVButtonGameObj": {"ref": "noRvButton"}}}], "children": [
      {"id": "noRvButton", "name": "NoRV", "components": [{"type": "Button"},
        {"type": "StartBossFightNoRVButton", "fields": {"_button": {"ref": "noRvButton#Button"}, "_startBossFighNoRV": {"asset": "assets/norv"}}}]},
      {"id": "rvButton", "name": "RV", "components": [{"type": "Button"},
        {"type": "StartBossFightRVButton", "fields": {"_button": {"ref": "rvButton#Button"}, "_startBossFighRV": {"asset": "assets/rv"}}}]}]}]}
]})";

struct Road {
  // The world owns the loaded objects. The raw pointers below only look into it, so they must not
  // be used once the Road is gone.
  eng::testing::World world;
  gamemanager* gm = nullptr;
  basemanager* bm = nullptr;
  planeCntrlr* plane = nullptr;
  Boss* boss = nullptr;
  // Builds a running level in a fixed order: the assets and remote values go in first, then the
  // scene that refers to them, then two frames, and only then are the components looked up.
  explicit Road(std::map<std::string, std::string> remote = {}) {
    world.AddFile("assets/local.asset.json", R"({"type": "OV_LocalConfig", "fields": {"parameterList": []}})");
    world.AddFile("assets/b0.asset.json", R"({"type": "basespawner"})");
    world.AddFile("assets/pic.asset.json", R"({"type": "Sprite", "size": [1, 1], "label": "kong"})");
    // These five names must match the asset paths used in kRoad. The channels carry no data, so
    // only their paths tell them apart.
    for (const char* s : {"appeared", "start", "hide", "rv", "norv"})
      world.AddFile(std::string("assets/") + s + ".asset.json", R"({"type": "VoidSignalChannelSO"})");
    // Set before the scene loads, so that the switches are already in place when the components
    // start up.
    world.sdk().remoteValues = std::move(remote);
    world.Load(kRoad);
    // Lets the components run their startup. The first test relies on it: it finds the boss
    // already active although the scene loads it inactive.
    world.Frames(2);
    gm = world.Find<gamemanager>("GM");
    bm = world.Find<basemanager>("BM");
    plane = world.Find<planeCntrlr>("Plane");
    boss = world.Find<Boss>("Boss");
    // A constructor cannot use the ASSERT macros, because they return from the function they stand
    // in, so a failed lookup is recorded with EXPECT.
    EXPECT_TRUE(gm && bm && plane && boss);
  }
  // Asks for activity in the hierarchy, so an object that is itself switched on still counts as
  // inactive while a parent is off. The path must exist, since the result is used without a null
  // check.
  bool Active(const char* path) const { return world.FindObject(path)->activeInHierarchy(); }
};

}  // namespace

// One continuous timeline, in which each wait adds to the ones before. Counted from GameStart, the
// checks fall at about 0.6, 0.8, 1.9, 2.2, 2.7, 3.8 and 4.8 seconds, so changing one wait shifts
// every later check.
TEST(BossRoad, TheStartRunsItsTimedStepsAndTheBackgroundBringsTheBossFight) {
  Road road;
  auto& world = road.world;
  auto* gm = road.gm;
  auto* bm = road.bm;
  auto* plane = road.plane;
  auto* boss = road.boss;
  auto Active = [&](const char* p) { return road.Active(p); };
  EXPECT_TRUE(Active("Boss")) << "the plane takes the level's boss at its start";
  EXPECT_EQ(plane->bossFightRotateAnim.get(), world.Find<Animator>("Rotation"));
  // The scene loads Rot as a child of the plane, so finding it under Rotation proves that it was
  // given a new parent during startup.
  EXPECT_NE(world.FindObject("Rotation/Rot"), nullptr) << "the plane's rotation object hangs under the animator";
  gm->GameStart();
  EXPECT_TRUE(gm->canStart);
  world.Seconds(0.6f);
  // Together with the check 0.2 s later, this pins the timed step between 0.6 and 0.8 s after the
  // start.
  EXPECT_FALSE(gm->sC->StartMoving);
  world.Seconds(0.2f);
  EXPECT_TRUE(gm->sC->StartMoving);
  EXPECT_TRUE(Active("Gun/Model"));
  EXPECT_TRUE(Active("Gameplay"));
  EXPECT_FALSE(Active("Plane/Models")) << "the plane's body is hidden";
  // The template loads with speed 0, so the value must come from the start itself. The sign is
  // negative because the end trigger stands at z 30 and has to travel back towards the plane at z
  // 0.
  EXPECT_FLOAT_EQ(bm->BgMove->speed, -15);
  // Child 1 is the start gate because the template lists End first. Reordering the template's
  // children would make this line check the end trigger instead.
  EXPECT_FALSE(bm->currentBg->transform()->GetChild(1)->gameObject()->activeSelf()) << "the start gate goes";
  world.Seconds(1.1f);
  EXPECT_TRUE(Active("Hand")) << "the aiming tutorial";
  // 30 units at 15 a second: the end trigger reaches the plane 2 s after the scroll began.
  world.Seconds(0.3f);
  // About 2.2 s have passed and the scroll began no earlier than 0.6 s, so the background has
  // covered at most 1.6 * 15 = 24 of its 30 units.
  EXPECT_FALSE(plane->isDOne);
  world.Seconds(0.5f);
  EXPECT_TRUE(plane->isDOne);
  // The scroll has to stop on arrival, or the background would carry on past the plane during the
  // fight.
  EXPECT_FALSE(bm->BgMove->enabled());
  EXPECT_FLOAT_EQ(boss->totalHealth, 35) << "the boss's fight began";
  world.Seconds(1.1f);
  // The hand was seen at 1.9 s and must be gone by 3.8 s, which leaves room for its two seconds
  // without tying the test to an exact frame.
  EXPECT_FALSE(Active("Hand")) << "for two seconds";
  world.Seconds(1);
  EXPECT_TRUE(plane->stopPlane);
  EXPECT_TRUE(plane->bossFightRotateAnim->enabled());
  // KONG is the single entry of the plane's bossName list in the scene. The words around it are
  // added by the code.
  EXPECT_EQ(world.Find<Text>("BossName")->text, "DEFEAT KONG !");
}

// Runs the gate once for each kind of start. Every case builds its own Road, so no panel state or
// signal listener carries over from the case before.
TEST(BossRoad, TheStartGateOffersTheStartTheSwitchesAskFor) {
  // The two strings are the remote switch values. The panel and button flags say what must be
  // visible after the first wait, and started says whether the fight opens without any button
  // being pressed.
  struct Case {
    const char* seamless;
    const char* free;
    bool panel, noRv, rv, started;
  };
  // Seamless opens the fight alone and shows no panel. Free shows the panel with the button that
  // needs no video. With both switches off, the panel shows the video button instead.
  for (Case c : {Case{"true", "false", false, false, false, true}, Case{"false", "true", true, true, false, false},
                 Case{"false", "false", true, false, true, false}}) {
    SCOPED_TRACE(std::string("seamless ") + c.seamless + ", free " + c.free);
    // The local configuration has an empty parameter list, so these remote values are what sets
    // the two switches.
    Road road({{"5c_seamless_boss", c.seamless}, {"5b_free_boss", c.free}});
    auto& world = road.world;
    Boss* boss = road.boss;
    auto Active = [&](const char* p) { return road.Active(p); };
    // Called directly, so the case does not have to wait for the background and the plane's
    // approach.
    boss->StartFight();
    // The panel is checked 4.6 s after the fight is asked for and the start itself at 5.7 s, so
    // both the boss's appearance and the delay before canFight have time to pass.
    world.Seconds(4.6f);
    EXPECT_EQ(Active("Panel"), c.panel);
    EXPECT_EQ(Active("Panel/Buttons/NoRV"), c.noRv);
    EXPECT_EQ(Active("Panel/Buttons/RV"), c.rv);
    world.Seconds(1.1f);
    // For the two panel cases this must still be false: the level waits for the player's choice
    // however long the panel stands.
    EXPECT_EQ(boss->canFight, c.started);
    if (c.noRv) {
      // Invoking onClick runs the button's listeners as a tap would, so the whole chain is
      // covered, from the button over its signal to the plane, the gate and the boss.
      world.Find<Button>("Panel/Buttons/NoRV")->onClick.Invoke();
      EXPECT_FALSE(Active("Panel")) << "the free start hides the panel";
      world.Seconds(1.1f);
      EXPECT_TRUE(boss->canFight);
    }
    if (c.rv) {
      // Nothing in the test completes a video, so the press alone must leave the fight closed and
      // the panel in place.
      world.Find<Button>("Panel/Buttons/RV")->onClick.Invoke();
      world.Seconds(1.1f);
      EXPECT_FALSE(boss->canFight) << "without a video nothing starts";
      EXPECT_TRUE(Active("Panel"));
    }
  }
}
