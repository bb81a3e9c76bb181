#pragma once
// The game's analytics facade over the SDK: custom events, level-up and the
// mission events with the mission-active preference "IS_MISSION_ACTIVE".

#include <string_view>

#include "foundation/sdk/ZKPJson.h"

class ZKPAnalyticsService {
 public:
  ZKPAnalyticsService() = delete;

  // While a mission is active the SDK adds the mission itself, so a
  // "missionID" entry is removed from the caller's dictionary first.
  static void LogCustomEvent(std::string_view eventName, ZKPJson::Dictionary* eventParams);
  static void LogCustomEvent(std::string_view eventName, ZKPJson::Dictionary& eventParams) {
    LogCustomEvent(eventName, &eventParams);
  }

  static void LevelUp(int level, const ZKPJson::Dictionary* additionalParams = nullptr);
  static void MissionStarted(int missionId, const ZKPJson::Dictionary* additionalParams = nullptr);
  static void MissionCompleted(int missionId, const ZKPJson::Dictionary* additionalParams = nullptr);
  static void MissionFailed(int missionId, const ZKPJson::Dictionary* additionalParams = nullptr);
  static void MissionAbandoned(int missionId, const ZKPJson::Dictionary* additionalParams = nullptr);

  // The reused dictionary of LevelUp and the mission calls (this run's).
  static ZKPJson::Dictionary& eventParameters();
};
