/*
 * Works out the calendar's decisions purely from the values passed in: no clock, preference or
 * scene object is read here, so equal arguments give equal answers. Stamps are in ticks and waits
 * in milliseconds, and kTicksPerMs links the two.
 */
#include "shop/daily/DailyRewardRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/text/Text.h"
#include "engine/math/scalar/RtMath.h"

std::uint64_t DailyRewardRules::ElapsedMs(std::uint64_t nowTicks, std::uint64_t stampTicks) {
  if (nowTicks <= stampTicks) return 0;
  // The guard above keeps this unsigned subtraction from wrapping to a huge elapsed time. Division
  // truncates: 19,999 ticks count as 1 ms.
  return (nowTicks - stampTicks) / kTicksPerMs;
}

float DailyRewardRules::SecondsLeft(float msToWait, std::uint64_t elapsedMs) {
  return static_cast<float>((static_cast<double>(msToWait) - static_cast<double>(elapsedMs)) / 1000.0);
}

bool DailyRewardRules::IsRewardReady(int dayNoPref, std::uint64_t elapsedMs, float msToWait) {
  if (dayNoPref == 0) return true;
  return static_cast<double>(elapsedMs) >= static_cast<double>(msToWait);
}

bool DailyRewardRules::TryParseTicks(std::string_view text, std::uint64_t& ticks) {
  ticks = 0;
  if (text.empty()) return false;
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, so value * 10 + digit cannot wrap. After 1844674407370955161 a
    // digit 5 still fits, giving the 64-bit maximum, while 6 is refused.
    if (value > (kMax - digit) / 10) return false;
    value = value * 10 + digit;
  }
  ticks = value;
  return true;
}

std::string DailyRewardRules::TicksText(std::uint64_t ticks) { return std::to_string(ticks); }

std::string DailyRewardRules::CountdownText(float secondsLeft) {
  const double seconds = std::isfinite(secondsLeft) && secondsLeft > 0 ? secondsLeft : 0.0;
  const long long whole = static_cast<long long>(seconds);
  const long long h = whole / 3600;
  // Hours are not wrapped into days. For 25509.7 seconds h is 7, the rest is 309.7, m is 5 and s
  // is 9.
  const double rest = seconds - 3600.0 * static_cast<double>(h);
  const long long restWhole = static_cast<long long>(rest);
  const long long m = restWhole / 60;
  const long long s = restWhole % 60;
  return std::to_string(h) + "h" + eng::text::Custom(m, " 00") + "m " + eng::text::Custom(s, "00") + "s";
}

std::uint64_t DailyRewardRules::AccelerationTicks(float msToWait, std::uint64_t elapsedMs, float percent) {
  if (!(percent > 0)) return 0;  // NaN and 0 take nothing off
  const double p = std::min(1.0, static_cast<double>(percent));
  const double remaining = static_cast<double>(msToWait) - static_cast<double>(elapsedMs);
  if (!(remaining > 0)) return 0;
  // With a 24 h wait, 12 h elapsed and a percent of 0.25, 43,200,000 ms remain; a quarter is
  // 10,800,000 ms, or 108,000,000,000 ticks.
  const double t = eng::RtMath::Round(p * remaining * static_cast<double>(kTicksPerMs));
  if (!(t > 0)) return 0;
  // As a double this limit rounds up to 2^64, which no longer fits, so it is capped before the
  // cast.
  if (t >= 18446744073709551615.0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(t);
}

std::uint64_t DailyRewardRules::MoveStampEarlier(std::uint64_t stampTicks, std::uint64_t ticks) {
  return ticks > stampTicks ? 0 : stampTicks - ticks;
}

std::string DailyRewardRules::AccelerationLabel(float percent) {
  return "-" + eng::text::Custom(static_cast<double>(percent) * 100.0, "0") + "%";
}

int DailyRewardRules::MoneyAmount(int money, int multiplier) {
  // Widened before multiplying, so a product beyond int reaches the clamp intact.
  const long long amount = static_cast<long long>(money) * (multiplier < 2 ? 1 : multiplier);
  return static_cast<int>(
      std::clamp<long long>(amount, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool DailyRewardRules::CanGrantTile(int tileDay, int dayNoPref, int lockFlag, bool fromNextDayVideo) {
  if (dayNoPref < 0 || dayNoPref >= kDays) return false;
  if (tileDay != dayNoPref + 1) return false;
  return lockFlag == 1 || fromNextDayVideo;
}

// With dayNoPref at 3, tiles 1 to 3 are Completed, tile 4 is Active or Today depending on the
// flag, and tile 5 onwards is Locked.
DailyRewardRules::TileLook DailyRewardRules::LookOf(int tileDay, int dayNoPref, int lockFlag) {
  if (tileDay <= dayNoPref) return TileLook::Completed;
  if (tileDay > dayNoPref + 1) return TileLook::Locked;
  return lockFlag == 1 ? TileLook::Active : TileLook::Today;
}

DailyRewardRules::Buttons DailyRewardRules::ButtonsFor(int dayNoPref, int lockFlag) {
  Buttons b;
  b.claim = dayNoPref < kDays && lockFlag == 1;
  b.countdown = dayNoPref < kDays && !b.claim;
  // Once all nine days are claimed, close is the one button left, whatever the flag holds.
  b.close = dayNoPref >= kDays || !b.claim;
  return b;
}

bool DailyRewardRules::AccelerationOffered(bool adReduction, float percent, int lockFlag, int dayNoPref) {
  return adReduction && percent > 0 && lockFlag == 0 && dayNoPref < kDays;
}
