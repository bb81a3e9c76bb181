#pragma once
// Blocks for game objects, components and their small lists. They are made
// and destroyed by the thousand (a scene load, a clone), so blocks of each
// size class (a multiple of 16 bytes) are cut from large chunks and kept on a
// free list when released; the chunks live as long as the process. Larger
// blocks, and builds that check memory use (address sanitizer), take the
// general allocator.

#include <cstddef>
#include <new>

namespace eng::detail {

void* PoolAllocate(std::size_t bytes);
void PoolRelease(void* p, std::size_t bytes) noexcept;

// A standard allocator over the pools, for the lists an object keeps.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() noexcept = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}  // NOLINT: rebinding is implicit
  T* allocate(std::size_t n) { return static_cast<T*>(PoolAllocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { PoolRelease(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace eng::detail
