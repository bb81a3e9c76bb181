#pragma once
// The engine's JSON value: nlohmann's basic_json whose objects, arrays and
// value boxes come from NodeAllocator. Headers that only name the type
// include this file; code that reads values includes <nlohmann/json.hpp>
// as well.
//
// NodeAllocator takes memory from the node arena installed on this thread
// (a document being parsed: json::Document, engine/storage/json), else from
// the heap. A node knows where it came from, so a node of an arena is never
// freed on its own: the arena goes at once when its document does, and a
// parsed data file costs no allocator call per member.

#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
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

  void* Take(std::size_t bytes);

 private:
  std::vector<char*> chunks_;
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
// At least `bytes` of memory aligned for any JSON node: from the thread's
// arena while one is installed, else from the heap.
void* AllocateNode(std::size_t bytes);
// Returns heap memory of AllocateNode; arena memory stays with its arena.
void FreeNode(void* p) noexcept;
inline constexpr std::size_t kNodeAlignment = 16;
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
