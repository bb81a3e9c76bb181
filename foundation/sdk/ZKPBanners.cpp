/*
 * Sends the banner's show and hide requests to the native side through one shared helper; a
 * missing service, or an answer that holds no boolean, counts as false.
 */
#include "foundation/sdk/ZKPBanners.h"

#include <string_view>

#include "engine/device/native/NativeService.h"
#include "foundation/sdk/ZKPCore.h"

namespace {
bool Ask(std::string_view method) {
  eng::native::Service* native = ZKPCore::NativeService("getBanners", "ZKPBanners", "banners");
  if (!native) return false;
  const eng::native::Value answer = native->Call(method);
  const bool* shown = answer.AsBool();
  return shown && *shown;
}
}  // namespace

bool ZKPBanners::Show() { return Ask("show"); }
bool ZKPBanners::Hide() { return Ask("hide"); }
