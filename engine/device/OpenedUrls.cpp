#include "engine/device/OpenedUrls.h"

#include "engine/core/Runtime.h"
#include "engine/time/Application.h"

namespace eng {

namespace {
class OpenedUrlsService final : public RuntimeService {
 public:
  std::vector<std::string> urls;
};

// Installed at start-up; a desktop build may install its own handler later.
[[maybe_unused]] const bool kInstalled = [] {
  Application::SetUrlHandler([](std::string_view url) {
    Runtime::Get().Service<OpenedUrlsService>().urls.emplace_back(url);
  });
  return true;
}();
}  // namespace

const std::vector<std::string>& OpenedUrls::List() { return Runtime::Get().Service<OpenedUrlsService>().urls; }

}  // namespace eng

