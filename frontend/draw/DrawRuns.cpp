#include "frontend/draw/DrawRuns.h"

#include <algorithm>
#include <cmath>

namespace frontend {

void DrawRuns::Begin(float width, float height) {
  width_ = std::max(0.f, width);
  height_ = std::max(0.f, height);
  columns_ = std::max(1, static_cast<int>(std::ceil(width_ / kTilePixels)));
  rows_ = std::max(1, static_cast<int>(std::ceil(height_ / kTilePixels)));
  lastRun_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), -1);
  runKinds_.clear();
  for (std::vector<int>& runs : runsOfKind_) runs.clear();
  drawRun_.clear();
}

int DrawRuns::Add(float x0, float y0, float x1, float y1, int kind, bool shares) {
  // The tiles the widened box reaches, within the target; a box with a
  // coordinate that is not a number reaches them all.
  int c0 = 0, c1 = columns_ - 1, r0 = 0, r1 = rows_ - 1;
  const bool known = x0 == x0 && y0 == y0 && x1 == x1 && y1 == y1;
  if (known) {
    x0 -= 1;
    y0 -= 1;
    x1 += 1;
    y1 += 1;
    if (x1 < 0 || y1 < 0 || x0 > width_ || y0 > height_) {
      c1 = r1 = -1;  // wholly outside: no tile
    } else {
      const float tile = static_cast<float>(kTilePixels);
      c0 = std::min(columns_ - 1, static_cast<int>(std::max(0.f, x0) / tile));
      r0 = std::min(rows_ - 1, static_cast<int>(std::max(0.f, y0) / tile));
      c1 = std::min(columns_ - 1, static_cast<int>(std::min(x1, width_) / tile));
      r1 = std::min(rows_ - 1, static_cast<int>(std::min(y1, height_) / tile));
    }
  }
  int after = -1;  // the latest run of a draw this one may touch
  for (int r = r0; r <= r1; ++r) {
    const int* row = lastRun_.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_);
    for (int c = c0; c <= c1; ++c) after = std::max(after, row[c]);
  }
  const std::size_t k = static_cast<std::size_t>(std::max(0, kind));
  if (k >= runsOfKind_.size()) runsOfKind_.resize(k + 1);
  std::vector<int>& ofKind = runsOfKind_[k];
  int run = -1;
  if (shares) {
    // The earliest run of the kind at or after that one.
    const auto it = std::lower_bound(ofKind.begin(), ofKind.end(), after);
    if (it != ofKind.end()) run = *it;
  }
  if (run < 0) {
    run = runs();
    runKinds_.push_back(kind);
    if (shares) ofKind.push_back(run);
  }
  for (int r = r0; r <= r1; ++r) {
    int* row = lastRun_.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_);
    std::fill(row + c0, row + c1 + 1, run);  // no later than `run` was there
  }
  drawRun_.push_back(run);
  return run;
}

void DrawRuns::Order(std::vector<int>& draws, std::vector<int>& runStarts) const {
  runStarts.assign(static_cast<std::size_t>(runs()) + 1, 0);
  for (const int run : drawRun_) ++runStarts[static_cast<std::size_t>(run) + 1];
  for (std::size_t i = 1; i < runStarts.size(); ++i) runStarts[i] += runStarts[i - 1];
  draws.resize(drawRun_.size());
  std::vector<int> next(runStarts.begin(), runStarts.end() - 1);
  for (std::size_t i = 0; i < drawRun_.size(); ++i)
    draws[static_cast<std::size_t>(next[static_cast<std::size_t>(drawRun_[i])]++)] = static_cast<int>(i);
}

}  // namespace frontend
