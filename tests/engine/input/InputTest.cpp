/*
 * Checks how injected touches, mouse and key events appear to game code through Input. Events are
 * queued on the injector between frames and take effect in the next world.Frames call. A probe
 * component records what its Update sees in each frame, while some tests read Input directly after
 * the frame. Down and up flags, touch phases and axis movement last for a single frame, so the
 * number of frames run between two events is part of each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/Reflection.h"
#include "engine/testing/InputTesting.h"
#include "engine/testing/World.h"

using namespace eng;

namespace {

// What an Update saw, frame by frame.
struct Seen {
  int touches;
  TouchPhase phase;
  float dx;
  bool held, down, up;
};
// The scene loader creates the probe, so a test cannot hand it a list; it is passed through this
// pointer. Null switches recording off.
std::vector<Seen>* gSeen = nullptr;

class PointerProbe : public Behaviour {
 public:
  void Update() override {
    if (!gSeen) return;
    // Canceled and 0 stand for "no touch" and are replaced below when there is one.
    Seen s{Input::touchCount(),      TouchPhase::Canceled,         0,
           Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0)};
    if (s.touches > 0) {
      Touch t = Input::GetTouch(0);
      s.phase = t.phase;
      s.dx = t.deltaPosition.x;
    }
    gSeen->push_back(s);
  }
};

}  // namespace

ENG_COMPONENT(PointerProbe, eng::Behaviour)

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gSeen = &seen;
    world.Load(R"({"objects": [{"id": "probe", "components": [{"type": "PointerProbe"}]}]})");
    world.Frames(1);
    // Removes the entry of the frame that started the probe, so seen[0] is the first frame a test
    // runs itself.
    seen.clear();
  }
  // The pointer refers to a member of this fixture and must not outlast it.
  void TearDown() override { gSeen = nullptr; }
  std::vector<Seen> seen;
  eng::testing::World world;
  InputInjector& in = eng::testing::Injector();
};

TEST_F(InputTest, ATouchGoesThroughItsPhasesAndDrivesMouseButtonZero) {
  in.TouchBegin(1, {100, 50});
  world.Frames(1);
  in.TouchMove(1, {130, 50});
  world.Frames(1);
  // A frame without a new event turns a held touch from Moved to Stationary.
  world.Frames(1);
  in.TouchEnd(1);
  world.Frames(1);
  // An ended touch is still listed in the frame it ends, with phase Ended, and is gone one frame
  // later.
  world.Frames(1);
  ASSERT_EQ(seen.size(), 5u);
  struct Want {
    int touches;
    TouchPhase phase;
    float dx;
    bool held, down, up;
  };
  // One row per frame. The movement of 30 is 130 - 100, and it falls back to 0 as soon as the
  // finger rests.
  const Want want[] = {{1, TouchPhase::Began, 0, true, true, false},
                       {1, TouchPhase::Moved, 30, true, false, false},
                       {1, TouchPhase::Stationary, 0, true, false, false},
                       {1, TouchPhase::Ended, 0, false, false, true},
                       {0, TouchPhase::Canceled, 0, false, false, false}};
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].touches, want[i].touches);
    if (want[i].touches) {
      EXPECT_EQ(seen[i].phase, want[i].phase);
    }
    EXPECT_EQ(seen[i].dx, want[i].dx);
    EXPECT_EQ(seen[i].held, want[i].held);
    EXPECT_EQ(seen[i].down, want[i].down);
    EXPECT_EQ(seen[i].up, want[i].up);
  }
}

TEST_F(InputTest, TheMousePositionFollowsTheFirstTouchUnlessSimulationIsOff) {
  in.MouseMove({5, 5});
  in.TouchBegin(3, {40, 60});
  world.Frames(1);
  EXPECT_EQ(Input::mousePosition(), Vec3(40, 60, 0));
  in.TouchEnd(3);
  // The first frame shows the touch as Ended and the second drops it, so no touch is left when the
  // simulation is switched off.
  world.Frames(2);
  Input::simulateMouseWithTouches = false;
  in.TouchBegin(4, {70, 80});
  world.Frames(1);
  // This is the position from the MouseMove at the top: the earlier touch covered it while it
  // lasted but did not overwrite it.
  EXPECT_EQ(Input::mousePosition(), Vec3(5, 5, 0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, AMouseClickAndATouchInTheSameFrameGiveOneDown) {
  in.MouseDown(0, {10, 10});
  in.TouchBegin(1, {10, 10});
  world.Frames(1);
  in.MouseUp(0);
  in.TouchEnd(1);
  world.Frames(1);
  ASSERT_EQ(seen.size(), 2u);
  // Mouse and touch both drive button 0. The press shows in the first frame and the release in the
  // second, with no further down between them.
  EXPECT_TRUE(seen[0].down);
  EXPECT_FALSE(seen[1].down);
  EXPECT_TRUE(seen[1].up);
}

TEST_F(InputTest, TouchesAreListedInTheOrderTheyBegan) {
  // The finger ids run against the order of beginning, so a list sorted by id would fail.
  in.TouchBegin(7, {1, 1});
  world.Frames(1);
  in.TouchBegin(2, {2, 2});
  world.Frames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(InputTest, KeyDownAndUpAreTrueForExactlyOneFramePerPress) {
  std::vector<std::string> frames;
  // Writes one frame as three characters for down, held and up, so "DH-" is the frame of the
  // press.
  auto note = [&] {
    frames.push_back(std::string(Input::GetKeyDown(KeyCode::W) ? "D" : "-") + (Input::GetKey(KeyCode::W) ? "H" : "-") +
                     (Input::GetKeyUp(KeyCode::W) ? "U" : "-"));
  };
  in.KeyDown(KeyCode::W);
  world.Frames(1);
  note();
  in.KeyDown(KeyCode::W);  // a repeat while held is not a new press
  world.Frames(1);
  note();
  in.KeyUp(KeyCode::W);
  world.Frames(1);
  note();
  world.Frames(1);
  note();
  EXPECT_EQ(frames, (std::vector<std::string>{"DH-", "-H-", "--U", "---"}));
  EXPECT_FALSE(Input::GetKey(KeyCode::M));
}

TEST_F(InputTest, MouseAxesAreTheMovementSinceTheLastFrameTimesTheSensitivity) {
  in.MouseMove({100, 100});
  world.Frames(1);
  in.MouseMove({130, 90});
  world.Frames(1);
  // The movement is 30 across and -10 up, and the sensitivity is 0.1, which gives 3 and -1.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1);
  world.Frames(1);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
  EXPECT_TRUE(world.LogTexts(LogType::Error).empty());
  // An axis that is not set up answers 0 and logs an error, so the log is checked to be empty just
  // before.
  EXPECT_EQ(Input::GetAxis("Horizontal2"), 0);
  EXPECT_EQ(world.LogTexts(LogType::Error), std::vector<std::string>{"Input Axis Horizontal2 is not setup."});
}

TEST(KeyCodeTest, NamesRoundTrip) {
  for (KeyCode k : {KeyCode::A, KeyCode::Z, KeyCode::Alpha0, KeyCode::Space, KeyCode::F12}) {
    auto back = KeyCodeFromName(KeyCodeName(k));
    // The name lookup returns an optional, so it is checked before the value is read.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, k);
  }
  EXPECT_FALSE(KeyCodeFromName("NoSuchKey").has_value());
}

}  // namespace
