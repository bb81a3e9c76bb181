#include <gtest/gtest.h>

#include "app/InputScript.h"
#include "app/RunnerOptions.h"

using namespace bombrun;

TEST(RunnerOptionsTest, ParsesEveryOptionAndRefusesBadOnes) {
  RunnerOptions o;
  std::string error;
  ASSERT_TRUE(ParseOptions({"--headless", "--seed", "42", "--frames", "90", "--trace", "--data-dir", "/tmp/x",
                            "--remote", "r.json", "--input", "i.txt", "--assets", "d"},
                           o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.trace);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(*o.frames, 90);
  EXPECT_EQ(o.dataRoot, "/tmp/x");
  EXPECT_EQ(o.remoteFile, "r.json");
  EXPECT_EQ(o.inputFile, "i.txt");
  EXPECT_EQ(o.assetsDir, "d");

  struct Bad {
    std::vector<std::string> args;
    std::string message;
  };
  for (const Bad& b : {Bad{{"--seed", "-1"}, "--seed expects a whole number from 0 to 4294967295"},
                       Bad{{"--seconds", "abc"}, "--seconds expects a number of seconds"},
                       Bad{{"--seconds", "2", "--frames", "3"}, "give --seconds or --frames, not both"},
                       Bad{{"--frames"}, "--frames needs a value"},
                       Bad{{"--fly"}, "unknown option --fly"}}) {
    RunnerOptions r;
    std::string e;
    EXPECT_FALSE(ParseOptions(b.args, r, e));
    EXPECT_EQ(e, b.message);
  }
}

TEST(InputScriptTest, ReadsEventsAndNamesTheBadLine) {
  std::vector<InputEvent> events;
  std::string error;
  ASSERT_TRUE(ParseInputScript("# a run\n0.5 tap 540 960\n\n1 keydown Space  # jump\n3 click /Canvas/Start\n", events,
                               error))
      << error;
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].action, "tap");
  EXPECT_FLOAT_EQ(events[0].x, 540);
  EXPECT_FLOAT_EQ(events[0].y, 960);
  EXPECT_EQ(events[1].text, "Space");
  EXPECT_EQ(events[2].text, "/Canvas/Start");
  EXPECT_EQ(events[2].line, 5);

  struct Bad {
    const char* text;
    const char* message;
  };
  for (const Bad& b : {Bad{"1 fly 2 3", "input script line 1: unknown action 'fly'"},
                       Bad{"1 tap 2", "input script line 1: tap expects x and y in screen pixels"},
                       Bad{"2 up 1 1\n1 down 1 1", "input script line 2: times must not go backwards"},
                       Bad{"soon tap 1 1", "input script line 1: expected a time in seconds"}}) {
    std::vector<InputEvent> out;
    std::string e;
    EXPECT_FALSE(ParseInputScript(b.text, out, e));
    EXPECT_EQ(e, b.message);
  }
}
