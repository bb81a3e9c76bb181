/*
 * Estimates how strong a stack the best gates of each level give and saves the comparison as two
 * files. AnalyzeLevels drives it: BuildTexts walks the list, AnalyzeLevelBestPath takes one level
 * row by row through ApplyBestVariant, and that tries each gate on copies of the two values with
 * ApplyEffect. GetSavePath then settles the target or refuses the name. Each level starts again
 * from 0 bombs and 0 power; only the combined value and the counts pass from one level to the
 * next.
 */
#include "run/level/LevelGateAnalysisConfig.h"

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/text/Text.h"
#include "engine/math/scalar/Mathf.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"

ENG_ASSET(LevelGateAnalysisConfig, eng::Asset)
ENG_FIELDS(LevelGateAnalysisConfig, _levels, _outputFileName)

namespace {
constexpr const char* kLineBreak = "\n";
}  // namespace

void LevelGateAnalysisConfig::ApplyEffect(const ringvalues& v, float& bombs, float& power) {
  const float factor = v.DeciVal != 0 ? v.DeciVal : (v.Value != 0 ? static_cast<float>(v.Value) : 1.f);
  float* target = nullptr;
  if (v.variations == ringvalues::Func::Levels) target = &power;
  if (v.variations == ringvalues::Func::Count) target = &bombs;
  // Gates on anything other than bombs or power change nothing here. Subtract and divide gates
  // match neither action below, so they too leave the values alone and cannot beat the current
  // best.
  if (!target) return;
  if (v.Action == ringvalues::action::add) *target += static_cast<float>(v.Value);
  if (v.Action == ringvalues::action::multiply) *target *= factor;
}

void LevelGateAnalysisConfig::ApplyBestVariant(const ringsaction& row, float& bombs, float& power) {
  // The best starts as the untouched values, so a row with no improving gate leaves bombs and
  // power as they were.
  float bestBombs = bombs, bestPower = power;
  float bestProduct = bombs * power, bestSum = bombs + power;
  for (const ringvalues& variant : row.count) {
    float b = bombs, p = power;
    ApplyEffect(variant, b, p);
    const float product = b * p, sum = b + p;
    // The sum breaks ties, and the walk depends on it at the start: from 0 and 0, adding 5 bombs
    // still gives product 0, so only the sum 5 > 0 gets it chosen. When product and sum both tie,
    // the earlier gate stays.
    if (product > bestProduct || (eng::Mathf::Approximately(bestProduct, product) && sum > bestSum)) {
      bestBombs = b;
      bestPower = p;
      bestProduct = product;
      bestSum = sum;
    }
  }
  bombs = bestBombs;
  power = bestPower;
}

LevelGateAnalysisConfig::State LevelGateAnalysisConfig::AnalyzeLevelBestPath(const levelmanager& level) {
  State s;
  for (const ringsaction& row : level.rings)
    if (!row.count.empty()) ApplyBestVariant(row, s.bombs, s.power);
  return s;
}

LevelGateAnalysisConfig::Texts LevelGateAnalysisConfig::BuildTexts() const {
  Texts t;
  const std::string nl = kLineBreak;
  t.markdown = "# Level Gate Analysis (Power & Bomb buffs)" + nl + nl +
               "| # | Level | Bombs (best) | Power (best) | Combined | \xCE\x94 Combined vs prev | Improved |" + nl +
               "|---|-------|--------------|--------------|----------|--------------------|----------|" + nl;
  t.csv = "Index;Level;Bombs;Power;Combined;DeltaVsPrev;Improved" + nl;
  float previous = 0;
  int improvedCount = 0;
  for (std::size_t j = 0; j < _levels.size(); ++j) {
    const levelmanager* level = _levels[j].get();
    // A skipped slot keeps its number: with slot 1 empty the rows are numbered 0 and 2.
    if (!level) continue;
    const State s = AnalyzeLevelBestPath(*level);
    const float combined = s.bombs * s.power;
    // Counted by analysed levels rather than by j, so an empty first slot does not make the first
    // real level compare with 0.
    const bool first = t.analyzed == 0;
    const float delta = first ? 0.f : combined - previous;
    const bool improved = !first && combined > previous;
    improvedCount += improved ? 1 : 0;
    const std::string yesNo = improved ? "Yes" : "No";
    const int index = static_cast<int>(j);
    t.markdown += eng::text::Format("| {0} | {1} | {2} | {3} | {4} | {5:+0.##;-0.##;0} | {6} |", index, level->name(),
                                    s.bombs, s.power, combined, delta, yesNo) +
                  nl;
    t.csv += eng::text::Format("{0};{1};{2};{3};{4};{5};{6}", index, level->name(), s.bombs, s.power, combined, delta,
                               yesNo) +
             nl;
    previous = combined;
    ++t.analyzed;
  }
  t.markdown += nl + "## Summary" + nl + eng::text::Format("Levels analyzed: {0}  ", t.analyzed) + nl;
  // A number of levels gives one comparison fewer: 3 improvements among 5 levels print as 3/4 and
  // 75.0. A single level has none, and the share would divide by zero.
  if (t.analyzed > 1) {
    const float share = static_cast<float>(improvedCount) / static_cast<float>(t.analyzed - 1) * 100.f;
    t.markdown +=
        eng::text::Format("Improved vs previous: {0}/{1} ({2:0.0}% )  ", improvedCount, t.analyzed - 1, share) + nl;
  }
  t.markdown += nl;
  return t;
}

bool LevelGateAnalysisConfig::IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
  // This also refuses two dots inside a longer name, as in "a..b".
  if (name.find("..") != std::string::npos) return false;
  return name.find(':') == std::string::npos;  // no drive letter either
}

std::string LevelGateAnalysisConfig::GetSavePath() const {
  if (!IsPlainFileName(_outputFileName)) {
    eng::Debug::LogWarning("LevelGateAnalysis: the output file name '" + _outputFileName +
                           "' is not a plain file name; nothing is written.");
    return {};
  }
  // The ".." is resolved on the text alone, without asking the file system: a data folder
  // "game/Data" puts the report in "game".
  const std::string path =
      std::filesystem::path(
          eng::Path::Combine(eng::Path::Combine(eng::AssetDatabase::Get().dataDir(), ".."), _outputFileName))
          .lexically_normal()
          .string();
  // The CSV goes to the same name with ".csv"; a report named ".csv" would
  // be overwritten by it.
  if (eng::Path::ChangeExtension(path, ".csv") == path) {
    eng::Debug::LogWarning("LevelGateAnalysis: the output file name '" + _outputFileName +
                           "' is the CSV file's own name; nothing is written.");
    return {};
  }
  return path;
}

LevelGateAnalysisConfig::Outcome LevelGateAnalysisConfig::AnalyzeLevels(std::string* reportPath,
                                                                        std::string* csvPath) const {
  if (_levels.empty()) {
    eng::Debug::LogWarning("LevelGateAnalysis: no levels assigned.");
    return Outcome::NoLevels;
  }
  const Texts t = BuildTexts();
  const std::string path = GetSavePath();
  if (path.empty()) {
    eng::Debug::LogWarning("LevelGateAnalysis: save canceled.");
    return Outcome::Refused;
  }
  const std::string csv = eng::Path::ChangeExtension(path, ".csv");
  // The second write is tried only after the first succeeds, so WriteFailed can leave a new report
  // without its CSV.
  if (!eng::File::WriteAllText(path, t.markdown) || !eng::File::WriteAllText(csv, t.csv)) return Outcome::WriteFailed;
  // The caller's strings are set only when both files are written; every other outcome leaves them
  // untouched.
  if (reportPath) *reportPath = path;
  if (csvPath) *csvPath = csv;
  eng::Debug::Log("LevelGateAnalysis: report saved to " + path + " and CSV to " + csv);
  return Outcome::Written;
}
