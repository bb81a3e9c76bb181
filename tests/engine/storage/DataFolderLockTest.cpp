/*
 * Checks that a data folder has one holder at a time, that destroying the holder frees it, and
 * that trying to lock a folder that does not exist fails with a reason.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/storage/DataFolderLock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace storage_folder_lock_test {
namespace {

using eng::DataFolderLock;
using Result = eng::DataFolderLock::Result;

TEST(DataFolderLock, OneHolderAtATime) {
  test_support::TempFolder dir;
  std::string reason;
  std::unique_ptr<DataFolderLock> first, second;
  ASSERT_EQ(DataFolderLock::TryAcquire(dir.path(), first, reason), Result::Held) << reason;
  EXPECT_EQ(DataFolderLock::TryAcquire(dir.path(), second, reason), Result::InUse);
  EXPECT_EQ(second, nullptr);
  // Destroying the first lock is what frees the folder: the same call that just gave InUse now
  // gives Held.
  first.reset();
  EXPECT_EQ(DataFolderLock::TryAcquire(dir.path(), second, reason), Result::Held);
  EXPECT_EQ(second->folder(), dir.path());
}

TEST(DataFolderLock, AMissingFolderCannotBeLocked) {
  test_support::TempFolder dir;
  std::string reason;
  std::unique_ptr<DataFolderLock> lock;
  EXPECT_EQ(DataFolderLock::TryAcquire(dir / "missing", lock, reason), Result::Failed);
  EXPECT_FALSE(reason.empty());
}

}  // namespace
}  // namespace storage_folder_lock_test
