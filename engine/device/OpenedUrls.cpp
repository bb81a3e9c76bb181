/*
 * Appends every address to a list owned by a service of the current Runtime, in call order and
 * with duplicates kept. The text is copied, so the caller's view need not outlive the call.
 */
#include "engine/device/OpenedUrls.h"

#include "engine/core/Runtime.h"

namespace eng {

namespace {
class OpenedUrlsService final : public RuntimeService {
 public:
  std::vector<std::string> urls;
};
}  // namespace

const std::vector<std::string>& OpenedUrls::List() { return Runtime::Get().Service<OpenedUrlsService>().urls; }

void OpenedUrls::Open(std::string_view url) { Runtime::Get().Service<OpenedUrlsService>().urls.emplace_back(url); }

}  // namespace eng
