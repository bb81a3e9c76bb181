#pragma once
// `bombrun --gate-report [CONFIG]`: writes the level-gate analysis report of
// a `LevelGateAnalysisConfig` asset of the data folder and exits.

#include <string>

namespace bombrun {

// The asset analysed when the option names none.
inline constexpr const char* kDefaultGateReportConfig = "assets/run/LevelGateAnalysisConfig";

// 0 when both files were written; 2 when the config is missing or is no
// level-gate analysis config; 1 when the analysis wrote nothing.
int RunGateReport(const std::string& assetsDir, const std::string& configPath);

}  // namespace bombrun
