/*
 * Reads the arguments from left to right into RunnerOptions, then checks options that depend on
 * each other, and last fills empty folders from the environment and built-in defaults. That order
 * lets the command line win over the environment. The value lambda in ParseOptions takes an
 * option's argument and moves the index past it. The first error ends parsing with a message, and
 * a repeated option overwrites its earlier value.
 */
#include "app/RunnerOptions.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "engine/core/text/Text.h"

namespace bombrun {

namespace {

// The longest run the frame counter holds: a run counts its frames in an int.
constexpr long long kMaxFrames = std::numeric_limits<int>::max();

// A value that is missing its option's argument: empty, or the next option.
bool LooksLikeOption(const std::string& v) {
  // A dash followed by a digit is a value, so "-5" reaches the number parser and gets its own
  // message, while "-h" and "--trace" count as options. A lone "-" is a value too.
  if (v.size() < 2 || v[0] != '-') return false;
  return v[1] == '-' || std::isalpha(static_cast<unsigned char>(v[1]));
}

// Unset and empty variables both come back as an empty string, which the fallbacks below treat as
// not given.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}
}  // namespace

std::string UsageText() {
  return "usage: bombrun [--headless] [--data-dir DIR] [--assets DIR] [--seed N]\n"
         "               [--seconds S | --frames N] [--remote FILE] [--input FILE] [--trace]\n"
         "               [--trace-native] [--fetch auto|never] [--clock YYYY-MM-DDTHH:MM:SS]\n"
         "               [--screenshot FILE]\n"
         "       bombrun --gate-report [CONFIG] [--assets DIR]\n"
         "  --headless      run without a window, stepping frames of 1/60 s\n"
         "  --data-dir DIR  player data (preferences, save files)\n"
         "  --assets DIR    the game's data folder (scenes, templates, assets)\n"
         "  --seed N        seed of the random generator\n"
         "  --seconds S     stop after S seconds of game frames\n"
         "  --frames N      stop after N frames\n"
         "  --remote FILE   JSON object of remote-configuration values\n"
         "  --input FILE    scripted input (see README.md)\n"
         "  --fetch auto|never  auto: the remote fetch completes once at start; never: only by a script line\n"
         "  --clock T       the wall clock's local time at start; it then runs with game time\n"
         "  --trace         print one line per scene load, analytics event, ad, grant, preference write, save\n"
         "                  and move of the fire-mode bar\n"
         "  --trace-native  --trace, plus each native call that only asks (remote values, isReady,\n"
         "                  banners, consent)\n"
         "  --screenshot FILE  draw offscreen (no display needed) and write the last frame as a PNG;\n"
         "                  needs --seconds or --frames\n"
         "  --gate-report [CONFIG]  write the level-gate analysis report of the config asset (default\n"
         "                  assets/run/LevelGateAnalysisConfig) beside the data folder and exit\n"
         "Without --headless the game opens a window when a display is present.\n";
}

bool ParseOptions(const std::vector<std::string>& args, RunnerOptions& out, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& dst) {
      // Refusing an option here keeps "--input --trace" from taking "--trace" as a file name and
      // silently losing the trace.
      if (i + 1 >= args.size() || args[i + 1].empty() || LooksLikeOption(args[i + 1])) {
        error = a + " needs a value";
        if (i + 1 < args.size())
          error += args[i + 1].empty() ? " (it is empty)" : " (got the option " + args[i + 1] + ")";
        return false;
      }
      // Advancing i consumes the argument, so the loop's own step lands on the next option.
      dst = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--trace") {
      out.trace = true;
    } else if (a == "--trace-native") {
      out.trace = true;
      out.traceNative = true;
    } else if (a == "--gate-report") {
      out.gateReport = true;
      // The config is optional, so the next word is only peeked at: in "--gate-report --assets
      // DIR" the name stays empty and --assets is read as usual.
      if (i + 1 < args.size() && !args[i + 1].empty() && !LooksLikeOption(args[i + 1]))
        out.gateReportConfig = args[++i];
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad option further along still gives an error instead of
      // the help.
      out.help = true;
    } else if (a == "--data-dir") {
      if (!value(out.dataRoot)) return false;
    } else if (a == "--assets") {
      if (!value(out.assetsDir)) return false;
    } else if (a == "--remote") {
      if (!value(out.remoteFile)) return false;
    } else if (a == "--input") {
      if (!value(out.inputFile)) return false;
    } else if (a == "--fetch") {
      if (!value(v)) return false;
      if (v != "auto" && v != "never") {
        error = "--fetch expects auto or never";
        return false;
      }
      out.fetchNever = v == "never";
    } else if (a == "--clock") {
      if (!value(v)) return false;
      int y, mo, d, h, mi, se;
      char tail = 0;
      // Exactly six conversions are wanted: a trailing character fills tail and makes seven, as in
      // "2024-01-02T03:04:05Z", and a missing field gives fewer. This test must stay first,
      // because after a short match the later numbers are unset. The checks below zero are needed
      // since %d accepts a sign, as in "T-1".
      if (std::sscanf(v.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &se, &tail) != 6 || mo < 1 ||
          mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 59 || y < 1970 || h < 0 || mi < 0 || se < 0) {
        error = "--clock expects a local time YYYY-MM-DDTHH:MM:SS";
        return false;
      }
      out.clock = v;
    } else if (a == "--screenshot") {
      if (!value(out.screenshotFile)) return false;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      std::uint64_t seed = 0;
      // The parser takes 64 bits, so the limit is tested before the cast, which would otherwise
      // wrap 4294967296 to 0.
      if (!eng::text::ParseUInt64(v, seed) || seed > 0xffffffffull) {
        error = "--seed expects a whole number from 0 to 4294967295";
        return false;
      }
      out.seed = static_cast<std::uint32_t>(seed);
    } else if (a == "--seconds") {
      if (!value(v)) return false;
      float s = 0;
      if (!eng::text::ParseFloatInvariant(v, s) || !std::isfinite(s) || !(s >= 0)) {
        error = "--seconds expects a number of seconds";
        return false;
      }
      // The frame count is the seconds times 60 plus 0.5, cut to a whole number, so 2 seconds give
      // 120 frames. The same sum is compared here in double, before a conversion to an integer
      // could overflow.
      if (static_cast<double>(s) * 60 + 0.5 >= static_cast<double>(kMaxFrames) + 1) {
        error =
            "--seconds " + v + " is longer than a run can be (at most " + std::to_string(kMaxFrames / 60) + " seconds)";
        return false;
      }
      out.seconds = s;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      std::uint64_t n = 0;
      if (!eng::text::ParseUInt64(v, n)) {
        error = "--frames expects a whole number";
        return false;
      }
      // Compared while still unsigned, so a huge number can't turn negative and pass.
      if (n > static_cast<std::uint64_t>(kMaxFrames)) {
        error = "--frames " + v + " is more than a run can hold (at most " + std::to_string(kMaxFrames) + ")";
        return false;
      }
      out.frames = static_cast<long long>(n);
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  // These optionals test whether a value was given, not whether it is nonzero, so "--frames 0"
  // counts as a limit here and for --screenshot.
  if (out.seconds && out.frames) {
    error = "give --seconds or --frames, not both";
    return false;
  }
  if (!out.screenshotFile.empty() && !out.seconds && !out.frames) {
    error = "--screenshot needs --seconds or --frames";
    return false;
  }
  // Each step runs only while the folder is still empty, so the first source that is set wins.
  // With none of them set it stays empty and the check below is skipped.
  if (out.dataRoot.empty()) out.dataRoot = Env("BOMBRUN_DATA");
  if (out.dataRoot.empty() && !Env("XDG_DATA_HOME").empty()) out.dataRoot = Env("XDG_DATA_HOME") + "/bombrun";
  if (out.dataRoot.empty() && !Env("HOME").empty()) out.dataRoot = Env("HOME") + "/.local/share/bombrun";
  // A folder that doesn't exist yet is accepted; just an existing path that is no directory is
  // refused. The error_code overloads keep a failed lookup from throwing.
  if (std::error_code ec; !out.dataRoot.empty() && std::filesystem::exists(out.dataRoot, ec) &&
                          !std::filesystem::is_directory(out.dataRoot, ec)) {
    error = "the data folder " + out.dataRoot + " is a file, not a folder";
    return false;
  }
  if (out.assetsDir.empty()) out.assetsDir = Env("BOMBRUN_ASSETS");
#ifdef BOMBRUN_DEFAULT_ASSETS
  if (out.assetsDir.empty()) out.assetsDir = BOMBRUN_DEFAULT_ASSETS;
#endif
  // The last resort is relative, so it depends on the directory the program is started from.
  if (out.assetsDir.empty()) out.assetsDir = "data";
  return true;
}

}  // namespace bombrun
