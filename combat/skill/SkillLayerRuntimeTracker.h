#pragma once
// The skill score of one ordinary rocket level. Gates report the gate taken
// in each row (with the row's other options), video gates passed without
// watching and bomb-drop rows passed without a gate; obstacles report their
// fate. Each report moves the raw score of its phase by the weights of the
// skill config, held in the normalisation range, and the fire-mode bar reads
// the two percentages. Every event is counted per phase and written to a
// bounded log. Nothing is saved: a new level starts from zero.

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "combat/skill/GateDecisionKind.h"
#include "combat/skill/GateRuntimeSnapshot.h"
#include "combat/skill/ObstacleKind.h"
#include "combat/skill/ObstacleOutcome.h"
#include "combat/skill/SkillLayerConfig.h"
#include "combat/skill/SkillPhase.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class levelmanager;
class newrocketContrlr;
class ringmanager;
class rings;

class SkillLayerRuntimeTracker : public eng::Behaviour {
 public:
  struct PhaseCounters {
    int GateBest = 0;
    int GateGood = 0;
    int GateNegative = 0;
    int GateNeutral = 0;
    int GateSkippedByRv = 0;
    int UpgradeTierApplied = 0;
    int ObstacleDestroyed = 0;
    int ObstacleAvoided = 0;
    int ObstacleCollision = 0;
    int ObstacleShot = 0;
    bool operator==(const PhaseCounters&) const = default;
  };
  struct RingPhaseKey {
    SkillPhase Phase = SkillPhase::Flight;
    int RingIndex = -1;
    bool operator==(const RingPhaseKey&) const = default;
  };
  struct RingPhaseKeyHash {
    std::size_t operator()(const RingPhaseKey& k) const {
      return static_cast<std::size_t>(k.RingIndex ^ (static_cast<int>(k.Phase) * 397));
    }
  };
  struct ObstacleRecord {
    int InstanceId = 0;
    std::string Name;
    ObstacleKind Kind = ObstacleKind::Unknown;
    SkillPhase Phase = SkillPhase::Flight;
    int RingIndex = -1;
    bool SupportsAvoid = true;
    bool Resolved = false;
    ObstacleOutcome Outcome = ObstacleOutcome::Avoided;
  };

  // Set in the scene (a tracker added at run time keeps these defaults).
  eng::Ref<SkillLayerConfig> _config;
  eng::Ref<ringmanager> _ringManager;
  eng::Ref<newrocketContrlr> _rocketController;
  bool _logEvents = false;
  int _maxHistoryEntries = 50;

  void Awake() override;

  // Read by the fire-mode bar: the percentages 0..100 and the raw scores.
  float FlightNormalized() const { return _flightNormalized; }
  float BombNormalized() const { return _bombNormalized; }
  float FlightRaw() const { return _flightRaw; }
  float BombRaw() const { return _bombRaw; }
  const std::string& LastEvent() const { return _lastEvent; }
  const PhaseCounters& FlightCounters() const { return _flightCounters; }
  const PhaseCounters& BombCounters() const { return _bombCounters; }
  const std::deque<std::string>& History() const { return _history; }

  // Set-up by the level layout.
  void SetLevelContext(const levelmanager* level);
  void BindRuntime(newrocketContrlr* controller, ringmanager* manager);

  // Gates. EvaluateGateChoice runs when a gate is entered, before its effect
  // changes the stack.
  void EvaluateGateChoice(rings* chosenGate, const std::vector<eng::Ref<rings>>& ringOptions, ringmanager* manager,
                          newrocketContrlr* controller, int upgradeCount, SkillPhase phase, int ringIndex);
  void RecordGateSkippedByRv(rings* gate, SkillPhase phase, int ringIndex);
  void EvaluateMissedPositiveGate(const std::vector<eng::Ref<rings>>& ringOptions, SkillPhase phase, int ringIndex);
  // When a row is passed, and again when it is disabled: the row's avoidable
  // obstacles that nobody resolved count as avoided.
  void FinalizePendingAvoidForRing(SkillPhase phase, int ringIndex);

  // Obstacles.
  void RegisterObstacle(eng::GameObject* obstacle, ObstacleKind kind, SkillPhase phase, int ringIndex,
                        bool supportsAvoid);
  void RegisterEnemyBullet(eng::GameObject* bullet, SkillPhase phase, int ringIndex);
  void ClearObstacleRegistration(eng::GameObject* obstacle);
  void MarkObstacleDestroyed(eng::GameObject* obstacle, SkillPhase fallbackPhase, int fallbackRingIndex,
                             ObstacleKind fallbackKind);
  void MarkObstacleCollision(eng::GameObject* obstacle, SkillPhase fallbackPhase, int fallbackRingIndex,
                             ObstacleKind fallbackKind);
  void MarkObstacleShot(eng::GameObject* obstacle, SkillPhase fallbackPhase, int fallbackRingIndex,
                        ObstacleKind fallbackKind);
  void MarkObstacleAvoided(eng::GameObject* obstacle, SkillPhase fallbackPhase, int fallbackRingIndex,
                           ObstacleKind fallbackKind);

  // Recomputes both percentages from the raw scores.
  void RefreshDebugView();

  // Whether scoring runs: fire mode on, an ordinary rocket level.
  bool IsSkillLayerRuntimeAllowed() const;
  // The decision a chosen gate stands for: Negative for a subtracting or
  // dividing gate, else Best when it is the predicted best, else Good for an
  // adding or multiplying gate, else Neutral.
  static GateDecisionKind ClassifyGateDecision(const GateRuntimeSnapshot& chosen, int chosenIndex, int bestIndex);
  // The base-gate multiplier of the live gates, 1 when it does not apply.
  static float GetBaseGateMultiplier();
  // The obstacle id of a collider's object: the object of the nearest
  // marker on it or above it, else the object itself.
  static int ObstacleId(eng::GameObject* obstacle);

 private:
  void EnsureReferences();
  void ApplyGateDecisionScore(SkillPhase phase, GateDecisionKind decision);
  void ApplyUpgradeTierScoreIfNeeded(SkillPhase phase, int upgradeCount);
  void MarkObstacleOutcome(eng::GameObject* obstacle, ObstacleOutcome outcome, SkillPhase fallbackPhase,
                           int fallbackRingIndex, ObstacleKind fallbackKind);
  void ApplyObstacleOutcomeInternal(ObstacleRecord record, ObstacleOutcome outcome);
  void RemoveFromPending(const ObstacleRecord& record);
  void AddRawScore(SkillPhase phase, float delta);
  void AppendEvent(const std::string& message);
  PhaseCounters& CountersOf(SkillPhase phase) {
    return phase == SkillPhase::BombDrop ? _bombCounters : _flightCounters;
  }

  float _flightNormalized = 0;
  float _bombNormalized = 0;
  PhaseCounters _flightCounters, _bombCounters;
  std::deque<std::string> _history;
  std::unordered_map<int, ObstacleRecord> _obstacleRecords;
  std::unordered_map<RingPhaseKey, std::unordered_set<int>, RingPhaseKeyHash> _pendingAvoidByRing;
  std::unordered_set<int> _resolvedObstacleIds;
  float _flightRaw = 0;
  float _bombRaw = 0;
  std::string _lastEvent = "No events yet";
  std::vector<GateRuntimeSnapshot> _candidates;  // scratch of the gate evaluation
  std::vector<float> _candidateUtilities;
};
