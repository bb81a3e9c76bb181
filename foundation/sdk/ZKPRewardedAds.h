#pragma once
// The SDK's rewarded videos. One result handler is pending at a time: it is
// called once, with whether the reward was earned, when the native side
// reports the close (or at once with false when the video is not shown).

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/RunEvent.h"

class ZKPRewardedAds {
 public:
  ZKPRewardedAds() = delete;

  // The native "isReady"; false without a native implementation.
  static bool IsReady();
  // Keeps `onResultAction` as the pending handler and asks the native side to
  // show the video at `location`; false (after calling the handler with
  // false) when it is not shown. A handler still pending from an earlier
  // video is first called with false, and a pending interstitial's
  // continuation runs (the native side shows one ad at a time), so no caller
  // is left waiting. An empty handler is allowed and does nothing.
  static bool Show(std::string_view location, std::function<void(bool)> onResultAction);
  static bool HasPendingHandler();
  // Calls the pending handler (if any) with false and forgets it.
  static void CompletePending();

  // The native side's close report (JSON text), from the host object.
  static void HandleClosed(const std::string& json);

  static inline eng::RunEvent<bool> OnRewardedReadyEvent;
};
