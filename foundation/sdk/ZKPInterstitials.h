#pragma once
// The SDK's interstitials. One continue handler is pending at a time: it is
// called once, when the native side reports the close (or at once when the
// ad is not shown).

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/RunEvent.h"

class ZKPInterstitials {
 public:
  ZKPInterstitials() = delete;

  // Keeps `onContinueAction` as the pending handler and asks the native side
  // to show the ad at `location`; false (after calling the handler) when it
  // is not shown. A handler still pending from an earlier ad is called first,
  // and a pending rewarded video's handler gets false (the native side shows
  // one ad at a time).
  // An empty handler is allowed and does nothing.
  static bool Show(std::string_view location, std::function<void()> onContinueAction);
  static bool HasPendingHandler();
  // Runs the pending continuation (if any) and forgets it.
  static void CompletePending();

  // The native side's close report (JSON text), from the host object.
  static void HandleClosed(const std::string& json);

  static inline eng::RunEvent<bool> OnInterstitialReadyEvent;
};
