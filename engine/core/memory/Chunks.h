#pragma once
// 64 kB chunks for the engine's bulk allocators (the node arenas of parsed
// documents, the pools of objects and components). A scene load takes a few
// hundred of them at once, so they are cut from one reserved region that the
// kernel may back with large pages: a few page faults for the boot instead
// of one per 4 kB page. Chunks given back are kept for the next taker; when
// the region is used up, or where large pages are not offered, chunks come
// from the general allocator. Safe to call from any thread.

#include <cstddef>

namespace eng::memory {

inline constexpr std::size_t kChunkBytes = 64 * 1024;

// A chunk of kChunkBytes, aligned to 16 bytes.
void* TakeChunk();
// Gives back a chunk from TakeChunk.
void GiveBackChunk(void* chunk) noexcept;

// How many chunks the reserved region handed out, and how many it holds;
// for tests.
struct ChunkCounts {
  std::size_t fromRegion = 0;
  std::size_t regionCapacity = 0;
};
ChunkCounts CountChunks();

}  // namespace eng::memory
