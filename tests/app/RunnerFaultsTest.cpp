// The runner refuses what it cannot run, with a message, before the run starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/InputScript.h"
#include "app/RunnerOptions.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace runner_faults_test {
namespace {

using bombrun::ParseOptions;
using bombrun::RunnerOptions;

TEST(RunnerOptionsFaults, ValuesARunCannotHoldAreRefused) {
  test_support::TempFolder dir;
  const std::string file = dir / "a-file";
  // The unnamed stream closes at the end of this statement, so the file is on disk before the
  // parser looks at the path.
  std::ofstream(file) << "x";
  struct Bad {
    std::vector<std::string> args;
    std::string message;
  };
  // A word that looks like an option is not taken as a value, and an empty value gets its own
  // message. The limit for seconds follows from the one for frames: 2147483647 frames at 60 a
  // second are 35791394 whole seconds. For frames, 1e17 fails for its form, while the same number
  // in digits fails for its size.
  const Bad cases[] = {
      {{"--data-dir", "--trace"}, "--data-dir needs a value (got the option --trace)"},
      {{"--remote", "-h"}, "--remote needs a value (got the option -h)"},
      {{"--input", ""}, "--input needs a value (it is empty)"},
      {{"--assets", "", "--trace"}, "--assets needs a value (it is empty)"},
      {{"--data-dir", file}, "the data folder " + file + " is a file, not a folder"},
      {{"--seconds", "Infinity"}, "--seconds expects a number of seconds"},
      {{"--seconds", "inf"}, "--seconds expects a number of seconds"},
      {{"--seconds", "nan"}, "--seconds expects a number of seconds"},
      {{"--seconds", "1e17"}, "--seconds 1e17 is longer than a run can be (at most 35791394 seconds)"},
      {{"--frames", "1e17"}, "--frames expects a whole number"},
      {{"--frames", "100000000000000000"},
       "--frames 100000000000000000 is more than a run can hold (at most 2147483647)"},
  };
  for (const Bad& b : cases) {
    SCOPED_TRACE(b.message);
    RunnerOptions r;
    std::string e;
    EXPECT_FALSE(ParseOptions(b.args, r, e));
    EXPECT_EQ(e, b.message);
  }
  // Negative numbers are values, not options; the longest run still runs.
  RunnerOptions ok;
  std::string e;
  // Both limits are themselves allowed. The data folder exists here, so this also shows that a
  // real folder passes where the file above was refused.
  EXPECT_TRUE(ParseOptions({"--frames", "2147483647", "--data-dir", dir.path()}, ok, e)) << e;
  RunnerOptions seconds;
  EXPECT_TRUE(ParseOptions({"--seconds", "35791394"}, seconds, e)) << e;
}

TEST(InputScriptFaults, ATimeThatIsNotFiniteIsRefused) {
  // 1e39 is an ordinary number as a double but lies above the largest float, about 3.4e38, so it
  // is refused together with the infinities.
  for (const char* text : {"inf tap 1 1", "Infinity tap 1 1", "nan tap 1 1", "1e39 tap 1 1"}) {
    SCOPED_TRACE(text);
    std::vector<bombrun::InputEvent> out;
    std::string e;
    EXPECT_FALSE(bombrun::ParseInputScript(text, out, e));
    EXPECT_EQ(e, "input script line 1: expected a time in seconds");
  }
}

}  // namespace
}  // namespace runner_faults_test
