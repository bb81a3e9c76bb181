/*
 * Reads and replaces whole files, and sets damaged ones aside. Read does the checked reading
 * behind the other read calls; WriteWhole does the temporary file, sync and rename behind both
 * WriteAllText and CopyAside. The write path keeps the first errno it meets, so that DiskFault can
 * name the cause in the log.
 */
#include "engine/storage/File.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Debug.h"
#include "engine/storage/DiskFault.h"
#include "engine/storage/Path.h"
#include "engine/storage/StorageTrace.h"

namespace eng {

namespace {

// write() may take only part of the text, so the loop goes on from where it stopped. On failure
// errno is left for the caller.
bool WriteAll(int fd, std::string_view text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Makes a rename in the folder durable.
void SyncFolderOf(const std::string& path) {
  std::string dir = Path::GetDirectoryName(path);
  if (dir.empty()) dir = ".";
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Uses lstat, so a symbolic link whose target is gone still counts as a taken name. Members of
// File must write eng::Exists to reach it, because plain Exists finds File::Exists, which follows
// links and accepts only regular files.
bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

bool File::Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

FileRead File::Read(const std::string& path, std::string& out, std::size_t maxBytes) {
  using S = FileRead::Status;
  const auto fail = [](S status, std::string reason) { return FileRead{status, std::move(reason)}; };
  // O_NONBLOCK: opening a pipe without a writer must not wait for one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int e = errno;
    if (e == ENOENT || e == ENOTDIR) return fail(S::Missing, "no such file");
    // open() gives ENXIO for a socket, for example.
    if (e == ENXIO) return fail(S::NotAFile, "not a regular file");
    return fail(S::Unreadable, std::strerror(e));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int e = errno;
    ::close(fd);
    return fail(S::Unreadable, std::strerror(e));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(S::NotAFile, S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file");
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ::close(fd);
    return fail(S::TooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
  }
  // The text goes straight into its string: one read for a file whose size
  // stays as stat saw it (the byte beyond it tells that the file ended).
  // A file that grows while being read is read on, up to one byte past the
  // limit, which tells that it is too large.
  const std::size_t cap = maxBytes < kNoLimit ? maxBytes + 1 : maxBytes;
  std::string text;
  // For a 100-byte file this makes 101 bytes: the first read normally returns 100 and the next
  // returns 0, which ends the loop without growing the buffer.
  text.resize(std::min(static_cast<std::size_t>(st.st_size) + 1, cap));
  std::size_t got = 0;
  for (;;) {
    // Reached when the file outgrew the size from fstat. The buffer grows by its own size, at
    // least 16384 bytes, but not past cap. With maxBytes 10, cap is 11, and an 11th byte returns
    // TooLarge below, so a full buffer here still has room to grow.
    if (got == text.size()) text.resize(got + std::min(std::max<std::size_t>(got, 16384), cap - got));
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      ::close(fd);
      return fail(S::Unreadable, std::strerror(e));
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
    if (got > maxBytes) {
      ::close(fd);
      return fail(S::TooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
    }
  }
  text.resize(got);
  ::close(fd);
  // Done after the size checks, so the mark counts towards maxBytes. A text shorter than three
  // bytes simply does not match.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  out = std::move(text);
  return {};
}

bool File::TryReadAllText(const std::string& path, std::string& out) { return static_cast<bool>(Read(path, out)); }

std::string File::ReadAllText(const std::string& path) {
  std::string text;
  if (!TryReadAllText(path, text)) Debug::LogError("File: cannot read '" + path + "'");
  return text;
}

namespace {
bool WriteWhole(const std::string& path, std::string_view text) {
  // A name no other write uses: this process's id and a count of its writes.
  static std::atomic<unsigned long long> writes{0};
  // Kept in the same folder as `path`, because rename cannot cross file systems. The first write
  // of process 4242 to "a.json" uses "a.json.tmp-4242-1".
  const std::string tmp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(writes.fetch_add(1) + 1);
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  int err = ok ? 0 : errno;
  if (ok) {
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on incomplete contents.
    ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    if (!ok) err = errno;
    // A failed close also fails the write, but it does not replace an earlier error.
    if (::close(fd) != 0 && ok) {
      ok = false;
      err = errno;
    }
  }
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    // Without a descriptor this call created nothing: with O_EXCL, a file already under that name
    // belongs to someone else and must stay.
    if (fd >= 0) ::unlink(tmp.c_str());
    Debug::LogError("File: cannot write '" + path + "': " + DiskFault::Explain(Path::GetDirectoryName(path), err));
    return false;
  }
  SyncFolderOf(path);
  return true;
}
}  // namespace

bool File::WriteAllText(const std::string& path, std::string_view text) {
  if (!WriteWhole(path, text)) return false;
  // Only this path is traced; copies made by CopyAside call WriteWhole directly.
  StorageTrace::SaveWritten(Path::GetFileName(path), text.size());
  return true;
}

void File::Delete(const std::string& path) { ::unlink(path.c_str()); }

std::string File::MoveAside(const std::string& path, std::string_view suffix) {
  std::string target = path + std::string(suffix);
  // If "x.corrupt" is taken and "x.corrupt.1" is free, the loop stops at "x.corrupt.1". If all are
  // taken it ends on ".99", which the rename replaces.
  for (int i = 1; i <= 99 && eng::Exists(target); ++i) target = path + std::string(suffix) + "." + std::to_string(i);
  if (!eng::Exists(path) || std::rename(path.c_str(), target.c_str()) != 0) {
    Debug::LogError("File: cannot move '" + path + "' aside");
    return {};
  }
  SyncFolderOf(path);
  Debug::LogWarning("File: moved unreadable '" + path + "' aside to '" + target + "'");
  return target;
}

std::string File::CopyAside(const std::string& path, std::string_view suffix) {
  std::string text;
  if (!Read(path, text)) {
    Debug::LogError("File: cannot copy '" + path + "' aside");
    return {};
  }
  // The last copy made under this suffix: the same bytes need no second copy.
  std::string last, target = path + std::string(suffix);
  // Walks to the first free name and remembers the taken one before it: with ".1" taken and ".2"
  // free, `last` is ".1" and `target` is ".2".
  for (int i = 1; i <= 99 && eng::Exists(target); ++i) {
    last = target;
    target = path + std::string(suffix) + "." + std::to_string(i);
  }
  std::string lastText;
  // Only that last copy is compared; an older one with the same text does not prevent a new copy.
  if (!last.empty() && Read(last, lastText) && lastText == text) return last;
  if (!WriteWhole(target, text)) {
    Debug::LogError("File: cannot copy '" + path + "' aside");
    return {};
  }
  return target;
}

void File::RemoveStaleTemporaries(const std::string& folder) {
  DIR* d = ::opendir(folder.c_str());
  if (!d) return;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name = e->d_name;
    // Matches "a.json.tmp-4242-1" and "a.tmp", but not a file named just ".tmp".
    const bool stale =
        name.find(".tmp-") != std::string_view::npos || (name.size() > 4 && name.substr(name.size() - 4) == ".tmp");
    if (stale) ::unlink(Path::Combine(folder, name).c_str());
  }
  ::closedir(d);
}

}  // namespace eng
