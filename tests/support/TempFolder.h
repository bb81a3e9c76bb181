#pragma once
// A fresh, empty temporary folder for one test, removed with everything in it
// when the object goes.
//
//   test_support::TempFolder dir;
//   const std::string script = dir.Write("input.txt", "0.5 tap 540 960\n");
//   auto prefs = eng::PrefsStore::OpenFile(dir / "prefs.sqlite3");

#include <string>
#include <string_view>

namespace test_support {

class TempFolder {
 public:
  // `label` shows in the folder's name, to tell leftovers apart.
  explicit TempFolder(std::string_view label = "bombrun-test");
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::string& path() const { return path_; }
  std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }
  // Writes `text` to the file `name` in the folder and gives its path; a
  // failed write fails the test.
  std::string Write(std::string_view name, std::string_view text) const;

 private:
  std::string path_;
};

// The whole text of the file at `path`; empty when it cannot be read.
std::string ReadText(const std::string& path);

}  // namespace test_support
