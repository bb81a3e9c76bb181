#pragma once
// Runs the built `bombrun --headless` as a player or tester starts it and
// keeps what it printed: standard output whole and as lines, standard error
// whole, and the exit code.
//
//   auto r = test_support::RunnerProcess::Run("--frames 30 --trace --data-dir " + dir.path());

#include <string>
#include <vector>

namespace test_support {

class RunnerProcess {
 public:
  struct Result {
    int exitCode = -1;               // -1 when the program did not exit normally
    std::string out;                 // standard output, byte for byte
    std::vector<std::string> lines;  // the same, one entry a line
    std::string err;                 // standard error
  };

  // `args` follow --headless on the command line, as a shell reads them.
  static Result Run(const std::string& args);
};

// Whether a line of `lines` holds `text`, and the index of the first that does
// (-1 when none does).
bool HasLine(const std::vector<std::string>& lines, const std::string& text);
int LineIndex(const std::vector<std::string>& lines, const std::string& text);
// The index of the first line after index `after` that holds `text` (-1
// when none does); `after` -1 searches from the first line.
int LineIndexAfter(const std::vector<std::string>& lines, const std::string& text, int after);

}  // namespace test_support
