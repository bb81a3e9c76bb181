#pragma once
// Sort and sweep over world boxes: finds every two boxes that meet, among
// those whose groups can make a contact, without testing all pairs. The
// boxes are sorted along one axis (the one the boxes spread most along) and
// swept in that order against a list of the boxes still open on it.
//
// Trigger contacts need a trigger and a rigid body on one side or the other,
// so a box belongs to one of four groups (trigger bit, body bit) and only
// groups whose bits together make both are compared: static triggers are
// never tested against each other.
//
// The order is kept from one run to the next, so when little has moved the
// sort costs one pass.

#include <cstdint>
#include <vector>

#include "engine/math/space/Bounds.h"

namespace eng {

class BroadPhase {
 public:
  static constexpr std::uint8_t kTrigger = 1, kBody = 2;

  struct Entry {
    Vec3 lo, hi;
    int id = 0;               // the caller's key
    std::uint32_t stamp = 0;  // the caller's check that the key still means the same
    std::uint8_t group = 0;
  };

  // True when boxes of these groups can make a contact.
  static bool GroupsPair(std::uint8_t a, std::uint8_t b) { return (a | b) == (kTrigger | kBody); }
  static std::uint8_t GroupOf(bool trigger, bool body) {
    return static_cast<std::uint8_t>((trigger ? kTrigger : 0) | (body ? kBody : 0));
  }

  // The entries of the last run in its order; the caller updates, drops and
  // appends entries before the next run.
  std::vector<Entry>& entries() { return entries_; }

  // Calls pair(idA, idB) once for every two entries whose boxes meet
  // (touching faces count) and whose groups pair. Boxes with a NaN side
  // meet nothing.
  template <class F>
  void FindPairs(F&& pair);

 private:
  void Sort();

  std::vector<Entry> entries_;
  std::vector<Entry> open_[4];
  int axis_ = 2;
};

template <class F>
void BroadPhase::FindPairs(F&& pair) {
  Sort();
  const int a1 = (axis_ + 1) % 3, a2 = (axis_ + 2) % 3;
  for (auto& list : open_) list.clear();
  for (const Entry& e : entries_) {
    const float start = e.lo[axis_];
    if (start != start) continue;  // NaN: sorted last, meets nothing
    for (std::uint8_t g = 0; g < 4; ++g) {
      if (!GroupsPair(e.group, g)) continue;
      std::vector<Entry>& open = open_[g];
      for (std::size_t k = 0; k < open.size();) {
        const Entry& o = open[k];
        if (o.hi[axis_] < start) {  // closed before this box starts
          open[k] = open.back();
          open.pop_back();
          continue;
        }
        if (o.lo[a1] <= e.hi[a1] && o.hi[a1] >= e.lo[a1] && o.lo[a2] <= e.hi[a2] && o.hi[a2] >= e.lo[a2])
          pair(o.id, e.id);
        ++k;
      }
    }
    open_[e.group].push_back(e);
  }
}

}  // namespace eng
