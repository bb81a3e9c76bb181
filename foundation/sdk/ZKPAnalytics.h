#pragma once
// The SDK's analytics and remote values: events go to the native "logEvent",
// remote strings come from the SDK's override table or the native
// "getStringValue", and the native side's fetch report is raised as
// OnRemoteFetchCompletedEvent.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/RunEvent.h"
#include "foundation/sdk/ZKPJson.h"

class ZKPAnalytics {
 public:
  ZKPAnalytics() = delete;

  // Raised with the report's "fetchSucceeded" each time a fetch completes.
  static inline eng::RunEvent<bool> OnRemoteFetchCompletedEvent;

  // Sends the event with its parameters as JSON text ("{}" without any). The
  // reserved name "ad_impression" is refused with a warning.
  static void LogEvent(std::int64_t targets, std::string_view eventName, const ZKPJson::Dictionary* eventParams,
                       bool timed, bool zkpInternal);
  static void LogEvent(std::int64_t targets, std::string_view eventName, const ZKPJson::Dictionary& eventParams,
                       bool timed, bool zkpInternal) {
    LogEvent(targets, eventName, &eventParams, timed, zkpInternal);
  }

  // The SDK's override of a remote value first, then the native value; the
  // empty string when neither has one. Never absent.
  static std::string GetStringValue(std::string_view key);
  // The SDK's own override table (for this run).
  static void SetOverrideValue(std::string_view key, std::string_view value);
  static void ClearOverrideValues();

  // The native side's fetch report (JSON text), from the host object.
  static void HandleRemoteFetchCompleted(const std::string& json);
};
