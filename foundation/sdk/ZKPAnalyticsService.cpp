/*
 * Reports level and mission progress and keeps a stored flag telling whether a mission is active.
 * The level and mission calls refill one shared dictionary through Fill and hand it to the
 * matching event. Starting a mission sets the flag, and completing, failing or abandoning one
 * clears it; LogCustomEvent reads it. The shared dictionary's contents last only until the next
 * such call.
 */
#include "foundation/sdk/ZKPAnalyticsService.h"

#include "engine/core/Runtime.h"
#include "engine/storage/Prefs.h"
#include "foundation/PrefKeys.h"
#include "foundation/sdk/ZKPAnalytics.h"
#include "foundation/sdk/ZKPGameProgression.h"

namespace {
struct ServiceState final : eng::RuntimeService {
  ZKPJson::Dictionary eventParameters;
};

// Clears the reused dictionary, adds the first entry and copies the caller's.
ZKPJson::Dictionary& Fill(std::string_view key, int value, const ZKPJson::Dictionary* additional) {
  ZKPJson::Dictionary& params = ZKPAnalyticsService::eventParameters();
  // Clearing comes before the copy, so the caller must not pass the shared dictionary itself as
  // additional: its entries would be gone before they are read.
  params.Clear();
  params.Set(key, value);
  if (additional)
    for (const auto& [k, v] : additional->entries()) params.Set(k, v);
  return params;
}
}  // namespace

ZKPJson::Dictionary& ZKPAnalyticsService::eventParameters() {
  return eng::Runtime::Get().Service<ServiceState>().eventParameters;
}

void ZKPAnalyticsService::LogCustomEvent(std::string_view eventName, ZKPJson::Dictionary* eventParams) {
  // With a mission active, the entry is removed from the caller's own dictionary, not from a copy.
  // A flag that was never stored reads as 0, no active mission.
  if (eventParams && eventParams->ContainsKey("missionID") && eng::Prefs::GetInt(PrefKeys::MissionActive, 0) != 0)
    eventParams->Remove("missionID");
  ZKPAnalytics::LogEvent(2, eventName, eventParams, false, false);
}

void ZKPAnalyticsService::LevelUp(int level, const ZKPJson::Dictionary* additionalParams) {
  // Leaves the mission flag as it is, so a level-up during a mission does not end it.
  ZKPJson::Dictionary& params = Fill("level", level, additionalParams);
  ZKPGameProgression::FirebaseEvents::LevelUp(level, &params);
}

void ZKPAnalyticsService::MissionStarted(int missionId, const ZKPJson::Dictionary* additionalParams) {
  ZKPJson::Dictionary& params = Fill("missionId", missionId, additionalParams);
  // Set before the event is sent, so code that reads the flag during the send already sees the
  // mission as active.
  eng::Prefs::SetInt(PrefKeys::MissionActive, 1);
  ZKPGameProgression::FirebaseEvents::MissionStarted(missionId, &params);
}

void ZKPAnalyticsService::MissionCompleted(int missionId, const ZKPJson::Dictionary* additionalParams) {
  ZKPJson::Dictionary& params = Fill("missionId", missionId, additionalParams);
  eng::Prefs::SetInt(PrefKeys::MissionActive, 0);
  // This event takes no id argument; the mission is identified only by the "missionId" entry in
  // the parameters.
  ZKPGameProgression::FirebaseEvents::MissionComplete(&params);
}

void ZKPAnalyticsService::MissionFailed(int missionId, const ZKPJson::Dictionary* additionalParams) {
  ZKPJson::Dictionary& params = Fill("missionId", missionId, additionalParams);
  // Cleared without checking that a mission was active or which one it was, since the flag stores
  // no id.
  eng::Prefs::SetInt(PrefKeys::MissionActive, 0);
  ZKPGameProgression::FirebaseEvents::MissionFailed(&params);
}

void ZKPAnalyticsService::MissionAbandoned(int missionId, const ZKPJson::Dictionary* additionalParams) {
  // The SDK has no abandoned event of its own: an abandoned mission is a failed one.
  ZKPJson::Dictionary& params = Fill("missionId", missionId, additionalParams);
  eng::Prefs::SetInt(PrefKeys::MissionActive, 0);
  ZKPGameProgression::FirebaseEvents::MissionFailed(&params);
}
