/*
 * Checks the store of fixed-size memory chunks: what TakeChunk hands out is aligned, fully
 * writable and held by one taker at a time, and GiveBackChunk makes it available again. The tests
 * write marks into the chunks and read them back later, so two holders of the same memory would
 * show up as a wrong mark.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/memory/Chunks.h"

namespace core_chunks_test {
namespace {

using eng::memory::GiveBackChunk;
using eng::memory::kChunkBytes;
using eng::memory::TakeChunk;

TEST(Chunks, ChunksAreWholeAlignedAndApart) {
  std::vector<char*> taken;
  for (int i = 0; i < 40; ++i) {
    auto* c = static_cast<char*>(TakeChunk());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(c) % 16, 0u);
    std::memset(c, i, kChunkBytes);  // every byte is writable
    taken.push_back(c);
  }
  // No two chunks overlap: each still holds its own fill.
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(taken[static_cast<std::size_t>(i)][0], static_cast<char>(i));
    EXPECT_EQ(taken[static_cast<std::size_t>(i)][kChunkBytes - 1], static_cast<char>(i));
  }
  for (char* c : taken) GiveBackChunk(c);
  GiveBackChunk(nullptr);  // nothing to give back is no fault
}

TEST(Chunks, AChunkGivenBackServesTheNextTaker) {
  void* first = TakeChunk();
  GiveBackChunk(first);
  void* again = TakeChunk();
#if !defined(__SANITIZE_ADDRESS__)
  // The same address is expected only when a region exists and the address sanitizer is off;
  // otherwise the test just takes and gives back.
  if (eng::memory::CountChunks().regionCapacity > 0) {
    EXPECT_EQ(again, first);
  }
#endif
  GiveBackChunk(again);
}

TEST(Chunks, ThreadsTakeAndGiveBackWithoutSharingAChunk) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 200;
  std::vector<std::vector<char*>> held(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is copied because the loop changes it while threads run. held has its full size beforehand
    // and each thread touches only its own list, so no lock is needed.
    threads.emplace_back([t, &held] {
      for (int r = 0; r < kRounds; ++r) {
        auto* c = static_cast<char*>(TakeChunk());
        c[0] = static_cast<char>(t);
        c[kChunkBytes - 1] = static_cast<char>(t);
        // Even rounds keep their chunk, 100 per thread and 400 in all, while odd rounds return
        // theirs so that chunks are recycled while other threads are taking.
        if (r % 2 == 0)
          held[static_cast<std::size_t>(t)].push_back(c);
        else
          GiveBackChunk(c);
      }
    });
  }
  for (auto& th : threads) th.join();
  std::set<char*> distinct;
  for (int t = 0; t < kThreads; ++t)
    for (char* c : held[static_cast<std::size_t>(t)]) {
      // insert reports false for an address already in the set, which would mean one chunk was
      // held twice.
      EXPECT_TRUE(distinct.insert(c).second);
      EXPECT_EQ(c[0], static_cast<char>(t));
      EXPECT_EQ(c[kChunkBytes - 1], static_cast<char>(t));
    }
  for (auto& list : held)
    for (char* c : list) GiveBackChunk(c);
}

}  // namespace
}  // namespace core_chunks_test
