#include "engine/core/JsonValue.h"

#include <algorithm>
#include <new>
#include <utility>

namespace eng::json {

namespace {

// Below the allocator's threshold for mapping fresh pages, so the chunks of
// one document reuse the memory of the documents released before it.
constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

namespace detail {
constinit thread_local NodeArena* tActiveArena = nullptr;
}  // namespace detail

NodeArena::NodeArena() = default;

NodeArena::~NodeArena() {
  for (char* chunk : chunks_) ::operator delete(chunk);
}

void* NodeArena::TakeFromNewChunk(std::size_t bytes) {
  const std::size_t size = std::max(kChunk, bytes);
  next_ = static_cast<char*>(::operator new(size));
  end_ = next_ + size;
  chunks_.push_back(next_);
  void* p = next_;
  next_ += bytes;
  return p;
}

ArenaScope::ArenaScope(NodeArena* arena) : previous_(std::exchange(detail::tActiveArena, arena)) {}
ArenaScope::~ArenaScope() { detail::tActiveArena = previous_; }

}  // namespace eng::json
