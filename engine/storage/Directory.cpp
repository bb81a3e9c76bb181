/*
 * Answers questions about folders and creates them through std::filesystem, using error codes so
 * that a file system error becomes false or a shorter list, not an exception.
 */
#include "engine/storage/Directory.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/storage/Path.h"

namespace eng {

namespace fs = std::filesystem;

bool Directory::Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

std::vector<std::string> Directory::GetFiles(const std::string& path) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(path, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    // A separate code, so an entry whose type cannot be read is skipped without ending the scan.
    std::error_code typeEc;
    if (it->is_regular_file(typeEc)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  std::vector<std::string> files;
  files.reserve(names.size());
  for (const auto& name : names) files.push_back(Path::Combine(path, name));
  return files;
}

bool Directory::CreateDirectory(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // Judged by the result: a folder that already existed counts as success, a file at that path
  // does not.
  return fs::is_directory(path, ec);
}

// Creating an entry in a folder needs search permission (X_OK) as well as write permission.
bool Directory::IsWritable(const std::string& path) { return Exists(path) && ::access(path.c_str(), W_OK | X_OK) == 0; }

}  // namespace eng
