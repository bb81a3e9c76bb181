#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// NaN keys go last so that the order stays a strict weak order.
bool Before(float a, float b) {
  if (std::isnan(b)) return !std::isnan(a);
  return a < b;
}
}  // namespace

void BroadPhase::Sort() {
  if (entries_.empty()) return;
  // The axis of the widest spread of centres separates the most boxes.
  double sum[3] = {}, sq[3] = {};
  std::size_t counted = 0;
  for (const Entry& e : entries_) {
    const Vec3 c = (e.lo + e.hi) * 0.5f;
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) continue;
    for (int i = 0; i < 3; ++i) {
      sum[i] += c[i];
      sq[i] += static_cast<double>(c[i]) * c[i];
    }
    ++counted;
  }
  int axis = axis_;
  if (counted > 1) {
    double best = -1;
    for (int i = 0; i < 3; ++i) {
      const double var = sq[i] / counted - (sum[i] / counted) * (sum[i] / counted);
      // Keep the current axis unless another is clearly wider, so that the
      // kept order stays useful.
      const double score = i == axis_ ? var * 1.25 : var;
      if (score > best) {
        best = score;
        axis = i;
      }
    }
  }
  const auto less = [axis](const Entry& a, const Entry& b) { return Before(a.lo[axis], b.lo[axis]); };
  if (axis != axis_) {
    axis_ = axis;
    std::sort(entries_.begin(), entries_.end(), less);
    return;
  }
  // Insertion sort over the kept order; when it would move too much (many
  // new or fast boxes), a full sort instead.
  std::size_t moves = 0;
  const std::size_t budget = 8 * entries_.size() + 64;
  for (std::size_t i = 1; i < entries_.size(); ++i) {
    if (!less(entries_[i], entries_[i - 1])) continue;
    Entry e = entries_[i];
    std::size_t j = i;
    while (j > 0 && less(e, entries_[j - 1])) {
      entries_[j] = entries_[j - 1];
      --j;
      if (++moves > budget) break;
    }
    entries_[j] = e;
    if (moves > budget) {
      std::sort(entries_.begin(), entries_.end(), less);
      return;
    }
  }
}

}  // namespace eng
