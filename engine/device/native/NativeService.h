#pragma once
// A service object of the native side (analytics, banners, rewarded videos,
// interstitials, privacy settings...). The game calls its methods by name.

#include <span>
#include <string_view>

#include "engine/device/native/NativeValue.h"

namespace eng::native {

class Service {
 public:
  virtual ~Service() = default;
  virtual Value Call(std::string_view method, std::span<const Value> args) = 0;
  Value Call(std::string_view method) { return Call(method, std::span<const Value>()); }
};

}  // namespace eng::native
