#pragma once
// The six-hour window of the offer of icon group 4: the stamp of its
// showing ("IapMainIcon", UTC Unix seconds, with its id in "IapMainIconID"),
// the seconds left of the window and the texts of its icon and countdown.
//
// The stamp is stored as decimal digits, so a second past 2038 is kept whole
// (a 32-bit integer would wrap); a stamp stored as an integer row is read as
// well. A stored text that is not a whole number reads as no stamp (logged).

#include <cstdint>
#include <string>

struct SixHourOffer {
  static constexpr std::int64_t kWindowSeconds = 21600;

  // The stored stamp; 0 when there is none.
  static std::int64_t ReadStamp();
  static void WriteStamp(std::int64_t utcSeconds, const std::string& id);
  static std::string StampedId();

  // Seconds left of the window stamped at `stamp` at `now`, held in
  // 0..kWindowSeconds: a clock set before the stamp counts as no time passed.
  static double RemainingSeconds(std::int64_t stamp, std::int64_t now);

  // The icon's text: "59s", "10m:00s", "1h:01m".
  static std::string IconText(double remaining);
  // The countdown's text: "Time Limited: 59s", ... "Time Limited: 1h:01m:01s".
  static std::string CountdownText(double remaining);
};
