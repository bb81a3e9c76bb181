#pragma once
// The game log while the object lives, as "<Type>: <message>" lines; nothing
// reaches stderr meanwhile.

#include <string>
#include <vector>

namespace test_support {

class LogCapture {
 public:
  LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  ~LogCapture();

  std::vector<std::string> lines;
};

}  // namespace test_support
