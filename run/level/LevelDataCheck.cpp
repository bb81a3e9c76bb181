/*
 * Finds level data that the run could not play as written and describes each finding in a line of
 * text. CheckAsset looks at one loaded asset by itself; CheckScene holds the levels listed by each
 * layout against that scene's lists and templates. Both share the row helpers and only append to
 * the caller's list, so lines from many assets and scenes can be gathered in one place. A finding
 * does not end the pass, and the level data is only read.
 */
#include "run/level/LevelDataCheck.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "progression/upgradestats/UpgradeStatsBombDropLevelConfig.h"
#include "run/gamemanager.h"
#include "run/level/levelmanager.h"
#include "run/level/ringmanager.h"
#include "run/level/ringsParent.h"
#include "run/obstacles/ObsManager.h"

namespace {
// The zero-based index stands beside the name, so a row can be found even when names are empty or
// repeated.
std::string RowName(int i, const ringsaction& row) { return "row " + std::to_string(i) + " ('" + row.name + "')"; }

// Rows with gates, and gate values that cannot turn an increase into a
// decrease or divide by zero.
void CheckRows(const std::vector<ringsaction>& rows, const std::string& where, std::vector<std::string>& problems) {
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const ringsaction& row = rows[static_cast<std::size_t>(i)];
    if (row.count.empty()) problems.push_back(where + RowName(i, row) + " has no gates");
    for (int j = 0; j < static_cast<int>(row.count.size()); ++j) {
      const ringvalues& g = row.count[static_cast<std::size_t>(j)];
      const std::string gate = where + RowName(i, row) + " gate " + std::to_string(j) + ": ";
      // Used for the multiply test alone: Value 1 with DeciVal 0.5 is judged as 1.5.
      const float factor = static_cast<float>(g.Value) + g.DeciVal;
      switch (g.Action) {
        case ringvalues::action::add:
        case ringvalues::action::sub:
          // The action carries the direction and Value the size, so a negative add would lower
          // what it should raise.
          if (g.Value < 0) problems.push_back(gate + "a negative operand");
          break;
        case ringvalues::action::multiply:
          // The isfinite test is needed because NaN < 1 is false, which would let a NaN factor
          // pass.
          if (!std::isfinite(factor) || factor < 1) problems.push_back(gate + "a multiply factor below 1");
          break;
        case ringvalues::action::divide:
          // The whole part alone is judged here, so Value 0 with DeciVal 0.5 is reported although
          // the sum is not 0.
          if (g.Value < 1) problems.push_back(gate + "a divisor below 1");
          break;
      }
      if (g.isRV && g.NoAdsValue < 0) problems.push_back(gate + "a negative NoAdsValue");
    }
  }
}

// Rows with more gates than the row templates hold.
void CheckGateCounts(const std::vector<ringsaction>& rows, int maxGates, const std::string& where,
                     std::vector<std::string>& problems) {
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const ringsaction& row = rows[static_cast<std::size_t>(i)];
    if (static_cast<int>(row.count.size()) > maxGates)
      problems.push_back(where + RowName(i, row) + " has " + std::to_string(row.count.size()) +
                         " gates; the row templates hold " + std::to_string(maxGates));
  }
}
// The obstacles a row asks for against what the scene can make of them: the
// obstacle maker's templates by number and the layout's rocket template.
void CheckObstacles(const std::vector<ringsaction>& rows, const ringmanager& layout, const std::string& where,
                    std::vector<std::string>& problems) {
  // Without an assigned maker the template checks are left out; the negative obsCount and rocket
  // checks still run.
  const ObsManager* maker = layout.obsM.get();
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const ringsaction& row = rows[static_cast<std::size_t>(i)];
    const std::string at = where + RowName(i, row) + " ";
    if (row.isObs) {
      if (row.smallObs.obsCount < 0) problems.push_back(at + "has a negative obsCount");
      if (maker && (row.smallObs.obsNo < 0 || row.smallObs.obsNo >= static_cast<int>(maker->smallObs.size())))
        problems.push_back(at + "asks for small obstacle " + std::to_string(row.smallObs.obsNo) + "; there are " +
                           std::to_string(maker->smallObs.size()));
    }
    if (row.isRocket && !layout.rocketPrefab)
      problems.push_back(at + "has a rocket but the layout has no rocketPrefab");
    // isArmed picks which of the two drone templates has to exist.
    if (row.isDrones && maker && !(row.drones.isArmed ? maker->ArmedDrone : maker->Normaldrone))
      problems.push_back(at + "has drones but the obstacle maker has no such drone template");
    // With three barriers the numbers 0 to 2 pass and 3 is reported.
    for (const ringvalues& g : row.count)
      if (g.isAddon && maker && static_cast<int>(g.addOns) >= static_cast<int>(maker->ringAddOns.size()))
        problems.push_back(at + "asks for barrier " + std::to_string(static_cast<int>(g.addOns)) + "; there are " +
                           std::to_string(maker->ringAddOns.size()));
  }
}

}  // namespace

void LevelDataCheck::CheckAsset(const eng::Asset& asset, const std::string& path, std::vector<std::string>& problems) {
  const std::string where = path + ": ";
  // The asset's runtime type decides the checks. A bomb-drop level has its rows checked and
  // returns here; a level record also gets the drop and power checks below; any other asset adds
  // no line, so callers need not sort assets first.
  if (const auto* bombDrop = dynamic_cast<const UpgradeStatsBombDropLevelConfig*>(&asset)) {
    if (bombDrop->rings.empty()) problems.push_back(where + "the bomb-drop level has no rows");
    CheckRows(bombDrop->rings, where, problems);
    return;
  }
  const auto* level = dynamic_cast<const levelmanager*>(&asset);
  if (!level) return;
  if (level->rings.empty()) problems.push_back(where + "the level has no rows");
  // BombDropNo may equal the row count, since the last row can trigger the drop: with 10 rows, 10
  // passes and 11 is reported.
  if (level->BombDropNo > static_cast<int>(level->rings.size()))
    problems.push_back(where + "BombDropNo " + std::to_string(level->BombDropNo) + " is past the last row");
  // Written as a negated comparison so that NaN is reported along with 0 and negative values.
  if (!(level->maxPower > 0))
    problems.push_back(where + "maxPower must be above 0 (the stars are measured against it)");
  if (level->minPower > level->maxPower) problems.push_back(where + "minPower is above maxPower");
  CheckRows(level->rings, where, problems);
}

void LevelDataCheck::CheckScene(const std::string& scene, std::vector<std::string>& problems) {
  for (ringmanager* layout : eng::Object::FindObjectsOfType<ringmanager>(true)) {
    const gamemanager* gm = layout->gM.get();
    // The smaller template sets the limit, as a row may be made from either one: with 3 and 2
    // gates maxGates becomes 2. With no template assigned the huge start value stays and no row is
    // reported.
    int maxGates = 1 << 30;
    for (const ringsParent* tpl : {layout->ringPrefab.get(), layout->TopDownringPrefab.get()})
      if (tpl) maxGates = std::min(maxGates, static_cast<int>(tpl->ringsC.size()));
    // The sources are joined so that one loop serves them all. A level listed twice is checked,
    // and reported, twice.
    std::vector<eng::Ref<levelmanager>> all = layout->levels;
    for (const auto* list : {&layout->newLevels, &layout->RVLevels, &layout->upgradeStatsLevels, &layout->attacklevels})
      all.insert(all.end(), list->begin(), list->end());
    for (const LevelSequence& seq : layout->RemoteConfigLevels)
      all.insert(all.end(), seq.levels.begin(), seq.levels.end());
    if (layout->levels.empty()) problems.push_back(scene + ": the layout's level list is empty");
    for (const auto& ref : all) {
      const levelmanager* level = ref.get();
      if (!level) {
        problems.push_back(scene + ": the layout lists an empty level slot");
        continue;
      }
      const std::string where = scene + ": level '" + level->assetPath() + "': ";
      const int bg = level->bgNo;
      // One bgNo picks from several parallel lists, so it is tested against the length of each
      // list on its own.
      auto fits = [&](std::size_t n, const char* list) {
        if (bg < 0 || bg >= static_cast<int>(n))
          problems.push_back(where + "bgNo " + std::to_string(bg) + " is outside " + list + " (" + std::to_string(n) +
                             ")");
      };
      // A list is tested only when the object it belongs to is present; a scene without fog gets
      // no fog lines.
      if (layout->BgParent) fits(static_cast<std::size_t>(layout->BgParent->childCount()), "the backgrounds");
      if (layout->fogMesh) {
        fits(layout->fogYPos.size(), "fogYPos");
        fits(layout->fogMats.size(), "fogMats");
      }
      if (gm) {
        fits(gm->skies.size(), "the skies");
        fits(gm->fogColor.size(), "fogColor");
      }
      CheckGateCounts(level->rings, maxGates, where, problems);
      CheckObstacles(level->rings, *layout, where, problems);
    }
    for (const auto& ref : layout->upgradeStatsBombDropLevels) {
      const UpgradeStatsBombDropLevelConfig* bombDrop = ref.get();
      if (!bombDrop) {
        problems.push_back(scene + ": the layout lists an empty bomb-drop level slot");
        continue;
      }
      // The background is not tested here because a composed level takes its bgNo from the flight
      // level.
      CheckGateCounts(bombDrop->rings, maxGates,
                      scene + ": bomb-drop level '" + bombDrop->assetPath() + "': ", problems);
    }
    if (static_cast<int>(layout->InnerRings.size()) < 7)
      problems.push_back(scene + ": the layout needs seven gate faces, it has " +
                         std::to_string(layout->InnerRings.size()));
  }
}
