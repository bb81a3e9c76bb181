#pragma once
// Addresses passed to Application::OpenURL. The headless build opens no
// browser; it records each address for tests and the trace.

#include <string>
#include <vector>

namespace eng {

struct OpenedUrls {
  static const std::vector<std::string>& List();
};

}  // namespace eng
