// The level-gate analysis: the greedy walk of a level's gate rows, the
// report's rows and summary, and where (and whether) the files are written.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/AssetDatabase.h"
#include "engine/storage/File.h"
#include "engine/testing/World.h"
#include "run/level/LevelGateAnalysisConfig.h"
#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using Action = ringvalues::action;
using Func = ringvalues::Func;

// Builds one gate. Leaving out the last argument gives DeciVal 0, which makes a multiply gate take
// its factor from Value.
ringvalues Gate(Action action, Func func, int value, float deci = 0) {
  ringvalues v;
  v.Action = action;
  v.variations = func;
  v.Value = value;
  v.DeciVal = deci;
  return v;
}
// Builds a row from its gates; the other fields of the row keep their defaults.
ringsaction Row(std::vector<ringvalues> gates) {
  ringsaction r;
  r.count = std::move(gates);
  return r;
}

// In the walk, a gate on Levels changes the power and a gate on Count changes the bombs.
const ringvalues kPower10 = Gate(Action::add, Func::Levels, 10);
const ringvalues kBombs5 = Gate(Action::add, Func::Count, 5);
const ringvalues kBombs3 = Gate(Action::add, Func::Count, 3);
const ringvalues kBombs2 = Gate(Action::add, Func::Count, 2);
const ringvalues kPower3 = Gate(Action::add, Func::Levels, 3);

// The world is a fixture member, so it stands before a test body registers its first level.
struct LevelGateFixture : ::testing::Test {
  eng::testing::World world;
  // The asset database takes ownership of the record. The pointer returned is borrowed, and the
  // tests put it into a config's _levels without freeing it.
  levelmanager* Level(const std::string& name, std::vector<ringsaction> rows) {
    auto level = std::make_unique<levelmanager>();
    level->set_name(name);
    level->rings = std::move(rows);
    return static_cast<levelmanager*>(eng::AssetDatabase::Get().Add("assets/test/" + name, std::move(level)));
  }
};

// The state starts at 0 bombs and 0 power, and each row contributes at most one gate: the one with
// the largest product of bombs and power, then the largest sum, then the earliest. In the first
// case +10 power beats +5 bombs by sum (10 against 5, both products 0). In the next row x2 bombs
// leaves the product at 0, while +3 bombs makes it 30, so the walk ends at 3 and 10.
TEST_F(LevelGateFixture, TheWalkTakesTheBestVariantOfEachRow) {
  struct Case {
    const char* what;
    std::vector<ringsaction> rows;
    float bombs, power;
  };
  const std::vector<Case> cases = {
      {"at 0 bombs and 0 power the sum decides; x2 leaves the product at 0",
       {Row({kPower10, kBombs5}), Row({Gate(Action::multiply, Func::Count, 2), kBombs3})},
       3,
       10},
      {"a divide-only row leaves the state",
       {Row({kBombs2}), Row({kPower3}), Row({Gate(Action::divide, Func::Count, 2)})},
       2,
       3},
      {"a fire-rate row leaves the state",
       {Row({kBombs2}), Row({kPower3}), Row({Gate(Action::add, Func::FireRate, 9)})},
       2,
       3},
      {"a subtracting gate does nothing here",
       {Row({kBombs2}), Row({kPower3}), Row({Gate(Action::sub, Func::Levels, 3)})},
       2,
       3},
      {"DeciVal 0 and Value 0 multiply by 1",
       {Row({kBombs2}), Row({kPower3}), Row({Gate(Action::multiply, Func::Levels, 0, 0)})},
       2,
       3},
      {"Value is the factor when DeciVal is 0",
       {Row({kBombs2}), Row({kPower3}), Row({Gate(Action::multiply, Func::Levels, 3)})},
       2,
       9},
      {"DeciVal wins over Value",
       {Row({kBombs2}), Row({kPower3}), Row({Gate(Action::multiply, Func::Levels, 3, 1.5f)})},
       2,
       4.5f},
      {"a factor below 1 is not taken",
       {Row({kBombs2}), Row({kPower3}), Row({Gate(Action::multiply, Func::Count, 0, 0.5f)})},
       2,
       3},
      {"an empty row is skipped", {Row({kBombs2}), Row({}), Row({kPower3})}, 2, 3},
      {"equal product and sum: the earlier variant stays",
       {Row({kBombs3}), Row({kPower3}), Row({Gate(Action::add, Func::Count, 1), Gate(Action::add, Func::Levels, 1)})},
       4,
       3},
      {"equal product and sum, the other order",
       {Row({kBombs3}), Row({kPower3}), Row({Gate(Action::add, Func::Levels, 1), Gate(Action::add, Func::Count, 1)})},
       3,
       4},
      {"equal product, larger sum wins", {Row({kBombs2}), Row({Gate(Action::add, Func::Levels, 0), kPower3})}, 2, 3},
      {"no rows: 0 and 0", {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The analysis reads the rows through the record it is given, so this level needs no place in
    // the asset database.
    levelmanager level;
    level.rings = c.rows;
    const auto s = LevelGateAnalysisConfig::AnalyzeLevelBestPath(level);
    // The float comparison allows for rounding, as a factor such as 1.5 gives results like 4.5.
    EXPECT_FLOAT_EQ(s.bombs, c.bombs);
    EXPECT_FLOAT_EQ(s.power, c.power);
  }
}

TEST_F(LevelGateFixture, TheReportHasAHeaderARowPerLevelAndASummary) {
  LevelGateAnalysisConfig config;
  // The null entry is skipped but still uses up its index, so L3 is listed as 2. Its delta is
  // measured against L1, the last level analysed: 3 x 10 less 2 x 5 is 20.
  config._levels = {Level("L1", {Row({kBombs2}), Row({Gate(Action::add, Func::Levels, 5)})}), nullptr,
                    Level("L3", {Row({kBombs3}), Row({kPower10})})};
  const auto t = config.BuildTexts();
  EXPECT_EQ(t.analyzed, 2);
  // The first level has nothing before it, so its delta is 0 and it does not count as improved.
  // The summary therefore divides by the comparisons, 1, and not by the 2 levels. The two spaces
  // at the line ends are Markdown line breaks and belong to the expected text.
  EXPECT_EQ(t.markdown,
            "# Level Gate Analysis (Power & Bomb buffs)\n\n"
            "| # | Level | Bombs (best) | Power (best) | Combined | \xCE\x94 Combined vs prev | Improved |\n"
            "|---|-------|--------------|--------------|----------|--------------------|----------|\n"
            "| 0 | L1 | 2 | 5 | 10 | 0 | No |\n"
            "| 2 | L3 | 3 | 10 | 30 | +20 | Yes |\n"
            "\n## Summary\nLevels analyzed: 2  \nImproved vs previous: 1/1 (100.0% )  \n\n");
  // The CSV has the same values, but a rise is written without the plus sign that the Markdown
  // table shows.
  EXPECT_EQ(t.csv,
            "Index;Level;Bombs;Power;Combined;DeltaVsPrev;Improved\n"
            "0;L1;2;5;10;0;No\n"
            "2;L3;3;10;30;20;Yes\n");
}

TEST_F(LevelGateFixture, ASingleLevelHasNoImprovedLineAndAFallShowsItsSign) {
  LevelGateAnalysisConfig single;
  single._levels = {Level("Only", {Row({kBombs2}), Row({kPower3})})};
  const auto one = single.BuildTexts();
  EXPECT_NE(one.markdown.find("| 0 | Only | 2 | 3 | 6 | 0 | No |\n"), std::string::npos);
  // With no comparison to report, the blank line follows the level count directly.
  EXPECT_NE(one.markdown.find("Levels analyzed: 1  \n\n"), std::string::npos);
  EXPECT_EQ(one.markdown.find("Improved vs previous"), std::string::npos);

  // 2 x 5 = 10, then 1.5 x 5 = 7.5: a delta of -2.5; an equal level is not improved.
  LevelGateAnalysisConfig fall;
  // The second and third levels reach the same state: 1 bomb, then 5 power, then DeciVal 1.5 turns
  // 1 bomb into 1.5. The third thus has a delta of 0.
  fall._levels = {
      Level("Ten", {Row({kBombs2}), Row({Gate(Action::add, Func::Levels, 5)})}),
      Level("SevenHalf", {Row({Gate(Action::add, Func::Count, 1)}), Row({Gate(Action::add, Func::Levels, 5)}),
                          Row({Gate(Action::multiply, Func::Count, 0, 1.5f)})}),
      Level("Same", {Row({Gate(Action::add, Func::Count, 1)}), Row({Gate(Action::add, Func::Levels, 5)}),
                     Row({Gate(Action::multiply, Func::Count, 0, 1.5f)})})};
  const auto t = fall.BuildTexts();
  EXPECT_NE(t.markdown.find("| 1 | SevenHalf | 1.5 | 5 | 7.5 | -2.5 | No |\n"), std::string::npos) << t.markdown;
  EXPECT_NE(t.markdown.find("| 2 | Same | 1.5 | 5 | 7.5 | 0 | No |\n"), std::string::npos) << t.markdown;
  EXPECT_NE(t.csv.find("1;SevenHalf;1.5;5;7.5;-2.5;No\n"), std::string::npos) << t.csv;
  // Three levels give two comparisons. Neither a fall nor a tie is an improvement, hence 0 of 2.
  EXPECT_NE(t.markdown.find("Improved vs previous: 0/2 (0.0% )  \n"), std::string::npos) << t.markdown;
}

// The output goes to the parent of the data folder, here the temporary folder itself. A name is
// taken if it is a plain file name; separators of either kind, dot names, an empty name and a
// double dot inside a name are refused.
TEST_F(LevelGateFixture, TheFilesLandBesideTheDataFolderUnderAPlainFileNameOnly) {
  test_support::TempFolder dir("bombrun-gate-report");
  std::filesystem::create_directory(dir / "data");
  eng::AssetDatabase::Get().SetDataDir(dir / "data");
  LevelGateAnalysisConfig config;
  config._levels = {Level("L1", {Row({kBombs2}), Row({kPower3})})};
  struct Case {
    std::string name;
    bool written;
  };
  // Report.csv is refused although it is a plain name: the table's name is the report's with its
  // ending changed to .csv, so both texts would go to one file.
  const std::vector<Case> cases = {
      {"Report.txt", true},
      {"Report", true},
      {"../Report.txt", false},
      {"sub/Report.txt", false},
      {dir / "Abs.txt", false},
      {"..", false},
      {".", false},
      {"a..b.txt", false},
      {"", false},
      {"Report.csv", false},
      {"back\\slash.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("name '" + c.name + "'");
    std::filesystem::remove_all(dir.path() + "/out");
    config._outputFileName = c.name;
    std::string report, csv;
    const auto outcome = config.AnalyzeLevels(&report, &csv);
    EXPECT_EQ(outcome == LevelGateAnalysisConfig::Outcome::Written, c.written);
    if (c.written) {
      EXPECT_EQ(report, dir / c.name);
      // The expected table name is cut at the last dot, or taken whole if there is none:
      // Report.txt and Report both lead to Report.csv.
      EXPECT_EQ(csv,
                dir / (c.name.substr(0, c.name.rfind('.') == std::string::npos ? c.name.size() : c.name.rfind('.')) +
                       ".csv"));
      EXPECT_EQ(eng::File::ReadAllText(report), config.BuildTexts().markdown);
      EXPECT_EQ(eng::File::ReadAllText(csv), config.BuildTexts().csv);
      std::filesystem::remove(report);
      std::filesystem::remove(csv);
    }
    // The data entry is a directory and is not counted. Once the two expected files are removed,
    // any regular file left in the folder is one that should not have been written.
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 0u);
  }
  // A config without levels reports NoLevels, and the path arguments may be left out.
  LevelGateAnalysisConfig none;
  EXPECT_EQ(none.AnalyzeLevels(), LevelGateAnalysisConfig::Outcome::NoLevels);
}

// The shipped config over the shipped levels, through the runner.
TEST(LevelGateReportRunnerTest, TheShippedConfigWritesBothFilesBesideTheDataFolder) {
  // The data folder is linked into a temporary folder, so the files land beside the link and not
  // in the source tree.
  test_support::TempFolder dir("bombrun-gate-runner");
  std::filesystem::create_directory_symlink(std::string(BOMBRUN_SOURCE_DIR) + "/data", dir / "data");
  auto r = test_support::RunnerProcess::Run("--gate-report --assets " + (dir / "data"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string report = dir / "LevelGateAnalysisReport.txt", csv = dir / "LevelGateAnalysisReport.csv";
  // The message may come on either stream, so both are searched together.
  EXPECT_NE((r.out + r.err).find("LevelGateAnalysis: report saved to " + report + " and CSV to " + csv),
            std::string::npos)
      << r.out << r.err;
  const std::string md = eng::File::ReadAllText(report), table = eng::File::ReadAllText(csv);
  // A reverse search limited to position 0 is a starts-with test: it gives 0 when the text begins
  // this way.
  EXPECT_EQ(md.rfind("# Level Gate Analysis (Power & Bomb buffs)\n\n| # | Level |", 0), 0u) << md;
  EXPECT_NE(md.find("\n| 0 | Level01 | "), std::string::npos) << md;
  EXPECT_NE(md.find("\n| 21 | "), std::string::npos) << md;
  EXPECT_NE(md.find("## Summary\nLevels analyzed: 22  \nImproved vs previous: "), std::string::npos) << md;
  EXPECT_EQ(table.rfind("Index;Level;Bombs;Power;Combined;DeltaVsPrev;Improved\n0;Level01;", 0), 0u) << table;
  std::size_t rows = 0;
  for (char ch : table) rows += ch == '\n' ? 1 : 0;
  // One header line and 22 levels, each ended by a newline.
  EXPECT_EQ(rows, 23u);

  // A config that cannot be loaded and an asset of another type both end with exit code 2, which a
  // caller can tell from the 0 of a written report.
  auto missing = test_support::RunnerProcess::Run("--gate-report assets/run/NoSuchConfig --assets " + (dir / "data"));
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("missing or unreadable"), std::string::npos) << missing.err;
  auto wrongType =
      test_support::RunnerProcess::Run("--gate-report assets/run/levels/Level01 --assets " + (dir / "data"));
  EXPECT_EQ(wrongType.exitCode, 2);
}

}  // namespace
