#pragma once
// The SDK's start-up and what its game-side classes share: the host object
// that the native side reports to, the native service objects, the SDK's own
// events and the crash reporter's breadcrumbs.

#include <deque>
#include <string>
#include <string_view>

#include "engine/core/RunEvent.h"
#include "engine/device/native/NativeService.h"

namespace eng {
class GameObject;
}

class ZKPCore {
 public:
  ZKPCore() = delete;

  // Once per run: loads the included-services list ("zkpIncludedServices",
  // else "zkpIncludedServices_gp"), adds each listed service component to the
  // host object and starts the native services. Later calls only warn.
  static void Setup();
  static bool IsSetUp();

  // The scene object the native side reports to; created by Setup when the
  // scenes do not hold it.
  static eng::GameObject* HostObject();

  // The native service object behind a getter, or nullptr when there is no
  // native implementation. The first failure of a run is logged as
  // "<className>::AndroidImpl: failed to get <feature> native instance.".
  static eng::native::Service* NativeService(std::string_view getter, std::string_view className,
                                             std::string_view feature);

  // The crash reporter's breadcrumbs, oldest first (the last kMaxBreadcrumbs).
  static constexpr std::size_t kMaxBreadcrumbs = 100;
  static void LeaveBreadcrumb(std::string text);
  static const std::deque<std::string>& Breadcrumbs();

  // The SDK's events. The game's music may play again after an ad: false.
  static inline eng::RunEvent<bool> OnGameMusicPauseEvent;
  static inline eng::RunEvent<> OnNewSessionEvent;
  static inline eng::RunEvent<> OnPromotionReadyEvent;
  static inline eng::RunEvent<> OnConsentModeReadyEvent;
};
