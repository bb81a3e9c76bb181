#pragma once
// Shared by the storage tests: a fresh temporary folder per test and a capture
// of the game log.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"

namespace storage_test {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "eng-storage-XXXXXX").string();
    char* made = ::mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

// Lines logged while alive, as "<Type>: <message>"; nothing reaches stderr.
class LogCapture {
 public:
  LogCapture() {
    eng::Debug::SetSink([this](eng::LogType t, std::string_view msg) {
      lines.push_back(std::string(eng::LogTypeName(t)) + ": " + std::string(msg));
    });
  }
  ~LogCapture() { eng::Debug::ResetSink(); }
  std::vector<std::string> lines;
};

}  // namespace storage_test
