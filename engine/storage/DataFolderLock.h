#pragma once
// The player's data folder belongs to one running game at a time. The lock is
// an advisory lock (flock) on the folder itself, so it works in a read-only
// folder too, and it goes with the process: a crashed game leaves no stale
// lock behind.

#include <memory>
#include <string>

namespace eng {

class DataFolderLock {
 public:
  enum class Result { Held, InUse, Failed };

  // Locks `folder` (which must exist) for this object's lifetime. InUse when
  // another instance holds it; Failed (with `reason`) when it cannot be opened.
  [[nodiscard]] static Result TryAcquire(const std::string& folder, std::unique_ptr<DataFolderLock>& out,
                                         std::string& reason);

  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  const std::string& folder() const { return folder_; }

 private:
  DataFolderLock(int fd, std::string folder) : fd_(fd), folder_(std::move(folder)) {}
  int fd_ = -1;
  std::string folder_;
};

}  // namespace eng
