/*
 * Holds an exclusive flock on a folder for as long as a DataFolderLock object lives: TryAcquire
 * opens and locks the folder, and the destructor closes the descriptor.
 */
#include "engine/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

DataFolderLock::Result DataFolderLock::TryAcquire(const std::string& folder, std::unique_ptr<DataFolderLock>& out,
                                                  std::string& reason) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    reason = std::strerror(errno);
    return Result::Failed;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // A signal only interrupted the call, so it is tried again.
    if (errno == EINTR) continue;
    // Saved before close, which may overwrite errno.
    const int e = errno;
    ::close(fd);
    // The lock is held through another open of the folder; `reason` is left as it was.
    if (e == EWOULDBLOCK) return Result::InUse;
    reason = std::strerror(e);
    return Result::Failed;
  }
  out.reset(new DataFolderLock(fd, folder));
  return Result::Held;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace eng
