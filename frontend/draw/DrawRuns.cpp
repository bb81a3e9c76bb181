/*
 * Sorts a frame's draws into few runs while keeping the order of draws that may overlap. Begin
 * sizes a grid of tiles, each remembering the latest run that touched it; AreaOf turns a box into
 * tiles, and Add uses them to find the earliest run the draw may join. Order then lists the draws
 * run by run. Begin must come before the first Add of a frame, as it sets up the grid and drops
 * the last frame's runs.
 */
#include "frontend/draw/DrawRuns.h"

#include <algorithm>
#include <cmath>

namespace frontend {

void DrawRuns::Begin(float width, float height) {
  width_ = std::max(0.f, width);
  height_ = std::max(0.f, height);
  // At least one tile even on an empty target, and no more than an Area's 16-bit indices can hold.
  // A width of 100 gives 7 columns.
  columns_ = std::clamp(static_cast<int>(std::ceil(width_ / kTilePixels)), 1, 0xFFFF);
  rows_ = std::clamp(static_cast<int>(std::ceil(height_ / kTilePixels)), 1, 0xFFFF);
  lastRun_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), -1);
  runKinds_.clear();
  for (std::vector<int>& runs : runsOfKind_) runs.clear();
  drawRun_.clear();
}

DrawRuns::Area DrawRuns::AreaOf(float x0, float y0, float x1, float y1) const {
  Area a;
  // Only a NaN differs from itself.
  if (!(x0 == x0 && y0 == y0 && x1 == x1 && y1 == y1)) {
    a.c0 = a.r0 = 0;
    a.c1 = static_cast<std::uint16_t>(columns_ - 1);
    a.r1 = static_cast<std::uint16_t>(rows_ - 1);
    return a;
  }
  x0 -= 1;
  y0 -= 1;
  x1 += 1;
  y1 += 1;
  if (x1 < 0 || y1 < 0 || x0 > width_ || y0 > height_) return a;  // wholly outside: no tile
  const float tile = static_cast<float>(kTilePixels);
  a.c0 = static_cast<std::uint16_t>(std::min(columns_ - 1, static_cast<int>(std::max(0.f, x0) / tile)));
  a.r0 = static_cast<std::uint16_t>(std::min(rows_ - 1, static_cast<int>(std::max(0.f, y0) / tile)));
  // A box ending exactly at a width of 32 would give column 2 of columns 0 and 1, hence the cap.
  a.c1 = static_cast<std::uint16_t>(std::min(columns_ - 1, static_cast<int>(std::min(x1, width_) / tile)));
  a.r1 = static_cast<std::uint16_t>(std::min(rows_ - 1, static_cast<int>(std::min(y1, height_) / tile)));
  return a;
}

int DrawRuns::Add(Area area, int kind, bool shares) {
  const std::size_t k = static_cast<std::size_t>(std::max(0, kind));
  if (k >= runsOfKind_.size()) runsOfKind_.resize(k + 1);
  std::vector<int>& ofKind = runsOfKind_[k];
  const std::size_t columns = static_cast<std::size_t>(columns_);
  int run = -1;
  if (shares && !ofKind.empty() && ofKind.back() == runs() - 1) {
    run = ofKind.back();  // the newest run is of the kind: no draw after it to pass
  } else {
    // Say run 0 is opaque and run 1 a text. An opaque draw on one of the text's tiles gets after =
    // 1, finds no later opaque run and opens run 2; clear of the text it joins run 0.
    int after = -1;  // the latest run of a draw this one may touch
    for (int r = area.r0; r <= area.r1; ++r) {
      const int* row = lastRun_.data() + static_cast<std::size_t>(r) * columns;
      for (int c = area.c0; c <= area.c1; ++c) after = std::max(after, row[c]);
    }
    if (shares) {
      // The earliest run of the kind at or after that one.
      const auto it = std::lower_bound(ofKind.begin(), ofKind.end(), after);
      if (it != ofKind.end()) run = *it;
    }
    if (run < 0) {
      run = runs();
      runKinds_.push_back(kind);
      // Run numbers only grow, so the list stays sorted for lower_bound. A run that does not share
      // is left out, so no later draw can join it.
      if (shares) ofKind.push_back(run);
    }
  }
  for (int r = area.r0; r <= area.r1; ++r) {
    int* row = lastRun_.data() + static_cast<std::size_t>(r) * columns;
    std::fill(row + area.c0, row + area.c1 + 1, run);  // no later than `run` was there
  }
  drawRun_.push_back(run);
  return run;
}

void DrawRuns::Order(std::vector<int>& draws, std::vector<int>& runStarts) const {
  // A counting sort: draws in runs 0, 1, 0 give starts 0, 2, 3 and the order 0, 2, 1.
  runStarts.assign(static_cast<std::size_t>(runs()) + 1, 0);
  for (const int run : drawRun_) ++runStarts[static_cast<std::size_t>(run) + 1];
  for (std::size_t i = 1; i < runStarts.size(); ++i) runStarts[i] += runStarts[i - 1];
  draws.resize(drawRun_.size());
  // A copy serves as the moving write positions, so runStarts keeps the beginnings.
  next_.assign(runStarts.begin(), runStarts.end() - 1);
  for (std::size_t i = 0; i < drawRun_.size(); ++i)
    draws[static_cast<std::size_t>(next_[static_cast<std::size_t>(drawRun_[i])]++)] = static_cast<int>(i);
}

}  // namespace frontend
