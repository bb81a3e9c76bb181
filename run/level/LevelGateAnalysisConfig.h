#pragma once
// The level designers' gate analysis: plays every level of a list greedily
// (at each gate row the variant with the largest bombs x power) and writes a
// Markdown report and a CSV file beside the data folder, each level compared
// with the one analysed before it. It reads the level records and changes
// nothing else. `bombrun --gate-report` runs it.

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "run/level/levelmanager.h"

class LevelGateAnalysisConfig : public eng::Asset {
 public:
  std::vector<eng::Ref<levelmanager>> _levels;  // in the order to analyse; entries may be empty
  std::string _outputFileName = "LevelGateAnalysisReport.txt";

  struct State {
    float bombs = 0;
    float power = 0;
  };
  struct Texts {
    std::string markdown, csv;
    int analyzed = 0;
  };
  enum class Outcome { Written, NoLevels, Refused, WriteFailed };

  // Walks the levels and writes both files; `reportPath` and `csvPath`
  // receive where they went.
  Outcome AnalyzeLevels(std::string* reportPath = nullptr, std::string* csvPath = nullptr) const;
  // The two texts of the report, without writing them.
  Texts BuildTexts() const;
  // The report's path: beside the data folder. Empty when the file name is
  // not a plain file name (it then warns).
  std::string GetSavePath() const;

  static State AnalyzeLevelBestPath(const levelmanager& level);
  static void ApplyBestVariant(const ringsaction& row, float& bombs, float& power);
  static void ApplyEffect(const ringvalues& variant, float& bombs, float& power);
  // A name without a folder: no separator, not "." or "..", not absolute.
  static bool IsPlainFileName(const std::string& name);
};
