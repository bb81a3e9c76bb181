#pragma once
// Folder queries for the persistent data folder.

#include <string>
#include <vector>

namespace eng {

struct Directory {
  static bool Exists(const std::string& path);
  // The regular files directly in the folder (not in sub-folders), each as
  // Path::Combine(path, name), sorted by name; empty when there is no folder.
  static std::vector<std::string> GetFiles(const std::string& path);
  // Creates the folder and any missing parents; true when it exists afterwards.
  static bool CreateDirectory(const std::string& path);
  // True when files can be created in the folder (it exists, the process may
  // write there and the file system is not mounted read-only).
  static bool IsWritable(const std::string& path);
};

}  // namespace eng
