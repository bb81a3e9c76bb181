// The test program: the game's and the tests' own types are registered
// before any test builds a world.
#include <gtest/gtest.h>

#include "app/GameTypes.h"

namespace bombrun {
// Generated from the registration macros of tests/ (cmake/Registration.cmake).
void RegisterTestTypes();
}  // namespace bombrun

int main(int argc, char** argv) {
  bombrun::RegisterGameTypes();
  bombrun::RegisterTestTypes();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
