/*
 * Drives pointer presses and clicks through the event system and checks which object receives them
 * and which callbacks run. Both kinds of callback, those bound in the scene data and those added
 * in code, write to one probe's list, so its contents show what ran and in which order. Several
 * tests start from the fixture's scene, where the click target lies on a low canvas and a covering
 * image waits on a higher one. Others load small scenes of their own to check how bindings are
 * resolved, given arguments and copied.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/events/UiPointer.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Slider.h"
#include "tests/engine/ui/UiProbe.h"

using namespace eng;
using uitest::UiProbe;

namespace {

// A button in the middle of a canvas of order 0, and a full-screen overlay
// image on a canvas of order 10 that starts switched off.
constexpr const char* kScene = R"({"objects": [
  {"id": "es", "name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"id": "hud", "name": "Hud", "components": [{"type": "UiTestProbe"}]},
  {"id": "main", "name": "MainCanvas",
   "components": [{"type": "Canvas", "fields": {"sortingOrder": 0}}, {"type": "GraphicRaycaster"}],
   "children": [
     {"id": "panel", "name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
      "children": [
        {"id": "play", "name": "Play", "rect": {"pos": [0, 0], "size": [200, 100]},
         "components": [{"type": "Image"},
                        {"type": "Button", "fields": {"onClick": [
                          {"target": "hud#UiTestProbe", "method": "Note", "arg": "persistent"}]}}]}]}]},
  {"id": "top", "name": "TopCanvas",
   "components": [{"type": "Canvas", "fields": {"sortingOrder": 10}}, {"type": "GraphicRaycaster"}],
   "children": [
     {"id": "overlay", "name": "Overlay", "active": false,
      "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
      "components": [{"type": "Image", "fields": {"color": [0, 0, 0, 0.5]}}]}]}
]})";

class EventSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load(kScene);
    // A fatal failure here makes GoogleTest skip the test body, so the pointers below are not used
    // on a scene that loaded with errors.
    ASSERT_TRUE(world.LogTexts(LogType::Error).empty()) << world.LogTexts(LogType::Error).front();
    probe = world.Find<UiProbe>("Hud");
    play = world.FindObject("Play");
    button = play->GetComponent<Button>();
    // From here on one click on Play adds two entries, "persistent" and "runtime". The size checks
    // of 2 in the tests below therefore mean one click, not two.
    button->onClick.AddListener([this] { probe->calls.push_back("runtime"); });
  }
  eng::testing::World world;
  UiProbe* probe = nullptr;
  GameObject* play = nullptr;
  Button* button = nullptr;
};

TEST_F(EventSystemTest, ClickRunsPersistentCallsThenRuntimeListeners) {
  ASSERT_TRUE(UiPointer::Click(play));
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"persistent", "runtime"}));
}

TEST_F(EventSystemTest, RemoveAllListenersKeepsThePersistentCall) {
  button->onClick.RemoveAllListeners();
  // Added after the removal, so the list shows both that "runtime" is gone and that the event
  // still takes new listeners.
  button->onClick.AddListener([this] { probe->calls.push_back("replacement"); });
  UiPointer::Click(play);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"persistent", "replacement"}));
}

TEST_F(EventSystemTest, ReleaseAwayFromTheButtonIsNoClick) {
  Vec2 centre;
  ASSERT_TRUE(UiPointer::ScreenPointOf(play, centre));
  EXPECT_EQ(centre, Vec2(540, 960));
  UiPointer::Down(centre);
  // The button is 200 wide around x 540 and so spans 440 to 640; x 690 is well past its edge.
  UiPointer::Up(centre + Vec2(150, 0));
  EXPECT_TRUE(probe->calls.empty());
  // The right edge is outside, the left edge inside.
  UiPointer::Down(Vec2(440, 960));
  UiPointer::Up(Vec2(440, 960));
  UiPointer::Down(Vec2(640, 960));
  UiPointer::Up(Vec2(640, 960));
  // Two press-and-release pairs but one click's worth of entries: x 440 counts and x 640 does not.
  EXPECT_EQ(probe->calls.size(), 2u);
}

TEST_F(EventSystemTest, BlockingRules) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and must find their
    // objects in the world they are given.
    void (*block)(eng::testing::World&);
    bool clicks;
  };
  // Each row makes one kind of change to a new scene. A row expecting no click either keeps the
  // pointer from reaching the button, as with a disabled canvas or a group that lets raycasts
  // through, or leaves the button there but not interactable.
  const Case cases[] = {
      {"nothing changed", [](eng::testing::World&) {}, true},
      {"event system object inactive", [](eng::testing::World& w) { w.FindObject("EventSystem")->SetActive(false); },
       false},
      {"event system disabled", [](eng::testing::World& w) { w.Find<EventSystem>("EventSystem")->set_enabled(false); },
       false},
      {"raycaster disabled", [](eng::testing::World& w) { w.Find<GraphicRaycaster>("MainCanvas")->set_enabled(false); },
       false},
      {"canvas disabled", [](eng::testing::World& w) { w.Find<Canvas>("MainCanvas")->set_enabled(false); }, false},
      {"overlay catching touches on a higher canvas",
       [](eng::testing::World& w) { w.FindObject("Overlay")->SetActive(true); }, false},
      {"overlay that stopped catching touches",
       [](eng::testing::World& w) {
         w.FindObject("Overlay")->SetActive(true);
         // The overlay stays active and visible here; just its part in raycasts ends, which is
         // enough to let the click through to the canvas below.
         w.Find<Image>("Overlay")->raycastTarget = false;
       },
       true},
      {"overlay with its raycaster off",
       [](eng::testing::World& w) {
         w.FindObject("Overlay")->SetActive(true);
         // The image is still a raycast target, but its canvas no longer takes part in finding
         // hits.
         w.Find<GraphicRaycaster>("TopCanvas")->set_enabled(false);
       },
       true},
      {"group not blocking raycasts",
       [](eng::testing::World& w) { w.FindObject("Panel")->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
       false},
      {"group not interactable",
       [](eng::testing::World& w) { w.FindObject("Panel")->AddComponent<CanvasGroup>()->interactable = false; }, false},
      {"button not interactable", [](eng::testing::World& w) { w.Find<Button>("Play")->interactable = false; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A separate world for each row keeps the changes from adding up. The fixture's runtime
    // listener is not attached here, so a click leaves one entry instead of two.
    eng::testing::World w;
    w.Load(kScene);
    auto* p = w.Find<UiProbe>("Hud");
    c.block(w);
    // Gives the change a frame to take effect before the click.
    w.Frames(1);
    UiPointer::Click(w.FindObject("Play"));
    EXPECT_EQ(p->calls.size(), c.clicks ? 1u : 0u);
  }
}

TEST_F(EventSystemTest, SortOrderDecidesWhichCanvasTakesThePointer) {
  // A second full-screen button on its own canvas, competing with the main one.
  auto* other = world.Find<Canvas>("MainCanvas");
  world.FindObject("Overlay")->SetActive(true);
  auto* top = world.Find<Canvas>("TopCanvas");
  // Names the object hit first at the middle of the screen, where Play and Overlay overlap. An
  // empty string stands for no hit, so front() is not called on an empty list.
  auto topHit = [&] {
    auto hits = EventSystem::current()->RaycastAll(Vec2(540, 960));
    return hits.empty() ? std::string() : hits.front().graphic->gameObject()->name();
  };
  top->sortingOrder = 50;
  // Here `other` is the canvas that holds Play, so 3333 against 50 puts the button in front of the
  // overlay.
  other->sortingOrder = 3333;
  EXPECT_EQ(topHit(), "Play");
  // Now 30 against 50: the overlay wins again, which shows that a changed order counts without
  // reloading the scene or running a frame.
  other->sortingOrder = 30;
  EXPECT_EQ(topHit(), "Overlay");
}

TEST_F(EventSystemTest, LaterSiblingsAreOnTopWithinACanvas) {
  GameObject* cover = new GameObject("Cover");
  // The new child goes to the end of the panel's children, after Play, and so lies on top of it.
  cover->transform()->SetParent(world.FindObject("Panel")->transform(), false);
  // At 400 x 400 around the same centre it covers the whole 200 x 100 button.
  cover->AddComponent<RectTransform>()->set_sizeDelta(Vec2(400, 400));
  cover->AddComponent<Image>();
  UiPointer::Click(play);
  // The cover has no click handler and is a sibling of the button, not its child, so the click it
  // catches does not get to Play.
  EXPECT_TRUE(probe->calls.empty());
  cover->transform()->SetAsFirstSibling();
  UiPointer::Click(play);
  EXPECT_EQ(probe->calls.size(), 2u);
}

namespace {
// Counts presses and releases separately, so a test can tell a release that was delivered from a
// completed click.
class HoldProbe : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  int downs = 0, ups = 0;
  void OnPointerDown(const PointerEventData&) override { ++downs; }
  void OnPointerUp(const PointerEventData&) override { ++ups; }
};
}  // namespace

TEST_F(EventSystemTest, HeldButtonGetsDownAndUpEvenWhenReleasedElsewhere) {
  auto* hold = play->AddComponent<HoldProbe>();
  // The press and the release below pass the same second argument, 3, so that they belong
  // together.
  UiPointer::Down(Vec2(540, 960), 3);
  EXPECT_EQ(hold->downs, 1);
  EXPECT_EQ(hold->ups, 0);
  UiPointer::Up(Vec2(10, 10), 3);
  // The release goes to the object that took the press, although (10, 10) is far outside it. Code
  // that starts something on press can thus rely on hearing of the release.
  EXPECT_EQ(hold->ups, 1);
  // The button on the same object still reports no click, since that needs the release to land on
  // it.
  EXPECT_TRUE(probe->calls.empty());
}

TEST_F(EventSystemTest, PersistentCallToAMissingMethodIsALoadError) {
  eng::testing::World w;
  w.Load(R"({"objects": [
    {"id": "hud", "components": [{"type": "UiTestProbe"}]},
    {"id": "b", "rect": {}, "components": [{"type": "Button", "fields": {"onClick": [
      {"target": "hud#UiTestProbe", "method": "NoSuchMethod"}]}}]}]})");
  // Has to be fatal: the next line indexes the first error.
  ASSERT_EQ(w.LogTexts(LogType::Error).size(), 1u);
  EXPECT_NE(w.LogTexts(LogType::Error)[0].find("NoSuchMethod"), std::string::npos);
}

TEST_F(EventSystemTest, PersistentCallWithoutArgumentReceivesTheEventValue) {
  eng::testing::World w;
  w.Load(R"({"objects": [
    {"id": "hud", "name": "Hud", "components": [{"type": "UiTestProbe"}]},
    {"id": "s", "name": "S", "rect": {}, "components": [{"type": "Slider", "fields": {
      "maxValue": 10, "onValueChanged": [{"target": "hud", "method": "Level"}]}}]}]})");
  ASSERT_TRUE(w.LogTexts(LogType::Error).empty()) << w.LogTexts(LogType::Error).front();
  // The binding has no "arg", so the method receives the slider's new value. 7 lies below the
  // maxValue of 10 and arrives as it is, recorded as "level 7".
  w.Find<Slider>("S")->set_value(7);
  EXPECT_EQ(w.Find<UiProbe>("Hud")->calls, (std::vector<std::string>{"level 7"}));
}

TEST_F(EventSystemTest, InstantiatedButtonKeepsPersistentCallsButNotRuntimeListeners) {
  // Copied after SetUp added its listener, so the original holds one callback of each kind at this
  // point.
  GameObject* copy = Object::Instantiate(play, play->transform()->parent());
  auto* b = copy->GetComponent<Button>();
  EXPECT_EQ(b->onClick.GetPersistentEventCount(), 1);
  EXPECT_EQ(b->onClick.runtimeListenerCount(), 0);
  // Invoked directly, with no pointer involved, because the copy lies in the same place as the
  // original.
  b->onClick.Invoke();
  // The copy's binding still targets the original Hud, which is why its call shows up in the
  // fixture's probe.
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"persistent"}));
}

// A binding shows or hides a scene object: the popup's close button hides
// its layout and shows the button that opens it again.
TEST_F(EventSystemTest, PersistentCallsShowAndHideSceneObjects) {
  eng::testing::World w;
  // The three bindings differ in their last step: the first hides Popup, the second shows Open,
  // and the third passes the number 3, which is neither true nor false.
  w.Load(R"({"objects": [
    {"id": "popup", "name": "Popup", "rect": {}},
    {"id": "open", "name": "Open", "active": false, "rect": {}},
    {"id": "close", "name": "Close", "rect": {}, "components": [{"type": "Button", "fields": {"onClick": [
      {"target": "popup", "method": "SetActive", "arg": false},
      {"target": "open", "method": "SetActive", "arg": true},
      {"target": "popup", "method": "SetActive", "arg": 3}]}}]}]})");
  ASSERT_TRUE(w.LogTexts(LogType::Error).empty()) << w.LogTexts(LogType::Error).front();
  w.FindObject("Close")->GetComponent<Button>()->onClick.Invoke();
  // Still hidden after the third call, so the number was not taken as true.
  EXPECT_FALSE(w.FindObject("Popup")->activeSelf());
  EXPECT_TRUE(w.FindObject("Open")->activeSelf());
  // The scene loads without errors, so the mismatched argument is reported when the event is
  // invoked, and as a warning. The check is fatal because the next line reads the first entry.
  ASSERT_EQ(w.LogTexts(LogType::Warning).size(), 1u) << "a number is no on/off value";
  EXPECT_NE(w.LogTexts(LogType::Warning)[0].find("SetActive of 'Popup'"), std::string::npos);

  // Only an object answers SetActive; a component without such a method does not.
  eng::testing::World bad;
  // The "b#Button" form picks a component on the object, whereas the plain "popup" above addresses
  // the object itself.
  bad.Load(R"({"objects": [
    {"id": "b", "rect": {}, "components": [{"type": "Button", "fields": {"onClick": [
      {"target": "b#Button", "method": "SetActive", "arg": true}]}}]}]})");
  EXPECT_EQ(bad.LogTexts(LogType::Error).size(), 1u);
}

}  // namespace
