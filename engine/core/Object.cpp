#include "engine/core/Object.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace eng {

namespace {
// Slots outlive every run, so a handle kept in a static from an earlier run
// still reads as absent instead of pointing into freed memory.
struct SlotEntry {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
struct HandleTable {
  std::vector<SlotEntry> slots{SlotEntry{}};  // slot 0 means none
  std::vector<std::uint32_t> freeSlots;
};
HandleTable& Table() {
  static HandleTable table;
  return table;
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
  std::uint32_t slot;
  if (!t.freeSlots.empty()) {
    slot = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back(SlotEntry{});
  }
  t.slots[slot].object = o;
  return Handle{slot, t.slots[slot].generation};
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
