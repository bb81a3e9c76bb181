#pragma once
// The engine's JSON value: nlohmann's basic_json whose objects, arrays and
// value boxes come from NodeAllocator. Headers that only name the type
// include this file; code that reads values includes <nlohmann/json.hpp>
// as well.
//
// NodeAllocator takes memory from the node arena installed on this thread
// (a document being parsed: json::Document, engine/storage/json), else from
// the heap. While an arena is installed, a node given back is left to it: the
// arena goes at once when its document does, and a parsed data file costs no
// allocator call per member. Nodes carry no header, so a node of an arena is
// only ever given back while that arena is installed (a document's values
// are never released one by one), and a node of the heap never is.

#include <cstddef>
#include <cstdint>
#include <map>
#include <new>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

namespace eng::json {

// Bump memory in chunks of 64 kB (or one node's size, when larger); freed
// all at once.
class NodeArena {
 public:
  NodeArena();
  ~NodeArena();
  NodeArena(const NodeArena&) = delete;
  NodeArena& operator=(const NodeArena&) = delete;

  // `bytes` rounded up to the node alignment, from the current chunk when it
  // has room.
  void* Take(std::size_t bytes) {
    bytes = (bytes + kAlignment - 1) & ~(kAlignment - 1);
    if (static_cast<std::size_t>(end_ - next_) < bytes) return TakeFromNewChunk(bytes);
    void* p = next_;
    next_ += bytes;
    return p;
  }

  static constexpr std::size_t kAlignment = 16;

 private:
  void* TakeFromNewChunk(std::size_t bytes);

  std::vector<std::pair<char*, std::size_t>> chunks_;  // each block and its size
  char* next_ = nullptr;
  char* end_ = nullptr;
};

// Makes the thread's node allocations come from `arena` while alive.
class ArenaScope {
 public:
  explicit ArenaScope(NodeArena* arena);
  ~ArenaScope();
  ArenaScope(const ArenaScope&) = delete;
  ArenaScope& operator=(const ArenaScope&) = delete;

 private:
  NodeArena* previous_;
};

namespace detail {
// The arena installed on this thread, or null. Initial-exec: the engine
// library is loaded with the program, so the pointer is read without a call.
#if defined(__GNUC__)
[[gnu::tls_model("initial-exec")]]
#endif
extern constinit thread_local NodeArena* tActiveArena;

inline constexpr std::size_t kNodeAlignment = NodeArena::kAlignment;
static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= kNodeAlignment, "heap blocks are aligned for any node");

// At least `bytes` of memory aligned for any JSON node: from the thread's
// arena while one is installed, else from the heap.
inline void* AllocateNode(std::size_t bytes) {
  if (NodeArena* arena = tActiveArena) return arena->Take(bytes);
  return ::operator new(bytes);
}
// Returns heap memory of AllocateNode; while an arena is installed the memory
// is its own and stays with it.
inline void FreeNode(void* p) noexcept {
  if (!tActiveArena) ::operator delete(p);
}
}  // namespace detail

template <class T>
class NodeAllocator {
 public:
  using value_type = T;

  NodeAllocator() noexcept = default;
  template <class U>
  NodeAllocator(const NodeAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= detail::kNodeAlignment, "a JSON node needs at most 16-byte alignment");
    return static_cast<T*>(detail::AllocateNode(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t) noexcept { detail::FreeNode(p); }

  template <class U>
  bool operator==(const NodeAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace eng::json

namespace eng {

using JsonValue = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, double,
                                       json::NodeAllocator>;

}  // namespace eng
