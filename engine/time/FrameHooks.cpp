/*
 * Keeps a process-wide list of callbacks per frame point, which Register fills and Run calls from
 * the lowest order up.
 */
#include "engine/time/FrameHooks.h"

#include <algorithm>
#include <map>
#include <vector>

namespace eng {

namespace {
struct Hook {
  int order;
  int seq;
  std::function<void()> fn;
};
std::map<FramePoint, std::vector<Hook>>& Hooks() {
  static std::map<FramePoint, std::vector<Hook>> hooks;
  return hooks;
}
}  // namespace

bool FrameHooks::Register(FramePoint point, int order, std::function<void()> fn) {
  auto& list = Hooks()[point];
  static int seq = 0;
  list.push_back({order, ++seq, std::move(fn)});
  // Stable, so equal orders keep their registration sequence; adding 10, 30, then 20 runs as 10,
  // 20, 30.
  std::stable_sort(list.begin(), list.end(), [](const Hook& a, const Hook& b) { return a.order < b.order; });
  return true;
}

void FrameHooks::Run(FramePoint point) {
  auto it = Hooks().find(point);
  if (it == Hooks().end()) return;
  for (const Hook& h : it->second) h.fn();
}

}  // namespace eng
