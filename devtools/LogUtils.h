#pragma once
#include <string>

// An empty logging hook: callers may log through it; nothing is written.
class LogUtils {
 public:
  LogUtils() = delete;
  static void Log(const std::string& log) { (void)log; }
};
