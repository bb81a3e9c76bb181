#include "engine/core/JsonValue.h"

#include <algorithm>
#include <new>
#include <utility>

#include "engine/core/memory/Chunks.h"

namespace eng::json {

namespace detail {
constinit thread_local NodeArena* tActiveArena = nullptr;
}  // namespace detail

NodeArena::NodeArena() = default;

NodeArena::~NodeArena() {
  // A node larger than a chunk had a block of its own.
  for (const auto& [chunk, bytes] : chunks_) {
    if (bytes == memory::kChunkBytes)
      memory::GiveBackChunk(chunk);
    else
      ::operator delete(chunk);
  }
}

void* NodeArena::TakeFromNewChunk(std::size_t bytes) {
  // The chunks of one document are given back when it goes, for the next.
  const std::size_t size = std::max(memory::kChunkBytes, bytes);
  next_ = static_cast<char*>(size == memory::kChunkBytes ? memory::TakeChunk() : ::operator new(size));
  end_ = next_ + size;
  chunks_.emplace_back(next_, size);
  void* p = next_;
  next_ += bytes;
  return p;
}

ArenaScope::ArenaScope(NodeArena* arena) : previous_(std::exchange(detail::tActiveArena, arena)) {}
ArenaScope::~ArenaScope() { detail::tActiveArena = previous_; }

}  // namespace eng::json
