#pragma once
// The weights of the skill score: what each gate decision, upgrade tier and
// obstacle outcome adds to the raw score of its phase, the range that the raw
// score is normalised from, and the utility the gate simulation maximises.
// Loaded by the name "SkillLayerConfig"; shared and read-only.

#include "combat/skill/GateDecisionKind.h"
#include "combat/skill/ObstacleOutcome.h"
#include "combat/skill/SkillPhase.h"
#include "engine/core/Asset.h"
#include "engine/core/reflect/Record.h"

class SkillLayerConfig : public eng::Asset {
 public:
  static constexpr const char* ResourceName = "SkillLayerConfig";

  struct GateWeights {
    float Best = 3;
    float Good = 1.5f;
    float Negative = -3;
  };
  struct UpgradeTierWeights {
    float Tier1 = 5;
    float Tier3 = 10;
    float Tier5 = 15;
    // More than 4 steps: Tier5; 3 or 4: Tier3; 1 or 2: Tier1; none: 0.
    float GetTierDelta(int upgradeCount) const;
  };
  struct ObstacleWeights {
    float Destroyed = 1;
    float Avoided = 0.5f;
    float Collision = -2;
    float Shot = -3;
  };
  struct NormalizationSettings {
    float MinRaw = 0;
    float MaxRaw = 100;
    // (raw - MinRaw) / (MaxRaw - MinRaw) clamped to 0..1, times 100; 0 when
    // the range is empty.
    float NormalizeToPercent(float raw) const;
  };
  struct UtilitySettings {
    float FinalPowerWeight = 1;
    float FireRateWeight = 0;
    float FirePowerWeight = 0;
    float TieBreakEpsilon = 0.0001f;
  };

  GateWeights FlightGateWeights;
  UpgradeTierWeights FlightUpgradeTierWeights;
  ObstacleWeights FlightObstacleWeights;
  GateWeights BombGateWeights;
  ObstacleWeights BombObstacleWeights;
  NormalizationSettings Normalization;
  UtilitySettings Utility;

  float GetGateDelta(SkillPhase phase, GateDecisionKind decision) const;
  float GetUpgradeTierDelta(int upgradeCount) const { return FlightUpgradeTierWeights.GetTierDelta(upgradeCount); }
  float GetObstacleDelta(SkillPhase phase, ObstacleOutcome outcome) const;
  float Normalize(float raw) const { return Normalization.NormalizeToPercent(raw); }
};

ENG_RECORD(SkillLayerConfig::GateWeights, Best, Good, Negative)
ENG_RECORD(SkillLayerConfig::UpgradeTierWeights, Tier1, Tier3, Tier5)
ENG_RECORD(SkillLayerConfig::ObstacleWeights, Destroyed, Avoided, Collision, Shot)
ENG_RECORD(SkillLayerConfig::NormalizationSettings, MinRaw, MaxRaw)
ENG_RECORD(SkillLayerConfig::UtilitySettings, FinalPowerWeight, FireRateWeight, FirePowerWeight, TieBreakEpsilon)
