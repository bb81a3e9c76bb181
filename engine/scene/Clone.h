#pragma once
// Copies an object hierarchy: objects, components and the registered fields
// of every component. References that point inside the copied hierarchy are
// remapped to the copies; others stay. The copy is built detached (not live);
// the caller makes it live.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class GameObject;
class Object;

// Each original object or component of a copied hierarchy and its copy. A
// flat table (open addressing): a copy holds thousands of entries, and one
// allocation for all of them is far cheaper than one per entry.
class CloneMap {
 public:
  // Makes room for `n` entries in all without growing while they are added.
  void Reserve(std::size_t n);
  void Add(const Object* original, Object* copy);
  // The copy of `original`, or nullptr when it is not part of the copy.
  Object* Find(const Object* original) const;
  std::size_t size() const { return size_; }

 private:
  struct Slot {
    const Object* original = nullptr;
    Object* copy = nullptr;
  };
  std::size_t IndexOf(const Object* original) const;
  void Rehash(std::size_t slots);

  std::vector<Slot> slots_;  // a power of two in size, at most half full
  std::size_t size_ = 0;
};

GameObject* CloneHierarchy(const GameObject* original, CloneMap& map);

}  // namespace eng
