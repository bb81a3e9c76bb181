/*
 * Makes a uniquely named folder under the system's temporary directory, writes files into it and
 * deletes the whole tree when the object goes.
 */
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace test_support {

TempFolder::TempFolder(std::string_view label) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(label) + "-XXXXXX")).string();
  // mkdtemp replaces the six X's in the buffer itself, so `pattern` then holds the real folder
  // name.
  char* made = ::mkdtemp(pattern.data());
  EXPECT_NE(made, nullptr) << "cannot make a temporary folder " << pattern;
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // With an error code, a failed deletion is reported here instead of thrown out of the
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TempFolder::Write(std::string_view name, std::string_view text) const {
  const std::string path = *this / name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing first flushes the buffer, so a late write error still shows in good().
  out.close();
  EXPECT_TRUE(out.good()) << "cannot write " << path;
  return path;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace test_support
