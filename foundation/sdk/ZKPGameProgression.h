#pragma once
// The SDK's progression events. The SDK keeps the current mission, mini
// level and level itself and sends its own events, named by the SDK:
//   "mission_started", "mission_complete", "mission_failed" (with "missionID"
//   first, then the caller's parameters), "level_up" (the caller's
//   parameters, "level" among them), "mini_level_started" (with
//   "miniMissionID" first), "mini_level_completed" and "mini_level_failed"
//   (no parameters).

#include "foundation/sdk/ZKPJson.h"

class ZKPGameProgression {
 public:
  ZKPGameProgression() = delete;

  class FirebaseEvents {
   public:
    FirebaseEvents() = delete;
    static void MissionStarted(int missionID, const ZKPJson::Dictionary* additionalParams);
    static void MissionComplete(const ZKPJson::Dictionary* additionalParams);
    static void MissionFailed(const ZKPJson::Dictionary* additionalParams);
    static void LevelUp(int level, const ZKPJson::Dictionary* additionalParams);
  };

  static void MiniLevelStarted(int miniMissionID, const ZKPJson::Dictionary* additionalParams);
  static void MiniLevelCompleted();
  static void MiniLevelFailed();

  // What the SDK has recorded in this run (0 before any).
  static int CurrentMissionID();
  static int CurrentLevel();
  static int CurrentMiniMissionID();
};
