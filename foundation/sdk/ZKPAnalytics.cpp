/*
 * Connects game code to the native analytics service and keeps an in-memory table that can replace
 * remote strings. Events are packed into an argument array for the native call, and string reads
 * try the table before the native side. Fetch reports arrive as JSON in HandleRemoteFetchCompleted
 * and leave as a boolean event. Without a native service events are dropped and unoverridden reads
 * return empty text.
 */
#include "foundation/sdk/ZKPAnalytics.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Runtime.h"
#include "engine/device/native/NativeValue.h"
#include "engine/storage/json/Json.h"
#include "foundation/sdk/ZKPCore.h"

namespace {
// The transparent comparator lets a string_view key be looked up without building a string.
struct AnalyticsState final : eng::RuntimeService {
  std::map<std::string, std::string, std::less<>> overrides;
};
AnalyticsState& State() { return eng::Runtime::Get().Service<AnalyticsState>(); }

// May be null, so each caller tests it before use.
eng::native::Service* Native() { return ZKPCore::NativeService("getAnalytics", "ZKPAnalytics", "analytics"); }
}  // namespace

void ZKPAnalytics::LogEvent(std::int64_t targets, std::string_view eventName, const ZKPJson::Dictionary* eventParams,
                            bool timed, bool zkpInternal) {
  // Checked before the service lookup, so the warning also appears where no native service exists.
  if (eventName == "ad_impression") {
    eng::Debug::LogWarning(
        "ZKPAnalytics::LogEvent: eventName is ad_impression. This is a reserved event name and should not be used. "
        "It will not be sent.");
    return;
  }
  eng::native::Service* native = Native();
  if (!native) return;
  const std::string params = eventParams ? ZKPJson::Serialize(*eventParams) : std::string("{}");
  using NV = eng::native::Value;
  const NV args[] = {NV(targets), NV(eventName), NV(params), NV(timed), NV(zkpInternal)};
  native->Call("logEvent", args);
}

std::string ZKPAnalytics::GetStringValue(std::string_view key) {
  const auto& overrides = State().overrides;
  // An override with empty text is returned as it is, without asking the native side.
  if (auto it = overrides.find(key); it != overrides.end()) return it->second;
  eng::native::Service* native = Native();
  if (!native) return "";
  using NV = eng::native::Value;
  const NV args[] = {NV(key)};
  const NV answer = native->Call("getStringValue", args);
  const std::string* text = answer.AsString();
  // An answer that is not text becomes the empty string, which OV_RemoteConfigHelper treats as no
  // remote value.
  return text ? *text : std::string();
}

void ZKPAnalytics::SetOverrideValue(std::string_view key, std::string_view value) {
  State().overrides.insert_or_assign(std::string(key), std::string(value));
}

void ZKPAnalytics::ClearOverrideValues() { State().overrides.clear(); }

void ZKPAnalytics::HandleRemoteFetchCompleted(const std::string& json) {
  eng::Debug::Log("ZKPAnalytics::AnalyticsDelegate::onRemoteFetchCompleted: " + json);
  bool succeeded = false;
  eng::JsonValue report;
  // The order matters: the key is looked up only in an object and read only as a boolean, as
  // get<bool>() throws on another type. A report with "fetchSucceeded": 1 therefore counts as
  // failed.
  if (eng::json::Parse(json, report) && report.is_object() && report.contains("fetchSucceeded") &&
      report["fetchSucceeded"].is_boolean()) {
    succeeded = report["fetchSucceeded"].get<bool>();
  } else {
    // Still raised: the listeners go on with local and default values.
    eng::Debug::LogWarning("ZKPAnalytics: fetch report without a boolean fetchSucceeded; read as a failed fetch");
  }
  OnRemoteFetchCompletedEvent.Invoke(succeeded);
}
