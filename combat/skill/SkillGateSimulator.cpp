#include "combat/skill/SkillGateSimulator.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "combat/gun/planegunmanager.h"
#include "engine/math/scalar/Mathf.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "run/level/GateArithmetic.h"
#include "run/stack/newrocketContrlr.h"

namespace {
using action = ringvalues::action;
using Func = ringvalues::Func;

// The larger of two floats; a NaN first argument gives the second.
float MaxOf(float a, float b) { return a > b ? a : b; }

// The weighted sum of ComputeUtility in double precision, where no product
// of a finite weight and a value overflows, then held at the float range
// (beyond it: the infinity of its sign). NaN only with a weight that is not
// finite.
float WideUtility(float power, const SkillSimState& state, const SkillLayerConfig::UtilitySettings& utility) {
  double u = static_cast<double>(utility.FinalPowerWeight) * power;
  if (utility.FireRateWeight != 0.f) u += static_cast<double>(utility.FireRateWeight) * state.FireRateLevel;
  if (utility.FirePowerWeight != 0.f) u += static_cast<double>(utility.FirePowerWeight) * state.FirePowerDamage;
  constexpr double kMax = std::numeric_limits<float>::max();
  if (u > kMax) return std::numeric_limits<float>::infinity();
  if (u < -kMax) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(u);
}

// The base-gate multiplier as the live gates take it: none when it is 1.
std::optional<float> MultiplierOf(float m) {
  if (m == 1.f) return std::nullopt;
  return m;
}

// The row after `row`, or INT_MAX when there is none.
int NextRow(int row) { return row < INT_MAX ? row + 1 : INT_MAX; }

// The rows with options from `start` on, as design snapshots, built once per
// prediction.
struct CompiledRows {
  std::vector<GateRuntimeSnapshot> gates;
  std::vector<int> rowStart;  // row r holds gates[rowStart[r] .. rowStart[r + 1])
  int Count() const { return static_cast<int>(rowStart.size()) - 1; }

  void Build(const levelmanager* level, int start, float m) {
    gates.clear();
    rowStart.assign(1, 0);
    if (!level) return;
    const std::vector<ringsaction>& rows = level->rings;
    for (std::size_t i = static_cast<std::size_t>(std::max(start, 0)); i < rows.size(); ++i) {
      if (rows[i].count.empty()) continue;
      for (const ringvalues& option : rows[i].count)
        gates.push_back(SkillGateSimulator::BuildDesignSnapshot(option, static_cast<int>(i), m));
      rowStart.push_back(static_cast<int>(gates.size()));
    }
  }
};

// What decides the best utility from a row: the row and the state's values
// that gates change and the utility reads. The start power, "prog_set" and
// the fire-range level never change during a search, and a gun value whose
// utility weight is 0 cannot change the result.
struct MemoKey {
  int row, level, count, fireRate, firePower;
  bool operator==(const MemoKey&) const = default;
};

// An open-addressing table of best utilities, reused from one prediction to
// the next; a generation stamp empties it without touching its slots.
class SearchMemo {
 public:
  void Begin() {
    if (++gen_ == 0) {
      for (Slot& s : slots_) s.gen = 0;
      gen_ = 1;
    }
    used_ = 0;
    if (slots_.empty()) slots_.resize(kInitialSlots);
  }

  const float* Find(const MemoKey& k) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash(k) & mask; slots_[i].gen == gen_; i = (i + 1) & mask)
      if (slots_[i].key == k) return &slots_[i].value;
    return nullptr;
  }

  void Insert(const MemoKey& k, float value) {
    if ((used_ + 1) * 2 > slots_.size()) {
      // Past the size limit new states are computed again instead of kept;
      // the results stay the same.
      if (slots_.size() >= kMaxSlots) return;
      Grow();
    }
    Place(k, value);
    ++used_;
  }

 private:
  struct Slot {
    MemoKey key;
    float value;
    std::uint32_t gen;
  };
  static constexpr std::size_t kInitialSlots = 1 << 12;
  static constexpr std::size_t kMaxSlots = 1 << 20;  // 28 MB

  static std::size_t Hash(const MemoKey& k) {
    std::uint64_t a = static_cast<std::uint32_t>(k.level) | (std::uint64_t{static_cast<std::uint32_t>(k.count)} << 32);
    std::uint64_t b =
        static_cast<std::uint32_t>(k.fireRate) | (std::uint64_t{static_cast<std::uint32_t>(k.firePower)} << 32);
    std::uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + static_cast<std::uint32_t>(k.row)) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 31;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return static_cast<std::size_t>(h);
  }

  void Place(const MemoKey& k, float value) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = Hash(k) & mask;
    while (slots_[i].gen == gen_) i = (i + 1) & mask;
    slots_[i] = Slot{k, value, gen_};
  }

  void Grow() {
    std::vector<Slot> old(slots_.size() * 2, Slot{{}, 0, 0});
    old.swap(slots_);
    const std::uint32_t current = gen_;
    gen_ = 1;  // the new slots are all at 0
    for (const Slot& s : old)
      if (s.gen == current) Place(s.key, s.value);
  }

  std::vector<Slot> slots_;
  std::uint32_t gen_ = 0;
  std::size_t used_ = 0;
};

// One prediction's search over the compiled rows with its memo.
class MemoSearch {
 public:
  MemoSearch(const CompiledRows& rows, const SkillGateSimulator::UtilitySettings* utility, SearchMemo& memo)
      : rows_(rows),
        utility_(utility),
        memo_(memo),
        keyFireRate_(utility && utility->FireRateWeight != 0.f),
        keyFirePower_(utility && utility->FirePowerWeight != 0.f) {}

  float Best(int row, const SkillSimState& state) {
    if (row >= rows_.Count()) return SkillGateSimulator::ComputeUtility(state, utility_);
    const MemoKey key{row, state.CurrentLevel, state.SpawnCount, keyFireRate_ ? state.FireRateLevel : 0,
                      keyFirePower_ ? state.FirePowerDamage : 0};
    if (const float* known = memo_.Find(key)) return *known;
    float best = 0;
    const int end = rows_.rowStart[static_cast<std::size_t>(row) + 1];
    for (int g = rows_.rowStart[static_cast<std::size_t>(row)]; g < end; ++g) {
      SkillSimState copy = state;
      SkillGateSimulator::ApplyGate(copy, rows_.gates[static_cast<std::size_t>(g)]);
      const float value = Best(row + 1, copy);
      if (g == rows_.rowStart[static_cast<std::size_t>(row)] || value > best) best = value;
    }
    memo_.Insert(key, best);
    return best;
  }

 private:
  const CompiledRows& rows_;
  const SkillGateSimulator::UtilitySettings* utility_;
  SearchMemo& memo_;
  bool keyFireRate_, keyFirePower_;
};

// Every gate is non-decreasing in the value it changes: an add or multiply
// never removes, and a subtraction or division never gives a larger value a
// smaller result than a smaller value gets. The values change independently
// (a gate touches one of them), so the order of two states in one value is
// kept by every gate. The utility is monotone in each value whose weight
// counts: rising with a positive weight, falling with a negative one (the
// power rises with the level, and with the bomb count when the level cannot
// be negative or, with "prog_set", when the start power is positive). A
// state that another state of the same row matches or beats in every value,
// in the direction the utility wants, can then never reach a higher utility,
// and the best utility is the best of a forward sweep that keeps, row by
// row, only the distinct states no other state beats. That best is one of the
// utilities the exhaustive search compares, so it is the same value.
class FrontierSearch {
 public:
  FrontierSearch(const CompiledRows& rows, const SkillGateSimulator::UtilitySettings* utility,
                 const SkillSimState& start, std::vector<SkillSimState>& current, std::vector<SkillSimState>& next)
      : rows_(rows), utility_(utility), current_(current), next_(next) {
    const auto sign = [](float w) { return w > 0 ? 1 : w < 0 ? -1 : 0; };
    const int power = utility ? sign(utility->FinalPowerWeight) : 1;
    direction_[0] = power;
    direction_[1] = start.ProgSet ? power * (start.RocketStartPower > 0   ? 1
                                             : start.RocketStartPower < 0 ? -1
                                                                          : 0)
                                  : power;
    direction_[2] = utility ? sign(utility->FireRateWeight) : 0;
    direction_[3] = utility ? sign(utility->FirePowerWeight) : 0;
    for (int d = 0; d < 4; ++d)
      if (direction_[d] != 0) active_[dims_++] = d;
  }

  // Whether the sweep gives the exhaustive search's result from `start`.
  static bool Applies(const SkillSimState& start, const SkillGateSimulator::UtilitySettings* utility) {
    // Finite weights: the utility then never is NaN and rises or falls with
    // each value (ComputeUtility), however large the weights.
    if (utility && !(std::isfinite(utility->FinalPowerWeight) && std::isfinite(utility->FireRateWeight) &&
                     std::isfinite(utility->FirePowerWeight)))
      return false;
    if (utility && utility->FinalPowerWeight == 0.f) return true;
    // level x bombs rises with each only while both stay 0 or more, which
    // the gates keep once they are.
    return start.ProgSet || (start.CurrentLevel >= 0 && start.SpawnCount >= 0);
  }

  float Best(const SkillSimState& start) {
    current_.assign(1, start);
    for (int row = 0; row < rows_.Count(); ++row) {
      next_.clear();
      const int begin = rows_.rowStart[static_cast<std::size_t>(row)];
      const int end = rows_.rowStart[static_cast<std::size_t>(row) + 1];
      for (const SkillSimState& s : current_)
        for (int g = begin; g < end; ++g) {
          SkillSimState t = s;
          SkillGateSimulator::ApplyGate(t, rows_.gates[static_cast<std::size_t>(g)]);
          next_.push_back(t);
        }
      KeepUnbeaten(next_);
      current_.swap(next_);
    }
    float best = SkillGateSimulator::ComputeUtility(current_.front(), utility_);
    for (std::size_t i = 1; i < current_.size(); ++i)
      best = MaxOf(SkillGateSimulator::ComputeUtility(current_[i], utility_), best);
    return best;
  }

 private:
  // Value d of a state, turned so that larger is better.
  long long Score(const SkillSimState& s, int d) const {
    const int v = d == 0 ? s.CurrentLevel : d == 1 ? s.SpawnCount : d == 2 ? s.FireRateLevel : s.FirePowerDamage;
    return static_cast<long long>(direction_[d]) * v;
  }

  // Leaves the states that no other state matches or beats in every value
  // the utility reads (one of equal states).
  void KeepUnbeaten(std::vector<SkillSimState>& states) const {
    std::sort(states.begin(), states.end(), [this](const SkillSimState& a, const SkillSimState& b) {
      for (int i = 0; i < dims_; ++i) {
        const long long x = Score(a, active_[i]), y = Score(b, active_[i]);
        if (x != y) return x > y;
      }
      return false;
    });
    std::size_t kept = 0;
    if (dims_ <= 2) {
      // Sorted by the first value, then the second, both falling: a state is
      // unbeaten when its second value beats that of every state before it
      // (with one value or none, only the first state is).
      for (std::size_t i = 0; i < states.size(); ++i)
        if (kept == 0 || (dims_ == 2 && Score(states[i], active_[1]) > Score(states[kept - 1], active_[1])))
          states[kept++] = states[i];
    } else {
      for (std::size_t i = 0; i < states.size(); ++i) {
        bool beaten = false;
        for (std::size_t k = 0; k < kept && !beaten; ++k) {
          beaten = true;
          for (int j = 0; j < dims_ && beaten; ++j)
            beaten = Score(states[k], active_[j]) >= Score(states[i], active_[j]);
        }
        if (!beaten) states[kept++] = states[i];
      }
    }
    states.resize(kept);
  }

  const CompiledRows& rows_;
  const SkillGateSimulator::UtilitySettings* utility_;
  std::vector<SkillSimState>& current_;
  std::vector<SkillSimState>& next_;
  int direction_[4] = {0, 0, 0, 0};  // level, bombs, fire rate, fire power: +1 better higher, -1 lower, 0 unread
  int active_[4] = {0, 0, 0, 0};
  int dims_ = 0;
};

// The scratch space of the predictions on this thread.
struct Scratch {
  CompiledRows rows;
  SearchMemo memo;
  std::vector<SkillSimState> current, next;
};

// The best utility from the first compiled row: the sweep of unbeaten states
// where it applies, else the search that remembers each (row, state).
float BestFromFirstRow(Scratch& scratch, const SkillSimState& state,
                       const SkillGateSimulator::UtilitySettings* utility) {
  if (FrontierSearch::Applies(state, utility))
    return FrontierSearch(scratch.rows, utility, state, scratch.current, scratch.next).Best(state);
  return MemoSearch(scratch.rows, utility, scratch.memo).Best(0, state);
}
Scratch& ThreadScratch() {
  thread_local Scratch scratch;
  return scratch;
}

float TieBreakEpsilon(const SkillGateSimulator::UtilitySettings* utility) {
  return utility ? MaxOf(utility->TieBreakEpsilon, 0.000001f) : 0.0001f;
}

// The candidates loop shared by both searches: `best(state)` is the best
// utility from the row after the candidates' row.
template <class BestFrom>
int ChooseCandidate(const SkillSimState& currentState, const std::vector<GateRuntimeSnapshot>& candidates,
                    const SkillGateSimulator::UtilitySettings* utility, std::vector<float>& candidateUtilities,
                    BestFrom&& best) {
  candidateUtilities.clear();
  if (candidates.empty()) return -1;
  candidateUtilities.resize(candidates.size());
  const float epsilon = TieBreakEpsilon(utility);
  float bestUtility = std::numeric_limits<float>::lowest();
  int result = 0;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    SkillSimState copy = currentState;
    SkillGateSimulator::ApplyGate(copy, candidates[i]);
    const float u = best(copy);
    candidateUtilities[i] = u;
    if (u > bestUtility + epsilon) {
      bestUtility = u;
      result = static_cast<int>(i);
    }
  }
  return result;
}
}  // namespace

SkillSimState SkillGateSimulator::BuildCurrentState(const newrocketContrlr* controller) {
  ABmanager* ab = ABmanager::Instance.get();
  return BuildCurrentState(controller, ab && ab->ProgSet());
}

SkillSimState SkillGateSimulator::BuildCurrentState(const newrocketContrlr* controller, bool progSet) {
  SkillSimState s;
  if (!controller) return s;
  s.ProgSet = progSet;
  s.CurrentLevel = controller->currentLevel;
  s.SpawnCount = controller->spawnCount;
  s.RocketStartPower = controller->rocketStartPower;
  if (const planegunmanager* gun = controller->planeGunM.get()) {
    s.FireRateLevel = gun->fireRateLevel;
    s.FireRangeLevel = gun->fireRangeLevel;
    s.FirePowerDamage = gun->bulletDamage;
  }
  return s;
}

int SkillGateSimulator::GetVariationCount(const SkillSimState& state, ringvalues::Func variation) {
  switch (variation) {
    case Func::Levels: return state.CurrentLevel;
    case Func::Count: return state.SpawnCount;
    case Func::FireRate: return state.FireRateLevel;
    case Func::FirePower: return state.FireRangeLevel;
    case Func::Fuel: return 0;
  }
  return 0;
}

void SkillGateSimulator::ApplyGate(SkillSimState& state, const GateRuntimeSnapshot& gate) {
  int* field = nullptr;
  switch (gate.Variation) {
    case Func::Levels: field = &state.CurrentLevel; break;
    case Func::Count: field = &state.SpawnCount; break;
    case Func::FireRate: field = &state.FireRateLevel; break;
    case Func::FirePower: field = &state.FirePowerDamage; break;
    case Func::Fuel: return;
  }
  if (!field) return;
  const int n = GetVariationCount(state, gate.Variation);
  switch (gate.Action) {
    case action::add: *field = GateArithmetic::SaturatingAdd(*field, std::max(gate.AppliedAddValue, 0)); return;
    case action::sub: *field = std::max(GateArithmetic::SaturatingSub(*field, std::max(gate.RawValue, 0)), 0); return;
    case action::multiply:
      *field = GateArithmetic::SaturatingAdd(*field, GateArithmetic::MultiplyAmount(gate.AppliedExtraValue, n));
      return;
    case action::divide:
      if (const std::optional<int> amount = GateArithmetic::DivideAmount(gate.RawExtraValue, n))
        *field = std::max(GateArithmetic::SaturatingSub(*field, *amount), 0);
      return;
  }
}

float SkillGateSimulator::ComputeUtility(const SkillSimState& state, const UtilitySettings* utility) {
  const float power = state.ComputePower();
  if (!utility) return power;
  float u = utility->FinalPowerWeight * power;
  if (utility->FireRateWeight != 0.f) u += utility->FireRateWeight * static_cast<float>(state.FireRateLevel);
  if (utility->FirePowerWeight != 0.f) u += utility->FirePowerWeight * static_cast<float>(state.FirePowerDamage);
  // Two weighted values that overflowed to opposite infinities: the sum is
  // taken without overflow instead of as NaN.
  if (std::isnan(u)) u = WideUtility(power, state, *utility);
  // One zero: a negative weight on a zero value would give -0, equal to 0
  // but not the same bits.
  return u == 0.f ? 0.f : u;
}

GateRuntimeSnapshot SkillGateSimulator::BuildDesignSnapshot(const ringvalues& option, int ringIndex,
                                                            float baseGateMultiplier) {
  const std::optional<float> M = MultiplierOf(baseGateMultiplier);
  GateRuntimeSnapshot s;
  s.GateInstanceId = 0;
  s.GateName = "DesignGate";
  s.RingIndex = ringIndex;
  s.Phase = SkillPhase::BombDrop;
  s.Action = option.Action;
  s.Variation = option.variations;
  s.UpgradeCount = 0;
  s.IsRv = option.isRV;
  s.RawValue = option.Value;
  s.AppliedAddValue = GateArithmetic::ScaledAdd(option.Value, M);
  // As the live gate sets itself up: a divide gate's factor is its whole
  // value, a multiply gate's the value plus its decimal part.
  float extra = static_cast<float>(option.Value) + (option.Action == action::divide ? 0.f : option.DeciVal);
  if (eng::Mathf::Approximately(extra, 0.f)) extra = 1;
  s.RawExtraValue = extra;
  float applied = GateArithmetic::ShownFactor(extra, M);
  if (!(std::fabs(applied) >= 0.0001f)) applied = 1;
  s.AppliedExtraValue = applied;
  return s;
}

float SkillGateSimulator::PredictBestUtilityFromRingIndex(const SkillSimState& state, const levelmanager* levelData,
                                                          int startRingIndex, const UtilitySettings* utility,
                                                          float baseGateMultiplier) {
  Scratch& scratch = ThreadScratch();
  scratch.rows.Build(levelData, startRingIndex, baseGateMultiplier);
  scratch.memo.Begin();
  return BestFromFirstRow(scratch, state, utility);
}

int SkillGateSimulator::PredictBestGateToEndOfRun(const SkillSimState& currentState, const levelmanager* levelData,
                                                  int currentRingIndex,
                                                  const std::vector<GateRuntimeSnapshot>& candidates,
                                                  const UtilitySettings* utility, float baseGateMultiplier,
                                                  std::vector<float>& candidateUtilities) {
  if (candidates.empty()) {
    candidateUtilities.clear();
    return -1;
  }
  Scratch& scratch = ThreadScratch();
  scratch.rows.Build(levelData, NextRow(currentRingIndex), baseGateMultiplier);
  scratch.memo.Begin();
  return ChooseCandidate(currentState, candidates, utility, candidateUtilities,
                         [&](const SkillSimState& s) { return BestFromFirstRow(scratch, s, utility); });
}

float SkillGateSimulator::ExhaustiveBestUtilityFromRingIndex(const SkillSimState& state, const levelmanager* levelData,
                                                             int startRingIndex, const UtilitySettings* utility,
                                                             float baseGateMultiplier) {
  if (levelData) {
    const std::vector<ringsaction>& rows = levelData->rings;
    for (std::size_t i = static_cast<std::size_t>(std::max(startRingIndex, 0)); i < rows.size(); ++i) {
      const std::vector<ringvalues>& options = rows[i].count;
      if (options.empty()) continue;
      float best = 0;
      for (std::size_t o = 0; o < options.size(); ++o) {
        SkillSimState copy = state;
        ApplyGate(copy, BuildDesignSnapshot(options[o], static_cast<int>(i), baseGateMultiplier));
        const float value =
            ExhaustiveBestUtilityFromRingIndex(copy, levelData, static_cast<int>(i) + 1, utility, baseGateMultiplier);
        if (o == 0 || value > best) best = value;
      }
      return best;
    }
  }
  return ComputeUtility(state, utility);
}

int SkillGateSimulator::ExhaustiveBestGateToEndOfRun(const SkillSimState& currentState, const levelmanager* levelData,
                                                     int currentRingIndex,
                                                     const std::vector<GateRuntimeSnapshot>& candidates,
                                                     const UtilitySettings* utility, float baseGateMultiplier,
                                                     std::vector<float>& candidateUtilities) {
  return ChooseCandidate(currentState, candidates, utility, candidateUtilities, [&](const SkillSimState& s) {
    return ExhaustiveBestUtilityFromRingIndex(s, levelData, NextRow(currentRingIndex), utility, baseGateMultiplier);
  });
}
