/*
 * Turns the remote settings for base boosts into values and display texts. Enabled builds the list
 * of active boosts, Value works out one boost at a level, and the text functions format those
 * values as whole percentages. No state is kept between calls.
 */
#include "base/buildings/BaseBoostRules.h"

#include <algorithm>

#include "engine/math/scalar/RtMath.h"
#include "foundation/remoteconfig/ABmanager.h"

// The order of the checks fixes the order of the lines in UpgradeLines. Without settings no boost
// is active.
std::vector<BaseBoostRules::Boost> BaseBoostRules::Enabled(const ABmanager* ab) {
  std::vector<Boost> out;
  if (!ab) return out;
  if (ab->base_start_power_eb())
    out.push_back({Kind::StartPower, ab->base_start_power_base_eb(), ab->base_start_power_step_eb()});
  if (ab->base_extra_cards_mult_eb())
    out.push_back({Kind::ExtraCards, ab->base_extra_cards_mult_base_eb(), ab->base_extra_cards_mult_step_eb()});
  if (ab->base_gate_power_mult_eb())
    out.push_back({Kind::GatePower, ab->base_gate_power_mult_base_eb(), ab->base_gate_power_mult_step_eb()});
  if (ab->base_upgrade_discount_eb())
    out.push_back({Kind::Discount, ab->base_upgrade_discount_base_eb(), ab->base_upgrade_discount_step_eb()});
  return out;
}

// The base is a multiplier, so 1 is taken off to leave the gain: base 1.2, step 0.1 and level 3
// give 0.5. Only a discount is held to a range.
float BaseBoostRules::Value(const Boost& boost, int level, float discountMax) {
  const float v = boost.base - 1.f + boost.step * static_cast<float>(level);
  if (boost.kind != Kind::Discount) return v;
  // A NaN from remote values is held at 0, like any value below the range.
  if (!(v > 0.f)) return 0.f;
  // A negative maximum is treated as 0, so a discount never becomes a surcharge.
  return std::min(v, std::max(discountMax, 0.f));
}

int BaseBoostRules::Percent(float value) {
  return eng::RtMath::SaturatingToInt(eng::RtMath::Round(static_cast<double>(value * 100.f)));
}

// Each boost overwrites the texts, so with several the last one shows. An empty list leaves them
// at their defaults.
BaseBoostRules::Texts BaseBoostRules::PercentTexts(const std::vector<Boost>& boosts, int level, float discountMax) {
  Texts out;
  for (const Boost& b : boosts) {
    const float now = Value(b, level, discountMax);
    float next = now + b.step;
    // The next value gets the same limit as the present one: with a maximum of 0.5, a discount of
    // 0.45 and a step of 0.1 show 45% and then 50%.
    if (b.kind == Kind::Discount) next = std::clamp(next, 0.f, std::max(discountMax, 0.f));
    out.now = std::to_string(Percent(now)) + "%";
    out.next = std::to_string(Percent(next)) + "%";
  }
  return out;
}

// Each boost adds one line to both texts, so name and percentage stay side by side.
BaseBoostRules::Lines BaseBoostRules::UpgradeLines(const std::vector<Boost>& boosts, int level, float discountMax) {
  Lines out;
  for (const Boost& b : boosts) {
    switch (b.kind) {
      case Kind::StartPower: out.message += "Bomb Power\n"; break;
      case Kind::ExtraCards: out.message += "More Cards\n"; break;
      case Kind::GatePower: out.message += "Gate Power\n"; break;
      case Kind::Discount: out.message += "Upgrade Costs\n"; break;
    }
    out.boost += (b.kind == Kind::Discount ? "-" : "+") + std::to_string(Percent(Value(b, level, discountMax))) + "%\n";
  }
  return out;
}

int BaseBoostRules::BarPicture(const std::vector<Boost>& boosts) {
  if (boosts.empty()) return 0;
  // Two or more boosts share one picture, whatever their kinds.
  if (boosts.size() >= 2) return 6;
  switch (boosts.front().kind) {
    case Kind::StartPower: return 2;
    case Kind::ExtraCards: return 3;
    case Kind::GatePower: return 4;
    case Kind::Discount: return 5;
  }
  return 0;
}
