#include "engine/core/Object.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Runtime.h"
#include "engine/core/memory/Chunks.h"

namespace eng {

namespace {
// Slots outlive every run, so a handle kept in a static from an earlier run
// still reads as absent instead of pointing into freed memory.
struct SlotEntry {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
struct HandleTable {
  // Room for the objects of a loaded level and its templates up front: the
  // table does not move (and touch fresh memory) while the first scenes load.
  HandleTable() {
    slots.reserve(kInitialSlots);
    slots.push_back(SlotEntry{});  // slot 0 means none
  }
  static constexpr std::size_t kInitialSlots = 64 * 1024;
  std::vector<SlotEntry> slots;
  std::vector<std::uint32_t> freeSlots;
};
// Made on first use and never destroyed: objects that die at exit, after
// every static, still give their handles back.
HandleTable* table = nullptr;
inline HandleTable& Table() {
  if (!table) [[unlikely]]
    table = new HandleTable;
  return *table;
}
}  // namespace

namespace detail {
Handle HandleOf(const Object* o) { return o ? o->handle() : Handle{}; }

Object* Resolve(Handle h) {
  if (h.slot == 0) return nullptr;
  auto& t = Table();
  if (h.slot >= t.slots.size()) return nullptr;
  const SlotEntry& e = t.slots[h.slot];
  return e.generation == h.generation ? e.object : nullptr;
}

Handle AllocateHandle(Object* o) {
  auto& t = Table();
  if (t.freeSlots.empty()) {
    const auto slot = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back(SlotEntry{o, 1});
    return Handle{slot, 1};
  }
  const std::uint32_t slot = t.freeSlots.back();
  t.freeSlots.pop_back();
  SlotEntry& e = t.slots[slot];
  e.object = o;
  return Handle{slot, e.generation};
}

void ReleaseHandle(Handle h) {
  auto& t = Table();
  if (h.slot == 0 || h.slot >= t.slots.size()) return;
  SlotEntry& e = t.slots[h.slot];
  if (e.generation != h.generation) return;
  e.object = nullptr;
  ++e.generation;
  if (e.generation == 0) e.generation = 1;
  t.freeSlots.push_back(h.slot);
}
}  // namespace detail

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kPooledLimit = 0;
#else
constexpr std::size_t kPooledLimit = 1024;
#endif
constexpr std::size_t kGranule = 16;
struct FreeBlock {
  FreeBlock* next;
};
struct Pools {
  FreeBlock* free[kPooledLimit / kGranule + 1] = {};
  char* chunkNext = nullptr;
  char* chunkEnd = nullptr;
};
constinit Pools pools;

std::size_t SizeClass(std::size_t bytes) { return (bytes + kGranule - 1) / kGranule; }
}  // namespace

void* detail::PoolAllocate(std::size_t bytes) {
  if (bytes == 0 || bytes > kPooledLimit) return ::operator new(bytes);
  const std::size_t cls = SizeClass(bytes);
  if (FreeBlock* b = pools.free[cls]) {
    pools.free[cls] = b->next;
    return b;
  }
  const std::size_t size = cls * kGranule;
  if (static_cast<std::size_t>(pools.chunkEnd - pools.chunkNext) < size) {
    // The rest of the old chunk is left unused: less than one block.
    pools.chunkNext = static_cast<char*>(memory::TakeChunk());
    pools.chunkEnd = pools.chunkNext + memory::kChunkBytes;
  }
  void* p = pools.chunkNext;
  pools.chunkNext += size;
  return p;
}

void detail::PoolRelease(void* p, std::size_t bytes) noexcept {
  if (!p) return;
  if (bytes == 0 || bytes > kPooledLimit) {
    ::operator delete(p);
    return;
  }
  auto* b = static_cast<FreeBlock*>(p);
  const std::size_t cls = SizeClass(bytes);
  b->next = pools.free[cls];
  pools.free[cls] = b;
}

void* Object::operator new(std::size_t size) { return detail::PoolAllocate(size); }
void Object::operator delete(void* p, std::size_t size) noexcept { detail::PoolRelease(p, size); }

Object::Object() : instanceId_(Runtime::Get().NextInstanceId()), handle_(detail::AllocateHandle(this)) {}

Object::~Object() { detail::ReleaseHandle(handle_); }

void Object::Destroy(Object* o, float delaySeconds) {
  if (o) Runtime::Get().Destroy(o, delaySeconds);
}
void Object::DestroyImmediate(Object* o) {
  if (o) Runtime::Get().DestroyImmediate(o);
}
void Object::DontDestroyOnLoad(Object* o) {
  if (o) Runtime::Get().DontDestroyOnLoad(o);
}

namespace detail {
std::vector<GameObject*> GameObjectsInOrder(bool includeTemplates) {
  return Runtime::Get().GameObjects(includeTemplates);
}
}  // namespace detail

}  // namespace eng
