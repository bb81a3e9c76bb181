#pragma once
// Addresses passed to Application::OpenURL. The headless build opens no
// browser; it records each address for tests and the trace.

#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct OpenedUrls {
  static const std::vector<std::string>& List();
  // The headless handler of Application::OpenURL (the frame loop installs it).
  static void Open(std::string_view url);
};

}  // namespace eng
