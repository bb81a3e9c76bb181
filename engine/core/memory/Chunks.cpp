#include "engine/core/memory/Chunks.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
#include <new>

namespace eng::memory {

namespace {

// Room for the chunks of a few level loads at once; only the touched part
// takes memory.
constexpr std::size_t kRegionBytes = 64u * 1024 * 1024;
constexpr std::size_t kLargePage = 2u * 1024 * 1024;

struct FreeChunk {
  FreeChunk* next;
};

struct Region {
  std::mutex lock;
  char* begin = nullptr;  // the region, aligned to a large page
  char* next = nullptr;
  char* end = nullptr;
  bool tried = false;
  FreeChunk* free = nullptr;
  std::size_t handedOut = 0;

  // Maps the region on first use. Address-sanitizer builds keep every
  // chunk on the general allocator, so that overruns stay visible.
  void Reserve() {
    tried = true;
#if !defined(__SANITIZE_ADDRESS__)
    void* p = ::mmap(nullptr, kRegionBytes + kLargePage, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) return;
    auto* raw = static_cast<char*>(p);
    const auto address = reinterpret_cast<std::uintptr_t>(raw);
    char* aligned = raw + ((kLargePage - address % kLargePage) % kLargePage);
    // Without large pages the region still serves, with ordinary pages.
#if defined(MADV_HUGEPAGE)
    (void)::madvise(aligned, kRegionBytes, MADV_HUGEPAGE);
#endif
    begin = next = aligned;
    end = aligned + kRegionBytes;
#endif
  }

  bool Holds(const void* chunk) const {
    const char* c = static_cast<const char*>(chunk);
    return begin && c >= begin && c < end;
  }
};

// Never destroyed: chunks may come back from objects that die at exit.
Region& TheRegion() {
  static Region* region = new Region;
  return *region;
}

}  // namespace

void* TakeChunk() {
  Region& r = TheRegion();
  {
    const std::lock_guard<std::mutex> hold(r.lock);
    if (FreeChunk* c = r.free) {
      r.free = c->next;
      return c;
    }
    if (!r.tried) r.Reserve();
    if (r.next && r.next != r.end) {
      void* c = r.next;
      r.next += kChunkBytes;
      ++r.handedOut;
      return c;
    }
  }
  return ::operator new(kChunkBytes);
}

void GiveBackChunk(void* chunk) noexcept {
  if (!chunk) return;
  Region& r = TheRegion();
  {
    const std::lock_guard<std::mutex> hold(r.lock);
    if (r.Holds(chunk)) {
      auto* c = static_cast<FreeChunk*>(chunk);
      c->next = r.free;
      r.free = c;
      return;
    }
  }
  ::operator delete(chunk);
}

ChunkCounts CountChunks() {
  Region& r = TheRegion();
  const std::lock_guard<std::mutex> hold(r.lock);
  return ChunkCounts{r.handedOut, r.begin ? kRegionBytes / kChunkBytes : 0};
}

}  // namespace eng::memory
