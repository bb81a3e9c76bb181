#pragma once
// The SDK's banner: show and hide, each answering the native side's boolean
// (false without a native implementation).

#include "engine/core/RunEvent.h"

class ZKPBanners {
 public:
  ZKPBanners() = delete;

  static bool Show();
  static bool Hide();

  // The SDK's banner events.
  static inline eng::RunEvent<> OnBannerReadyEvent;
  static inline eng::RunEvent<float> OnBannerStatusEvent;  // the banner's height
  static inline eng::RunEvent<> OnBannerModalShownEvent;
  static inline eng::RunEvent<> OnBannerModalClosedEvent;
};
