/*
 * Boots an engine without its boot scene, loads one config asset by path and lets it analyse the
 * levels, then turns the outcome into a process exit code. Preferences stay in memory, so a report
 * run leaves the player's own untouched.
 */
#include "app/GateReport.h"

#include <cstdio>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/scene/AssetDatabase.h"
#include "run/level/LevelGateAnalysisConfig.h"

namespace bombrun {

int RunGateReport(const std::string& assetsDir, const std::string& configPath) {
  eng::Engine engine;
  eng::EngineConfig cfg;
  cfg.dataDir = assetsDir;
  cfg.inMemoryPrefs = true;
  cfg.loadBootScene = false;
  cfg.asyncLoadFrames = 0;
  if (!engine.Boot(cfg)) {
    std::fprintf(stderr, "bombrun: cannot boot the data folder %s: %s\n", assetsDir.c_str(),
                 engine.bootError().c_str());
    return 2;
  }
  std::vector<std::string> errors;
  eng::Asset* asset = eng::AssetDatabase::Get().Load(configPath, &errors);
  // The cast of a null asset is null too, so one test covers a failed load and a wrong type; asset
  // itself then tells which message to print.
  auto* config = dynamic_cast<LevelGateAnalysisConfig*>(asset);
  if (!config) {
    std::fprintf(stderr, "bombrun: --gate-report: %s in %s is %s\n", configPath.c_str(), assetsDir.c_str(),
                 asset ? "not a LevelGateAnalysisConfig" : "missing or unreadable");
    for (const std::string& e : errors) std::fprintf(stderr, "  %s\n", e.c_str());
    return 2;
  }
  const auto outcome = config->AnalyzeLevels();
  engine.Quit();
  return outcome == LevelGateAnalysisConfig::Outcome::Written ? 0 : 1;
}

}  // namespace bombrun
