/*
 * Turns a stored showing time into the seconds left of its window and into text. RemainingSeconds
 * and the two text methods work only on their arguments; ReadStamp, WriteStamp and StampedId use
 * the preferences. A stamp of 0 stands for none: ReadStamp returns it for missing or unreadable
 * data, and RemainingSeconds answers it with 0 seconds.
 */
#include "shop/store/SixHourOffer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/storage/Prefs.h"
#include "foundation/ShopPrefKeys.h"

namespace {
struct Parts {
  long long h, m, s;
};

// Negative input counts as 0 and fractions are dropped: 3661.9 gives 1, 1, 1.
Parts Split(double remaining) {
  const double r = std::max(remaining, 0.0);
  const auto h = static_cast<long long>(std::floor(r / 3600));
  const auto m = static_cast<long long>(std::floor(std::fmod(r, 3600) / 60));
  const auto s = static_cast<long long>(std::floor(std::fmod(r, 60)));
  return {h, m, s};
}

// A pattern may use fewer than three numbers, since snprintf ignores surplus arguments, but each
// one has to be a %lld form.
std::string Print(const char* pattern, long long a, long long b = 0, long long c = 0) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, a, b, c);
  return buf;
}
}  // namespace

std::int64_t SixHourOffer::ReadStamp() {
  const std::string_view key = ShopPrefKeys::IapMainIcon;
  if (!eng::Prefs::HasKey(key)) return 0;
  // The stamp's own form is text; an integer row (the older form) reads as
  // its number.
  const std::string text = eng::Prefs::GetString(key, "");
  if (text.empty()) return eng::Prefs::GetInt(key, 0);
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is not part of the number, so "12x" would read as
  // 12; the end check refuses it.
  if (ec != std::errc{} || end != text.data() + text.size()) {
    eng::Debug::LogWarning("IAPOfferManager:: stored IapMainIcon '" + text + "' is not a time; no six-hour offer runs");
    return 0;
  }
  return value;
}

void SixHourOffer::WriteStamp(std::int64_t utcSeconds, const std::string& id) {
  eng::Prefs::SetString(ShopPrefKeys::IapMainIcon, std::to_string(utcSeconds));
  eng::Prefs::SetString(ShopPrefKeys::IapMainIconID, id);
}

std::string SixHourOffer::StampedId() { return eng::Prefs::GetString(ShopPrefKeys::IapMainIconID, ""); }

double SixHourOffer::RemainingSeconds(std::int64_t stamp, std::int64_t now) {
  if (stamp <= 0) return 0;
  if (now < stamp) return static_cast<double>(kWindowSeconds);
  const std::int64_t passed = now - stamp;  // no overflow: both are positive
  // Stamped at 1000, a now of 1600 leaves 21000 and one of 22600 leaves 0.
  if (passed >= kWindowSeconds) return 0;
  return static_cast<double>(kWindowSeconds - passed);
}

std::string SixHourOffer::IconText(double remaining) {
  const Parts p = Split(remaining);
  if (remaining < 60) return Print("%llds", p.s);
  if (remaining < 3600) return Print("%lldm:%02llds", p.m, p.s);
  // From an hour up the icon drops the seconds: 3661 reads "1h:01m".
  return Print("%lldh:%02lldm", p.h, p.m);
}

std::string SixHourOffer::CountdownText(double remaining) {
  const Parts p = Split(remaining);
  if (remaining < 60) return "Time Limited: " + Print("%llds", p.s);
  if (remaining < 3600) return "Time Limited: " + Print("%lldm:%02llds", p.m, p.s);
  return "Time Limited: " + Print("%lldh:%02lldm:%02llds", p.h, p.m, p.s);
}
