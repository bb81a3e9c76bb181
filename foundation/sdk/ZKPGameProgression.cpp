/*
 * Turns progression calls into the SDK's analytics events and remembers the latest mission, mini
 * level and level for the current run. The start calls record an ID, and the later mission calls
 * read it back, since their callers do not pass one. Each event goes out through Send, mostly with
 * parameters built by WithFirst.
 */
#include "foundation/sdk/ZKPGameProgression.h"

#include <string_view>

#include "engine/core/Runtime.h"
#include "foundation/sdk/ZKPAnalytics.h"

namespace {
struct ProgressionState final : eng::RuntimeService {
  int missionID = 0;
  int level = 0;
  int miniMissionID = 0;
};
ProgressionState& State() { return eng::Runtime::Get().Service<ProgressionState>(); }

// The SDK's own events: target mask 2 like the game's, marked internal.
void Send(std::string_view name, const ZKPJson::Dictionary& params) {
  ZKPAnalytics::LogEvent(2, name, params, false, true);
}

// Puts the SDK's key first, then the caller's entries. As Set replaces in place, a caller's entry
// of the same key wins but stays first: "missionID" 7 with {"missionID": 9, "coins": 5} gives
// missionID 9, coins 5, while the recorded ID remains 7.
ZKPJson::Dictionary WithFirst(std::string_view key, int value, const ZKPJson::Dictionary* additional) {
  ZKPJson::Dictionary params;
  params.Set(key, value);
  if (additional)
    for (const auto& [k, v] : additional->entries()) params.Set(k, v);
  return params;
}
}  // namespace

void ZKPGameProgression::FirebaseEvents::MissionStarted(int missionID, const ZKPJson::Dictionary* additionalParams) {
  State().missionID = missionID;
  Send("mission_started", WithFirst("missionID", missionID, additionalParams));
}

// Uses the ID of the last MissionStarted: after MissionStarted(7) it sends 7, and before any start
// it sends 0. The ID is not cleared, so a second call sends it again.
void ZKPGameProgression::FirebaseEvents::MissionComplete(const ZKPJson::Dictionary* additionalParams) {
  Send("mission_complete", WithFirst("missionID", State().missionID, additionalParams));
}

void ZKPGameProgression::FirebaseEvents::MissionFailed(const ZKPJson::Dictionary* additionalParams) {
  Send("mission_failed", WithFirst("missionID", State().missionID, additionalParams));
}

// Here the SDK's key is added only when the caller left it out, and then last: LevelUp(3) with
// {"coins": 5} sends coins, then level 3. The recorded level is the argument, even if the caller's
// dictionary holds another.
void ZKPGameProgression::FirebaseEvents::LevelUp(int level, const ZKPJson::Dictionary* additionalParams) {
  State().level = level;
  ZKPJson::Dictionary params = additionalParams ? *additionalParams : ZKPJson::Dictionary();
  if (!params.ContainsKey("level")) params.Set("level", level);
  Send("level_up", params);
}

void ZKPGameProgression::MiniLevelStarted(int miniMissionID, const ZKPJson::Dictionary* additionalParams) {
  State().miniMissionID = miniMissionID;
  Send("mini_level_started", WithFirst("miniMissionID", miniMissionID, additionalParams));
}

void ZKPGameProgression::MiniLevelCompleted() { Send("mini_level_completed", {}); }
void ZKPGameProgression::MiniLevelFailed() { Send("mini_level_failed", {}); }

int ZKPGameProgression::CurrentMissionID() { return State().missionID; }
int ZKPGameProgression::CurrentLevel() { return State().level; }
int ZKPGameProgression::CurrentMiniMissionID() { return State().miniMissionID; }
