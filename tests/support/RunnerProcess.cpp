/*
 * Runs the headless game as a child process and collects its output, then offers searches over the
 * lines. Standard output comes through the pipe and standard error through a scratch file, since
 * popen carries only one stream.
 */
#include "tests/support/RunnerProcess.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/support/TempFolder.h"

namespace test_support {

RunnerProcess::Result RunnerProcess::Run(const std::string& args) {
  TempFolder scratch("bombrun-runner");
  const std::string errFile = scratch / "stderr.txt";
  // The shell splits args, so a value with spaces needs its own quotes.
  const std::string cmd = std::string(BOMBRUN_BINARY_DIR "/bombrun --headless ") + args + " 2>" + errFile;
  Result r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  // Reads to the end before pclose, so the child cannot block on a full pipe.
  for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) r.out.append(buf.data(), n);
  const int status = ::pclose(p);
  // A child ended by a signal has no exit code and gives -1.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) r.lines.push_back(line);
  std::ifstream err(errFile, std::ios::binary);
  std::ostringstream errText;
  errText << err.rdbuf();
  r.err = errText.str();
  return r;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& text) { return LineIndex(lines, text) >= 0; }

int LineIndex(const std::vector<std::string>& lines, const std::string& text) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
  return -1;
}

// Starts behind after, so feeding in the previous hit checks order.
int LineIndexAfter(const std::vector<std::string>& lines, const std::string& text, int after) {
  for (int i = after + 1; i < static_cast<int>(lines.size()); ++i)
    if (lines[static_cast<std::size_t>(i)].find(text) != std::string::npos) return i;
  return -1;
}

}  // namespace test_support
