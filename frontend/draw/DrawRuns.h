#pragma once
// Groups draws given in painter's order into runs of one kind (opaque
// triangles, see-through ones, one text) so that the renderer gets few
// calls, without changing a pixel: a draw may move before earlier draws of
// other kinds only when their boxes on the target share no tile, so any
// two draws that can touch one pixel keep their order. Tiles are
// kTilePixels square; a box is widened by a pixel on each side.
//
// The kinds a caller gives are small numbers; a draw that may not share its
// run with any other (a text with its own texture) says so.

#include <cstdint>
#include <vector>

namespace frontend {

class DrawRuns {
 public:
  static constexpr int kTilePixels = 16;

  // The tiles a box reaches: columns c0..c1, rows r0..r1 (none when c0 > c1).
  struct Area {
    std::uint16_t c0 = 1, r0 = 1, c1 = 0, r1 = 0;
  };

  // Starts a frame of draws on a target of that size.
  void Begin(float width, float height);
  // The tiles of a box on the target (x0 <= x1, y0 <= y1; parts outside the
  // target count for nothing, a box with a coordinate that is not a number
  // reaches every tile).
  Area AreaOf(float x0, float y0, float x1, float y1) const;
  // The next draw in painter's order: its tiles and its kind. Answers the
  // run it joins.
  int Add(Area area, int kind, bool shares = true);
  int Add(float x0, float y0, float x1, float y1, int kind, bool shares = true) {
    return Add(AreaOf(x0, y0, x1, y1), kind, shares);
  }

  int runs() const { return static_cast<int>(runKinds_.size()); }
  int kindOf(int run) const { return runKinds_[static_cast<std::size_t>(run)]; }
  // The draws' numbers (their order of Add, from 0) in drawing order: run
  // by run, each run's draws in the order they were added; `runStarts`
  // holds where each run begins in it, and its end last.
  void Order(std::vector<int>& draws, std::vector<int>& runStarts) const;

 private:
  int columns_ = 0, rows_ = 0;
  float width_ = 0, height_ = 0;
  std::vector<int> lastRun_;                  // per tile: the latest run that touches it, -1 for none
  std::vector<int> runKinds_;                 // per run
  std::vector<std::vector<int>> runsOfKind_;  // per kind: its sharing runs, rising
  std::vector<int> drawRun_;                  // per draw: its run
  mutable std::vector<int> next_;
};

}  // namespace frontend
