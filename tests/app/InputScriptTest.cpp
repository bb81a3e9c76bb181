// The headless runner's input script: what it accepts, and what the player
// makes of it frame by frame at the runner's fixed 1/60 s step.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/testing/World.h"

using namespace bombrun;

namespace {

constexpr double kStep = 1.0 / 60;

TEST(InputScriptTest, ReadsEventsAndNamesTheBadLine) {
  std::vector<InputEvent> events;
  std::string error;
  ASSERT_TRUE(
      ParseInputScript("# a run\n0.5 tap 540 960\n\n1 keydown Space  # jump\n3 click /Canvas/Start\n", events, error))
      << error;
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].action, "tap");
  EXPECT_FLOAT_EQ(events[0].x, 540);
  EXPECT_FLOAT_EQ(events[0].y, 960);
  EXPECT_EQ(events[1].text, "Space");
  EXPECT_EQ(events[2].text, "/Canvas/Start");
  EXPECT_EQ(events[2].line, 5);

  // Each bad script is paired with its whole message, so a change of wording in the parser fails
  // here too.
  struct Bad {
    const char* text;
    const char* message;
  };
  for (const Bad& b : {Bad{"1 fly 2 3", "input script line 1: unknown action 'fly'"},
                       Bad{"1 tap 2", "input script line 1: tap expects x and y in screen pixels"},
                       Bad{"1 move 2 3 4", "input script line 1: move expects x and y in screen pixels"},
                       Bad{"1 down 2 north", "input script line 1: down expects x and y in screen pixels"},
                       Bad{"2 up 1 1\n1 down 1 1", "input script line 2: times must not go backwards"},
                       Bad{"soon tap 1 1", "input script line 1: expected a time in seconds"},
                       Bad{"-0.5 tap 1 1", "input script line 1: expected a time in seconds"},
                       Bad{"nan tap 1 1", "input script line 1: expected a time in seconds"},
                       Bad{"# only a comment\n\n2", "input script line 3: expected an action"},
                       Bad{"1 keydown Nokey", "input script line 1: unknown key 'Nokey'"},
                       Bad{"1 keyup", "input script line 1: keyup expects one argument"},
                       Bad{"1 click /A /B", "input script line 1: click expects one argument"}}) {
    std::vector<InputEvent> out;
    std::string e;
    EXPECT_FALSE(ParseInputScript(b.text, out, e)) << b.text;
    EXPECT_EQ(e, b.message) << b.text;
  }
}

TEST(InputScriptTest, TimesWithADecimalPointReadTheSameInEveryLocale) {
  std::vector<InputEvent> events;
  std::string error;
  ASSERT_TRUE(ParseInputScript("0.25 tap 10.5 20.25\n", events, error)) << error;
  ASSERT_EQ(events.size(), 1u);
  // 0.25, 10.5 and 20.25 are exact in binary, so a difference here means the fraction was misread
  // and not merely rounded. A parser that stopped at the point would give 0, 10 and 20.
  EXPECT_DOUBLE_EQ(events[0].time, 0.25);
  EXPECT_FLOAT_EQ(events[0].x, 10.5f);
  EXPECT_FLOAT_EQ(events[0].y, 20.25f);
}

// What the game's input reads in each frame of a scripted run, one line a
// frame: the touches with their phase and position, the keys going down or up
// and the clicks the player asked for.
std::vector<std::string> PlayFrames(const std::string& script, int frames,
                                    std::vector<std::string>* stderrText = nullptr) {
  std::vector<InputEvent> events;
  std::string error;
  // ASSERT_TRUE does not compile in a function that returns a value, so a script that fails to
  // parse is recorded as a failure and the frames still run.
  EXPECT_TRUE(ParseInputScript(script, events, error)) << error;
  eng::testing::World world;
  std::vector<std::string> clicks;
  // The handler's answer tells the player whether a button was there. The click is noted before
  // the answer, so a click on /Missing still shows in its frame's line while the player reports
  // it.
  InputScriptPlayer player(std::move(events), [&](const std::string& path) {
    clicks.push_back("click " + path);
    return path != "/Missing";
  });
  const eng::KeyCode watched[] = {*eng::KeyCodeFromName("Space"), *eng::KeyCodeFromName("A")};
  std::vector<std::string> seen;
  if (stderrText) ::testing::internal::CaptureStderr();
  for (int f = 0; f < frames; ++f) {
    clicks.clear();
    // Events go in before the frame runs, so that this same frame reads them. The time is
    // multiplied out rather than summed, which keeps rounding errors from piling up: 0.02 lies
    // past 1/60 (0.0167) but within 2/60 (0.0333), so it plays in frame 1.
    player.Apply((f + 1) * kStep, world.input());
    world.Frames(1, static_cast<float>(kStep));
    std::string line;
    auto add = [&line](const std::string& s) { line += (line.empty() ? "" : " ") + s; };
    for (int i = 0; i < eng::Input::touchCount(); ++i) {
      const eng::Touch t = eng::Input::GetTouch(i);
      // The phase's numeric value is the index, so these names must stay in the order of the
      // engine's phase enum.
      static const char* const kPhase[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
      add(std::string("touch ") + kPhase[static_cast<int>(t.phase)] + " " +
          std::to_string(static_cast<int>(t.position.x)) + "," + std::to_string(static_cast<int>(t.position.y)));
    }
    // Touches, keys and clicks are written in this fixed order, whatever the script's order, so a
    // line shows file order only among its clicks. That is why a click scripted before a finger
    // goes down still comes after the touch.
    for (eng::KeyCode k : watched) {
      const std::string name = k == watched[0] ? "Space" : "A";
      // The else keeps a key from reading as held in the frame it goes down. Coming up is asked
      // separately, so a key that did both in one frame would show both.
      if (eng::Input::GetKeyDown(k))
        add("keydown " + name);
      else if (eng::Input::GetKey(k))
        add("held " + name);
      if (eng::Input::GetKeyUp(k)) add("keyup " + name);
    }
    for (const std::string& c : clicks) add(c);
    // A quiet frame adds an empty string, which keeps the index in the result equal to the frame
    // number.
    seen.push_back(line);
  }
  if (stderrText) {
    const std::string text = ::testing::internal::GetCapturedStderr();
    // Cuts the captured text at each newline and leaves the newline out; text after the last
    // newline would be dropped.
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      stderrText->push_back(text.substr(start, end - start));
  }
  // The script has to be played out within the frames asked for, so a case with too few frames
  // fails here even if its lines match.
  EXPECT_TRUE(player.done());
  return seen;
}

// The length of the frame list also sets how many frames are run. A closing empty string therefore
// checks that nothing lingers after the last event.
struct PlayCase {
  const char* name;
  const char* script;
  std::vector<std::string> frames;  // what each frame reads, from the first
};

class InputScriptPlayerTest : public ::testing::TestWithParam<PlayCase> {};

// A tap holds back what follows it: with a tap and a keydown both at 0, frame 0 reads only the
// touch, and the key goes down in frame 1 together with the lift.
TEST_P(InputScriptPlayerTest, EachFrameReadsWhatTheScriptAskedForByThen) {
  const PlayCase& c = GetParam();
  EXPECT_EQ(PlayFrames(c.script, static_cast<int>(c.frames.size())), c.frames);
}

// At 1/60 s a frame, frame n (from 0) plays what is due by (n + 1) / 60 s.
INSTANTIATE_TEST_SUITE_P(
    Scripts, InputScriptPlayerTest,
    ::testing::Values(
        PlayCase{"TapLiftsItsFingerOneFrameLater",
                 "0.05 tap 540 960",
                 {"", "", "touch Began 540,960", "touch Ended 540,960", ""}},
        PlayCase{"DownMoveUpFollowOneFinger",
                 "0 down 10 20\n0.02 move 30 20\n0.04 up 40 20",
                 {"touch Began 10,20", "touch Moved 30,20", "touch Ended 40,20", ""}},
        PlayCase{"AFingerThatStaysDownIsStationary",
                 "0 down 10 20\n0.05 up 10 20",
                 {"touch Began 10,20", "touch Stationary 10,20", "touch Ended 10,20", ""}},
        PlayCase{"KeysGoDownStayHeldAndComeUp",
                 "0 keydown Space\n0.05 keyup Space",
                 {"keydown Space", "held Space", "keyup Space", ""}},
        PlayCase{"EventsDueInOneFrameFireInFileOrder",
                 "0.01 keydown A\n0.01 click /Canvas/B\n0.01 click /Canvas/A\n0.01 down 1 1\n0.01 move 7 7",
                 {"touch Began 7,7 keydown A click /Canvas/B click /Canvas/A", "touch Stationary 7,7 held A"}},
        PlayCase{"AnEventBetweenFramesWaitsForTheNextFrame", "0.02 keydown A", {"", "keydown A", "held A"}},
        PlayCase{"AnEventAfterATapWaitsForItsLift",
                 "0 tap 5 5\n0 keydown A",
                 {"touch Began 5,5", "touch Ended 5,5 keydown A", "held A"}},
        PlayCase{"AClickAsksForTheButtonAtItsPath",
                 "0.03 click /Canvas/Panel/Retry",
                 {"", "click /Canvas/Panel/Retry", ""}}),
    [](const ::testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.name); });

TEST(InputScriptPlayerClickTest, AClickWithoutAButtonIsReportedWithItsLineAndTheRunGoesOn) {
  std::vector<std::string> errors;
  const std::vector<std::string> frames = PlayFrames("# start\n0 click /Missing\n0.02 keydown A", 2, &errors);
  EXPECT_EQ(frames, (std::vector<std::string>{"click /Missing", "keydown A"}));
  EXPECT_EQ(errors, std::vector<std::string>{"bombrun: input script line 2: no button at '/Missing'"});
}

TEST(InputScriptPlayerClickTest, WithoutAClickHandlerEveryClickIsReported) {
  std::vector<InputEvent> events;
  std::string error;
  ASSERT_TRUE(ParseInputScript("0 click /Canvas/Start", events, error)) << error;
  eng::testing::World world;
  InputScriptPlayer player(std::move(events), nullptr);
  ::testing::internal::CaptureStderr();
  // One call is enough, without running a world frame, because the report is written while the
  // events are applied.
  player.Apply(kStep, world.input());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "bombrun: input script line 1: no button at '/Canvas/Start'\n");
  // A click that found no button is still used up, so it cannot keep the run from ending.
  EXPECT_TRUE(player.done());
}

}  // namespace
