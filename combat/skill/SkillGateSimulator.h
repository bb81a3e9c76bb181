#pragma once
// The gate simulation of the skill score: the stack state a gate choice
// leads to, and the best end-of-run utility that one option per remaining
// row of the level record can reach. A gate choice is scored against the
// best candidate of its row by that prediction.
//
// The best utility from a row is a pure function of the row and the
// simulated state, so one prediction remembers it per (row, state) and
// visits each distinct state of a row once; the result is the same, bit for
// bit, as the search through every combination, which stays here as the
// reference (ExhaustiveBestUtilityFromRingIndex).

#include <vector>

#include "combat/skill/GateRuntimeSnapshot.h"
#include "combat/skill/SkillLayerConfig.h"
#include "combat/skill/SkillSimState.h"
#include "run/level/levelmanager.h"

class newrocketContrlr;

class SkillGateSimulator {
 public:
  SkillGateSimulator() = delete;
  using UtilitySettings = SkillLayerConfig::UtilitySettings;

  // The stack as it stands; "prog_set" from the A/B holder (off without it).
  static SkillSimState BuildCurrentState(const newrocketContrlr* controller);
  // Every field 0 without a controller; the gun's values 0 without a gun.
  static SkillSimState BuildCurrentState(const newrocketContrlr* controller, bool progSet);
  static float ComputePower(const SkillSimState& state) { return state.ComputePower(); }
  // The value a gate of that variation works on (FirePower: the fire-range
  // level); 0 for Fuel.
  static int GetVariationCount(const SkillSimState& state, ringvalues::Func variation);
  // Applies a gate as the live gate arithmetic does: amounts never negative,
  // a subtraction never below 0, sums held at the int range, a divisor that
  // rounds to 0 removes nothing. Fuel gates leave the state unchanged.
  static void ApplyGate(SkillSimState& state, const GateRuntimeSnapshot& gate);
  // Without settings the power; otherwise the weighted sum of the power and
  // the gun's values (a term whose weight is 0 adds nothing; a zero result
  // is always +0). With finite weights it is never NaN: terms that overflow
  // to opposite infinities are summed in double precision instead.
  static float ComputeUtility(const SkillSimState& state, const UtilitySettings* utility);
  // A gate of a later row as it will stand when reached, from its record and
  // the base-gate multiplier m (1: none).
  static GateRuntimeSnapshot BuildDesignSnapshot(const ringvalues& option, int ringIndex, float baseGateMultiplier);

  // The best utility reachable by one option of every row with options from
  // startRingIndex on; the state's own utility when there is none.
  static float PredictBestUtilityFromRingIndex(const SkillSimState& state, const levelmanager* levelData,
                                               int startRingIndex, const UtilitySettings* utility,
                                               float baseGateMultiplier);
  // The index of the best candidate (-1 without candidates): a later
  // candidate takes the lead only when it beats the best so far by more than
  // the tie-break epsilon. candidateUtilities gets each candidate's utility.
  static int PredictBestGateToEndOfRun(const SkillSimState& currentState, const levelmanager* levelData,
                                       int currentRingIndex, const std::vector<GateRuntimeSnapshot>& candidates,
                                       const UtilitySettings* utility, float baseGateMultiplier,
                                       std::vector<float>& candidateUtilities);
  static int PredictBestGateToEndOfRun(const SkillSimState& currentState, const levelmanager* levelData,
                                       int currentRingIndex, const std::vector<GateRuntimeSnapshot>& candidates,
                                       const UtilitySettings* utility, std::vector<float>& candidateUtilities) {
    return PredictBestGateToEndOfRun(currentState, levelData, currentRingIndex, candidates, utility, 1.f,
                                     candidateUtilities);
  }

  // The reference searches: every combination of one option per remaining
  // row, each step building its design snapshot and copying the state,
  // nothing remembered.
  static float ExhaustiveBestUtilityFromRingIndex(const SkillSimState& state, const levelmanager* levelData,
                                                  int startRingIndex, const UtilitySettings* utility,
                                                  float baseGateMultiplier);
  static int ExhaustiveBestGateToEndOfRun(const SkillSimState& currentState, const levelmanager* levelData,
                                          int currentRingIndex, const std::vector<GateRuntimeSnapshot>& candidates,
                                          const UtilitySettings* utility, float baseGateMultiplier,
                                          std::vector<float>& candidateUtilities);
};
