#pragma once
// A fresh, empty temporary folder for one test, removed with everything in it
// when the object goes.
//
//   test_support::TempFolder dir;
//   WriteFile(dir / "prefs.sqlite3", ...);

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

 private:
  std::string path_;
};

}  // namespace test_support
