/*
 * Turns score events into raw points by table lookup and maps a raw score onto 0 to 100. The gate
 * and obstacle lookups choose the bomb or the flight weights by phase, then one weight by decision
 * or outcome; no call changes the object.
 */
#include "combat/skill/SkillLayerConfig.h"

#include <algorithm>

#include "engine/math/scalar/Mathf.h"
#include "engine/scene/Reflection.h"

ENG_ASSET(SkillLayerConfig, eng::Asset)
ENG_FIELDS(SkillLayerConfig, FlightGateWeights, FlightUpgradeTierWeights, FlightObstacleWeights, BombGateWeights,
           BombObstacleWeights, Normalization, Utility)

float SkillLayerConfig::UpgradeTierWeights::GetTierDelta(int upgradeCount) const {
  // Tested from the highest step down, and tiers do not add up: with the default weights 5
  // upgrades give 15, not 30.
  if (upgradeCount > 4) return Tier5;
  if (upgradeCount >= 3) return Tier3;
  if (upgradeCount >= 1) return Tier1;
  return 0;
}

float SkillLayerConfig::NormalizationSettings::NormalizeToPercent(float raw) const {
  if (eng::Mathf::Approximately(MinRaw, MaxRaw)) return 0;
  // Works with swapped ends too: MinRaw 100 and MaxRaw 0 map a raw 25 to -75 / -100, so 75
  // percent.
  const float t = (raw - MinRaw) / (MaxRaw - MinRaw);
  // A NaN raw score reads as the bottom of the range.
  return (t >= 0 ? std::min(t, 1.f) : 0.f) * 100.f;
}

float SkillLayerConfig::GetGateDelta(SkillPhase phase, GateDecisionKind decision) const {
  const GateWeights& w = phase == SkillPhase::BombDrop ? BombGateWeights : FlightGateWeights;
  switch (decision) {
    case GateDecisionKind::Good: return w.Good;
    case GateDecisionKind::Best: return w.Best;
    case GateDecisionKind::Negative: return w.Negative;
    case GateDecisionKind::Neutral:
    case GateDecisionKind::SkippedByRv: return 0;
  }
  return 0;
}

float SkillLayerConfig::GetObstacleDelta(SkillPhase phase, ObstacleOutcome outcome) const {
  const ObstacleWeights& w = phase == SkillPhase::BombDrop ? BombObstacleWeights : FlightObstacleWeights;
  switch (outcome) {
    case ObstacleOutcome::Destroyed: return w.Destroyed;
    case ObstacleOutcome::Avoided: return w.Avoided;
    case ObstacleOutcome::Collision: return w.Collision;
    case ObstacleOutcome::Shot: return w.Shot;
  }
  return 0;
}
