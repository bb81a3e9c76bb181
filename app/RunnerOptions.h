#pragma once
// Command-line options of the bombrun executable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bombrun {

struct RunnerOptions {
  bool headless = false;
  std::string dataRoot;   // player data: --data-dir, $BOMBRUN_DATA, $XDG_DATA_HOME/bombrun, ~/.local/share/bombrun
  std::string assetsDir;  // the game's data folder: --assets, $BOMBRUN_ASSETS, the source tree's data/
  std::uint32_t seed = 0;
  std::optional<double> seconds;
  std::optional<long long> frames;
  std::string remoteFile;
  std::string inputFile;
  bool trace = false;
  bool traceNative = false;      // --trace-native: the trace also shows the native calls that only ask
  bool fetchNever = false;       // --fetch never: the remote fetch completes only on a script's fetch line
  std::string clock;             // --clock YYYY-MM-DDTHH:MM:SS: local wall-clock time at start (empty: the real clock)
  std::string screenshotFile;    // --screenshot: draw offscreen and write the last frame as a PNG
  bool gateReport = false;       // --gate-report [CONFIG]: write the level-gate analysis report and exit
  std::string gateReportConfig;  // the config asset named after --gate-report (empty: the shipped one)
  bool help = false;
};

// Parses argv; on a bad option returns false with a message in `error`.
bool ParseOptions(const std::vector<std::string>& args, RunnerOptions& out, std::string& error);
std::string UsageText();

}  // namespace bombrun
