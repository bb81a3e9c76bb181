#include "engine/core/JsonValue.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace eng::json {

namespace {

static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= detail::kNodeAlignment, "heap blocks are aligned for any node");

// Every node starts after a header that tells where its memory came from.
constexpr std::size_t kHeader = detail::kNodeAlignment;
enum class Source : std::uint64_t { Heap = 0x6865617068656170ull, Arena = 0x6172656e61726e61ull };

// Below the allocator's threshold for mapping fresh pages, so the chunks of
// one document reuse the memory of the documents released before it.
constexpr std::size_t kChunk = 64 * 1024;

// Initial-exec: the engine library is loaded with the program, so the
// pointer is read without a call per node.
[[gnu::tls_model("initial-exec")]] thread_local NodeArena* tActiveArena = nullptr;

void* Mark(void* block, Source source) {
  std::memcpy(block, &source, sizeof source);
  return static_cast<char*>(block) + kHeader;
}

std::size_t Rounded(std::size_t bytes) { return (bytes + detail::kNodeAlignment - 1) & ~(detail::kNodeAlignment - 1); }

}  // namespace

namespace detail {

void* AllocateNode(std::size_t bytes) {
  if (NodeArena* arena = tActiveArena) return Mark(arena->Take(kHeader + bytes), Source::Arena);
  return Mark(::operator new(kHeader + bytes), Source::Heap);
}

void FreeNode(void* p) noexcept {
  if (!p) return;
  char* block = static_cast<char*>(p) - kHeader;
  Source source;
  std::memcpy(&source, block, sizeof source);
  if (source == Source::Heap) ::operator delete(block);
}

}  // namespace detail

NodeArena::NodeArena() = default;

NodeArena::~NodeArena() {
  for (char* chunk : chunks_) ::operator delete(chunk);
}

void* NodeArena::Take(std::size_t bytes) {
  bytes = Rounded(bytes);
  if (static_cast<std::size_t>(end_ - next_) < bytes) {
    const std::size_t size = std::max(kChunk, bytes);
    next_ = static_cast<char*>(::operator new(size));
    end_ = next_ + size;
    chunks_.push_back(next_);
  }
  void* p = next_;
  next_ += bytes;
  return p;
}

ArenaScope::ArenaScope(NodeArena* arena) : previous_(std::exchange(tActiveArena, arena)) {}
ArenaScope::~ArenaScope() { tActiveArena = previous_; }

}  // namespace eng::json
