#pragma once
// Logs that a long run keeps appending to (the SDK stand-in's calls, the
// audio commands) keep a bounded tail: call KeepTail before each append.
// Once a log holds 2 * keep entries, all but the last `keep` are dropped, so
// it stays between `keep` and 2 * keep entries at a constant cost per entry.

#include <cstddef>
#include <vector>

namespace eng {

template <class T>
void KeepTail(std::vector<T>& log, std::size_t keep) {
  if (log.size() < 2 * keep) return;
  log.erase(log.begin(), log.end() - static_cast<std::ptrdiff_t>(keep));
}

}  // namespace eng
