#include "engine/storage/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "engine/core/Debug.h"
#include "engine/storage/Path.h"

namespace eng {

namespace {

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

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

bool File::Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool File::TryReadAllText(const std::string& path, std::string& out) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  std::string text;
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  out = std::move(text);
  return true;
}

std::string File::ReadAllText(const std::string& path) {
  std::string text;
  if (!TryReadAllText(path, text)) Debug::LogError("File: cannot read '" + path + "'");
  return text;
}

bool File::WriteAllText(const std::string& path, std::string_view text) {
  const std::string tmp = path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  if (ok) {
    ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
  }
  if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) {
    if (fd >= 0) ::unlink(tmp.c_str());
    Debug::LogError("File: cannot write '" + path + "'");
    return false;
  }
  SyncFolderOf(path);
  return true;
}

void File::Delete(const std::string& path) { ::unlink(path.c_str()); }

std::string File::MoveAside(const std::string& path, std::string_view suffix) {
  std::string target = path + std::string(suffix);
  for (int i = 1; i <= 99 && eng::Exists(target); ++i)
    target = path + std::string(suffix) + "." + std::to_string(i);
  if (!eng::Exists(path) || std::rename(path.c_str(), target.c_str()) != 0) {
    Debug::LogError("File: cannot move '" + path + "' aside");
    return {};
  }
  SyncFolderOf(path);
  Debug::LogWarning("File: moved unreadable '" + path + "' aside to '" + target + "'");
  return target;
}

}  // namespace eng
