/*
 * Scores gate choices and obstacle outcomes into one raw total for flight and one for the bomb
 * drop, each also kept as a percentage. A gate choice is handled in one call: the row becomes
 * snapshots, SkillGateSimulator ranks them, and the chosen one is classified and scored. An
 * obstacle has a record by instance id, which waits until a Mark call or
 * FinalizePendingAvoidForRing settles it; the id is then remembered so that it scores once.
 * Scoring calls first ask IsSkillLayerRuntimeAllowed. Points go through AddRawScore, which clamps
 * the total and refreshes the percentages.
 */
#include "combat/skill/SkillLayerRuntimeTracker.h"

#include <algorithm>
#include <cmath>

#include "combat/skill/SkillGateSimulator.h"
#include "combat/skill/SkillObstacleMarker.h"
#include "engine/core/Debug.h"
#include "engine/core/Lookup.h"
#include "engine/core/text/Text.h"
#include "engine/math/scalar/Mathf.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Reflection.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/switches/FireModeSwitch.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "run/level/levelmanager.h"
#include "run/level/ringmanager.h"
#include "run/level/rings.h"
#include "run/stack/newrocketContrlr.h"

ENG_COMPONENT(SkillLayerRuntimeTracker, eng::Behaviour)
ENG_FIELDS(SkillLayerRuntimeTracker, _config, _ringManager, _rocketController, _logEvents, _maxHistoryEntries)
ENG_METHODS(SkillLayerRuntimeTracker, RefreshDebugView)

namespace {
template <class E>
std::string NameOf(E value) {
  return std::string(eng::reflect::EnumName(value));
}
// Lets a weight of 0 skip the score step, so that no percentages are recomputed for it.
bool NearZero(float v) { return eng::Mathf::Approximately(v, 0.f); }
}  // namespace

void SkillLayerRuntimeTracker::Awake() {
  // Comes first because the percentages depend on the range in the config.
  EnsureReferences();
  RefreshDebugView();
}

// Fills only references that are still empty, so one set by BindRuntime is kept. It runs again at
// each gate choice, which picks up objects that did not exist at Awake.
void SkillLayerRuntimeTracker::EnsureReferences() {
  if (!_config) _config = eng::Resources::Load<SkillLayerConfig>(SkillLayerConfig::ResourceName);
  if (!_ringManager) {
    ringmanager* own = GetComponent<ringmanager>();
    _ringManager = own ? own : eng::Object::FindObjectOfType<ringmanager>();
  }
  if (!_rocketController) {
    // The ring manager has to be resolved by now: its own controller is preferred to a scene
    // search.
    newrocketContrlr* fromLayout = _ringManager ? _ringManager->rC.get() : nullptr;
    _rocketController = fromLayout ? fromLayout : eng::Object::FindObjectOfType<newrocketContrlr>();
  }
}

// Scoring needs fire mode switched on and a rocket game that is neither an attack game nor a base
// level. A missing ABmanager forbids it, while a missing gamemanager allows it.
bool SkillLayerRuntimeTracker::IsSkillLayerRuntimeAllowed() const {
  ABmanager* ab = ABmanager::Instance.get();
  if (!ab || !FireModeSwitch::IsEnabled(ab->fire_mode())) return false;
  if (_ringManager && _ringManager->isAttackLevel) return false;
  const gamemanager* gm = gamemanager::Instance.get();
  if (!gm) return true;
  return gm->isRocketGame && !gm->isAttackGame && !gm->isBaseLevel;
}

// Falls back to 1, which means no multiplier, when either singleton is absent or
// BaseLevelMultiplier holds no value.
float SkillLayerRuntimeTracker::GetBaseGateMultiplier() {
  if (!ABmanager::Instance || !IngameUI::Instance) return 1;
  return rings::BaseLevelMultiplier().value_or(1.f);
}

// Maps a hit object to the id its record is stored under. RegisterObstacle puts the marker on the
// object it registers, so a child that finds this marker through its parents gives the registered
// object's id. Null gives 0.
int SkillLayerRuntimeTracker::ObstacleId(eng::GameObject* obstacle) {
  if (!obstacle) return 0;
  const SkillObstacleMarker* marker = obstacle->GetComponentInParent<SkillObstacleMarker>(true);
  return marker ? marker->gameObject()->GetInstanceID() : obstacle->GetInstanceID();
}

// ---- set-up -------------------------------------------------------------------

void SkillLayerRuntimeTracker::SetLevelContext(const levelmanager* level) {
  // Only logs; the level used for the prediction is read from the ring manager at each gate
  // choice.
  if (_logEvents) eng::Debug::Log("[SkillLayer] Level context: " + (level ? level->name() : std::string()));
}

void SkillLayerRuntimeTracker::BindRuntime(newrocketContrlr* controller, ringmanager* manager) {
  if (controller) _rocketController = controller;
  if (manager) _ringManager = manager;
}

// ---- gates ----------------------------------------------------------------------

GateDecisionKind SkillLayerRuntimeTracker::ClassifyGateDecision(const GateRuntimeSnapshot& chosen, int chosenIndex,
                                                                int bestIndex) {
  // The sign is tested before the rank: where every gate of a row is negative, taking the best of
  // them still counts as Negative.
  if (chosen.IsNegativeAction()) return GateDecisionKind::Negative;
  if (chosenIndex == bestIndex) return GateDecisionKind::Best;
  if (chosen.IsPositiveAction()) return GateDecisionKind::Good;
  return GateDecisionKind::Neutral;
}

void SkillLayerRuntimeTracker::EvaluateGateChoice(rings* chosenGate, const std::vector<eng::Ref<rings>>& ringOptions,
                                                  ringmanager* manager, newrocketContrlr* controller, int upgradeCount,
                                                  SkillPhase phase, int ringIndex) {
  if (!chosenGate || ringOptions.empty() || !IsSkillLayerRuntimeAllowed()) return;
  if (manager) _ringManager = manager;
  if (controller) _rocketController = controller;
  // Runs after the arguments are taken over, so a scene search is made only for what is still
  // missing.
  EnsureReferences();
  const std::string where = eng::text::Format("(ring {0}, phase {1})", ringIndex, NameOf(phase));
  if (!_rocketController || !_ringManager || !_ringManager->l) {
    AppendEvent("Gate event skipped: missing runtime refs " + where);
    return;
  }

  _candidates.clear();
  int chosenIndex = -1;
  const int chosenId = chosenGate->gameObject()->GetInstanceID();
  for (const eng::Ref<rings>& option : ringOptions) {
    rings* gate = option.get();
    if (!gate || !gate->gameObject()->activeInHierarchy()) continue;
    GateRuntimeSnapshot snapshot;
    if (!gate->TryBuildSkillSnapshot(snapshot)) continue;
    // Taken before the push, so it is the position this snapshot is about to get. It counts usable
    // gates only: with an inactive gate, A and B as options and B chosen, the index is 1, not 2.
    if (snapshot.GateInstanceId == chosenId) chosenIndex = static_cast<int>(_candidates.size());
    _candidates.push_back(std::move(snapshot));
  }
  // A chosen gate that is inactive or gives no snapshot is not among the candidates, so the choice
  // is neither scored nor counted.
  if (_candidates.empty() || chosenIndex < 0) {
    AppendEvent("Gate event skipped: could not map chosen gate " + where);
    return;
  }

  // This has to be the stack before the chosen gate works on it: the simulation starts each
  // candidate from this state, so a gate already applied would count twice.
  const SkillSimState state = SkillGateSimulator::BuildCurrentState(_rocketController.get());
  const float m = GetBaseGateMultiplier();
  const SkillLayerConfig* config = _config.get();
  // Also fills _candidateUtilities, which the event text below reads. Without a config the
  // candidates are ranked by power alone.
  const int bestIndex =
      SkillGateSimulator::PredictBestGateToEndOfRun(state, _ringManager->l.get(), ringIndex, _candidates,
                                                    config ? &config->Utility : nullptr, m, _candidateUtilities);

  const GateRuntimeSnapshot& chosen = _candidates[static_cast<std::size_t>(chosenIndex)];
  const GateDecisionKind decision = ClassifyGateDecision(chosen, chosenIndex, bestIndex);
  // Both scores add up: with the default weights a Best flight gate with 3 upgrades adds 3 + 10 =
  // 13 raw points. The upgrade event is appended before the gate event, which therefore ends up as
  // _lastEvent.
  ApplyGateDecisionScore(phase, decision);
  ApplyUpgradeTierScoreIfNeeded(phase, upgradeCount);
  PhaseCounters& counters = CountersOf(phase);
  switch (decision) {
    case GateDecisionKind::Best: ++counters.GateBest; break;
    case GateDecisionKind::Good: ++counters.GateGood; break;
    case GateDecisionKind::Negative: ++counters.GateNegative; break;
    case GateDecisionKind::Neutral: ++counters.GateNeutral; break;
    case GateDecisionKind::SkippedByRv: ++counters.GateSkippedByRv; break;
  }

  const auto inRange = [&](int i) { return i >= 0 && i < static_cast<int>(_candidateUtilities.size()); };
  const float chosenUtility = inRange(chosenIndex) ? _candidateUtilities[static_cast<std::size_t>(chosenIndex)] : 0.f;
  const float bestUtility =
      inRange(bestIndex) ? _candidateUtilities[static_cast<std::size_t>(bestIndex)] : chosenUtility;
  AppendEvent(
      eng::text::Format("{0} Gate {1} | ring={2} | gate={3} | ", NameOf(phase), NameOf(decision), ringIndex,
                        chosenGate->gameObject()->name()) +
      eng::text::Format("utility={0:0.###}/{1:0.###} | upgrades={2}", chosenUtility, bestUtility, upgradeCount));
}

void SkillLayerRuntimeTracker::ApplyGateDecisionScore(SkillPhase phase, GateDecisionKind decision) {
  // Without a config a decision is worth nothing, but the callers still count it.
  if (!_config) return;
  const float delta = _config->GetGateDelta(phase, decision);
  if (NearZero(delta)) return;
  AddRawScore(phase, delta);
}

void SkillLayerRuntimeTracker::ApplyUpgradeTierScoreIfNeeded(SkillPhase phase, int upgradeCount) {
  if (phase != SkillPhase::Flight || upgradeCount <= 0) return;
  const float delta = _config ? _config->GetUpgradeTierDelta(upgradeCount) : 0.f;
  // Unlike the gate counters, UpgradeTierApplied moves only when the tier has a weight; otherwise
  // there is no event either.
  if (NearZero(delta)) return;
  AddRawScore(SkillPhase::Flight, delta);
  ++_flightCounters.UpgradeTierApplied;
  AppendEvent(eng::text::Format("Flight Gate UpgradeTier +{0:0.##}% | upgrades={1}", delta, upgradeCount));
}

// Counts and logs without scoring, in line with GetGateDelta, which gives 0 for this decision. A
// null gate is accepted and logged under a placeholder name.
void SkillLayerRuntimeTracker::RecordGateSkippedByRv(rings* gate, SkillPhase phase, int ringIndex) {
  if (!IsSkillLayerRuntimeAllowed()) return;
  ++CountersOf(phase).GateSkippedByRv;
  AppendEvent(eng::text::Format("{0} Gate SkippedByRv | ring={1} | gate={2}", NameOf(phase), ringIndex,
                                gate ? gate->gameObject()->name() : std::string("UnknownGate")));
}

// Judges a bomb-drop row from which no gate was taken. One positive option is enough to make it a
// miss, scored as Negative; a row without any is a Good skip. With the default weights that is -3
// or +1.5.
void SkillLayerRuntimeTracker::EvaluateMissedPositiveGate(const std::vector<eng::Ref<rings>>& ringOptions,
                                                          SkillPhase phase, int ringIndex) {
  if (phase != SkillPhase::BombDrop || ringOptions.empty() || !IsSkillLayerRuntimeAllowed()) return;
  int counted = 0;
  bool anyPositive = false;
  for (const eng::Ref<rings>& option : ringOptions) {
    rings* gate = option.get();
    if (!gate || !gate->gameObject()->activeInHierarchy()) continue;
    GateRuntimeSnapshot snapshot;
    if (!gate->TryBuildSkillSnapshot(snapshot)) continue;
    ++counted;
    anyPositive = anyPositive || snapshot.IsPositiveAction();
  }
  // A row without a usable gate is neither a miss nor a good skip.
  if (counted == 0) return;
  if (anyPositive) {
    ApplyGateDecisionScore(SkillPhase::BombDrop, GateDecisionKind::Negative);
    ++_bombCounters.GateNegative;
    AppendEvent(eng::text::Format("{0} Gate MissedPositive | ring={1} | options={2}", NameOf(SkillPhase::BombDrop),
                                  ringIndex, counted));
  } else {
    ApplyGateDecisionScore(SkillPhase::BombDrop, GateDecisionKind::Good);
    ++_bombCounters.GateGood;
    AppendEvent(eng::text::Format("{0} Gate SkippedNegative | ring={1} | options={2}", NameOf(SkillPhase::BombDrop),
                                  ringIndex, counted));
  }
}

// Settles a row: obstacles still waiting under this phase and ring index count as avoided.
void SkillLayerRuntimeTracker::FinalizePendingAvoidForRing(SkillPhase phase, int ringIndex) {
  if (!IsSkillLayerRuntimeAllowed()) return;
  const auto it = _pendingAvoidByRing.find(RingPhaseKey{phase, ringIndex});
  if (it == _pendingAvoidByRing.end()) return;
  // A copy is needed because ApplyObstacleOutcomeInternal takes each id out of this set and erases
  // the whole entry once it is empty, which would break a loop over the set itself.
  const std::vector<int> ids(it->second.begin(), it->second.end());
  for (int id : ids) {
    const auto record = _obstacleRecords.find(id);
    if (record == _obstacleRecords.end()) continue;
    const ObstacleRecord& r = record->second;
    if (r.Resolved || !r.SupportsAvoid || r.Kind == ObstacleKind::EnemyBullet) continue;
    ApplyObstacleOutcomeInternal(r, ObstacleOutcome::Avoided);
  }
  // Erased by key, since the iterator may be invalid by now. This also drops ids that the loop
  // skipped.
  _pendingAvoidByRing.erase(RingPhaseKey{phase, ringIndex});
}

// ---- obstacles ------------------------------------------------------------------

void SkillLayerRuntimeTracker::RegisterObstacle(eng::GameObject* obstacle, ObstacleKind kind, SkillPhase phase,
                                                int ringIndex, bool supportsAvoid) {
  if (!obstacle || !IsSkillLayerRuntimeAllowed()) return;
  // An object registered before may still carry its marker, which is then updated instead of
  // doubled.
  SkillObstacleMarker* marker = obstacle->GetComponent<SkillObstacleMarker>();
  if (!marker) marker = obstacle->AddComponent<SkillObstacleMarker>();
  if (marker) marker->SetContext(kind, phase, ringIndex, supportsAvoid);
  const int id = obstacle->GetInstanceID();
  // Without this, MarkObstacleOutcome would ignore a reused object whose id was settled in its
  // earlier use.
  _resolvedObstacleIds.erase(id);
  // A registration again (a pooled object reused) leaves its earlier row.
  if (const auto earlier = _obstacleRecords.find(id); earlier != _obstacleRecords.end())
    RemoveFromPending(earlier->second);
  ObstacleRecord record;
  record.InstanceId = id;
  record.Name = obstacle->name();
  record.Kind = kind;
  record.Phase = phase;
  record.RingIndex = ringIndex;
  record.SupportsAvoid = supportsAvoid;
  _obstacleRecords[id] = record;
  // An obstacle with a negative ring index or without avoid support is not queued, so only a Mark
  // call can settle it.
  if (ringIndex >= 0 && supportsAvoid) _pendingAvoidByRing[RingPhaseKey{phase, ringIndex}].insert(id);
}

// With supportsAvoid false a bullet does not wait for its row and cannot score as Avoided.
void SkillLayerRuntimeTracker::RegisterEnemyBullet(eng::GameObject* bullet, SkillPhase phase, int ringIndex) {
  RegisterObstacle(bullet, ObstacleKind::EnemyBullet, phase, ringIndex, false);
}

// Forgets an obstacle without scoring it, whether settled or not. The marker stays on the object,
// so a later Mark call can still score it from the marker's context.
void SkillLayerRuntimeTracker::ClearObstacleRegistration(eng::GameObject* obstacle) {
  if (!obstacle || !IsSkillLayerRuntimeAllowed()) return;
  const int id = ObstacleId(obstacle);
  if (const auto it = _obstacleRecords.find(id); it != _obstacleRecords.end()) {
    // Has to precede the erase, because it reads the phase and ring index from the record.
    RemoveFromPending(it->second);
    _obstacleRecords.erase(it);
  }
  _resolvedObstacleIds.erase(id);
}

// In all four Mark calls the fallback values matter only for an object that has neither a record
// nor a marker.
void SkillLayerRuntimeTracker::MarkObstacleDestroyed(eng::GameObject* obstacle, SkillPhase fallbackPhase,
                                                     int fallbackRingIndex, ObstacleKind fallbackKind) {
  MarkObstacleOutcome(obstacle, ObstacleOutcome::Destroyed, fallbackPhase, fallbackRingIndex, fallbackKind);
}
void SkillLayerRuntimeTracker::MarkObstacleCollision(eng::GameObject* obstacle, SkillPhase fallbackPhase,
                                                     int fallbackRingIndex, ObstacleKind fallbackKind) {
  MarkObstacleOutcome(obstacle, ObstacleOutcome::Collision, fallbackPhase, fallbackRingIndex, fallbackKind);
}
void SkillLayerRuntimeTracker::MarkObstacleShot(eng::GameObject* obstacle, SkillPhase fallbackPhase,
                                                int fallbackRingIndex, ObstacleKind fallbackKind) {
  MarkObstacleOutcome(obstacle, ObstacleOutcome::Shot, fallbackPhase, fallbackRingIndex, fallbackKind);
}
void SkillLayerRuntimeTracker::MarkObstacleAvoided(eng::GameObject* obstacle, SkillPhase fallbackPhase,
                                                   int fallbackRingIndex, ObstacleKind fallbackKind) {
  MarkObstacleOutcome(obstacle, ObstacleOutcome::Avoided, fallbackPhase, fallbackRingIndex, fallbackKind);
}

void SkillLayerRuntimeTracker::MarkObstacleOutcome(eng::GameObject* obstacle, ObstacleOutcome outcome,
                                                   SkillPhase fallbackPhase, int fallbackRingIndex,
                                                   ObstacleKind fallbackKind) {
  if (!obstacle || !IsSkillLayerRuntimeAllowed()) return;
  const int id = ObstacleId(obstacle);
  // Settled records are erased, so this set is what stops a second outcome: an obstacle destroyed
  // for +1 adds nothing more when a collision follows.
  if (_resolvedObstacleIds.contains(id)) return;
  auto it = _obstacleRecords.find(id);
  // An object without a record is scored all the same, with its context taken from the marker if
  // there is one and from the caller's fallbacks otherwise.
  if (it == _obstacleRecords.end()) {
    ObstacleRecord record;
    record.InstanceId = id;
    if (const SkillObstacleMarker* marker = obstacle->GetComponentInParent<SkillObstacleMarker>(true)) {
      record.Name = marker->gameObject()->name();
      record.Phase = marker->Phase;
      record.RingIndex = marker->RingIndex;
      record.Kind = marker->Kind;
      record.SupportsAvoid = marker->SupportsAvoid;
    } else {
      record.Name = obstacle->name();
      record.Phase = fallbackPhase;
      record.RingIndex = fallbackRingIndex;
      record.Kind = fallbackKind;
      record.SupportsAvoid = fallbackKind != ObstacleKind::EnemyBullet;
    }
    it = _obstacleRecords.emplace(id, record).first;
  }
  const ObstacleRecord& record = it->second;
  if (record.Resolved) return;
  // Returns without settling, so the record stays and a later collision or shot still counts.
  if (outcome == ObstacleOutcome::Avoided && (!record.SupportsAvoid || record.Kind == ObstacleKind::EnemyBullet))
    return;
  ApplyObstacleOutcomeInternal(record, outcome);
}

// Does nothing for a record that was not queued. Removing the last id erases the row's entry, so a
// caller must not go on using an iterator or reference to it.
void SkillLayerRuntimeTracker::RemoveFromPending(const ObstacleRecord& record) {
  const auto set = _pendingAvoidByRing.find(RingPhaseKey{record.Phase, record.RingIndex});
  if (set == _pendingAvoidByRing.end()) return;
  set->second.erase(record.InstanceId);
  if (set->second.empty()) _pendingAvoidByRing.erase(set);
}

// Works on its own copy, because callers pass a reference into _obstacleRecords and the erase at
// the end destroys that element. They must not use the reference after the call.
void SkillLayerRuntimeTracker::ApplyObstacleOutcomeInternal(ObstacleRecord record, ObstacleOutcome outcome) {
  record.Outcome = outcome;
  record.Resolved = true;
  _resolvedObstacleIds.insert(record.InstanceId);
  RemoveFromPending(record);
  PhaseCounters& counters = CountersOf(record.Phase);
  switch (outcome) {
    case ObstacleOutcome::Destroyed: ++counters.ObstacleDestroyed; break;
    case ObstacleOutcome::Collision: ++counters.ObstacleCollision; break;
    case ObstacleOutcome::Shot: ++counters.ObstacleShot; break;
    case ObstacleOutcome::Avoided: ++counters.ObstacleAvoided; break;
  }
  // The counters above move even without a config or with a weight of 0; only the points depend on
  // the weights.
  if (_config) {
    const float delta = _config->GetObstacleDelta(record.Phase, outcome);
    if (!NearZero(delta)) AddRawScore(record.Phase, delta);
  }
  AppendEvent(eng::text::Format("{0} Obstacle {1} | kind={2} | ring={3} | name={4}", NameOf(record.Phase),
                                NameOf(outcome), NameOf(record.Kind), record.RingIndex, record.Name));
  _obstacleRecords.erase(record.InstanceId);
}

// ---- score ----------------------------------------------------------------------

void SkillLayerRuntimeTracker::AddRawScore(SkillPhase phase, float delta) {
  // A NaN would stay in the total through every later addition, so such a delta is dropped here.
  if (!std::isfinite(delta)) {
    eng::Debug::LogWarning("[SkillLayer] a weight of the skill config is not a number; it is not scored", this);
    return;
  }
  float lo = 0, hi = 100;
  if (_config) {
    // Sorted because std::clamp requires lo <= hi, while the config may have its ends swapped.
    lo = std::min(_config->Normalization.MinRaw, _config->Normalization.MaxRaw);
    hi = std::max(_config->Normalization.MinRaw, _config->Normalization.MaxRaw);
    if (!std::isfinite(lo) || !std::isfinite(hi)) lo = 0, hi = 100;
  }
  float& raw = phase == SkillPhase::BombDrop ? _bombRaw : _flightRaw;
  // Clamped at each step, so points beyond an end are lost: in a range of 0 to 100, raw 1 with -2
  // becomes 0, and a following +1 gives 1, not 0.
  raw = std::clamp(raw + delta, lo, hi);
  RefreshDebugView();
}

// Derives both percentages from the raw totals, so it has to run after each change of them.
// Without a config the range is 0 to 100: raw 40 gives t = 0.4 and 40 percent.
void SkillLayerRuntimeTracker::RefreshDebugView() {
  const auto percent = [&](float raw) {
    if (_config) return _config->Normalize(raw);
    const float t = raw / 100.f;
    return (t >= 0 ? std::min(t, 1.f) : 0.f) * 100.f;
  };
  _flightNormalized = percent(_flightRaw);
  _bombNormalized = percent(_bombRaw);
}

void SkillLayerRuntimeTracker::AppendEvent(const std::string& message) {
  if (message.empty()) return;
  _lastEvent = message;
  _history.push_back(message);
  // The cast keeps the comparison signed. With a limit of 0 the new entry is dropped at once,
  // though _lastEvent still holds it. One removal per push holds the length at the limit, but
  // shortens a longer history by nothing.
  if (static_cast<long long>(_history.size()) > _maxHistoryEntries) _history.pop_front();
  if (_logEvents) eng::Debug::Log("[SkillLayer] " + message, this);
}
