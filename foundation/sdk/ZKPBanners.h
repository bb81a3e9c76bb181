#pragma once
// The SDK's banner: show and hide, each answering the native side's boolean
// (false without a native implementation).

#include "foundation/sdk/ZKPEvent.h"

class ZKPBanners {
 public:
  ZKPBanners() = delete;

  static bool Show();
  static bool Hide();

  // The SDK's banner events.
  static inline ZKPEvent<> OnBannerReadyEvent;
  static inline ZKPEvent<float> OnBannerStatusEvent;  // the banner's height
  static inline ZKPEvent<> OnBannerModalShownEvent;
  static inline ZKPEvent<> OnBannerModalClosedEvent;
};
