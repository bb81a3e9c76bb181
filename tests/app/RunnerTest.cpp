/*
 * Hands argument lists to ParseOptions and compares either the filled options or the exact error
 * text. Each list is parsed into a fresh options object, so no flag or message carries over from
 * one case to the next. Unlike the refusals, the trace cases must parse, and their two flags are
 * then read back.
 */
#include <gtest/gtest.h>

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
  // The -1 is read as a value and refused for its range, up to the largest 32-bit unsigned number,
  // rather than taken for an option. Seconds and frames both set the run's length, so giving both
  // is an error even when each is valid.
  for (const Bad& b : {Bad{{"--seed", "-1"}, "--seed expects a whole number from 0 to 4294967295"},
                       Bad{{"--seconds", "abc"}, "--seconds expects a number of seconds"},
                       Bad{{"--seconds", "2", "--frames", "3"}, "give --seconds or --frames, not both"},
                       Bad{{"--frames"}, "--frames needs a value"}, Bad{{"--fly"}, "unknown option --fly"}}) {
    RunnerOptions r;
    std::string e;
    EXPECT_FALSE(ParseOptions(b.args, r, e));
    EXPECT_EQ(e, b.message);
  }
}

TEST(RunnerOptionsTest, TraceNativeAddsTheAskingCallsToTheTrace) {
  struct Case {
    std::vector<std::string> args;
    bool trace, traceNative;
  };
  // The native trace switches the plain trace on by itself, but not the other way round.
  for (const Case& c : {Case{{}, false, false}, Case{{"--trace"}, true, false}, Case{{"--trace-native"}, true, true},
                        Case{{"--trace", "--trace-native"}, true, true}}) {
    RunnerOptions o;
    std::string e;
    ASSERT_TRUE(ParseOptions(c.args, o, e)) << e;
    EXPECT_EQ(o.trace, c.trace);
    EXPECT_EQ(o.traceNative, c.traceNative);
  }
  EXPECT_NE(UsageText().find("--trace-native"), std::string::npos);
}
