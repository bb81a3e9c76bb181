#pragma once
// The daily calendar's rules as plain functions: the time passed since the
// stamp, the countdown text, the acceleration's cut, the stamp's text, which
// look a tile takes, which buttons the panel shows and whether a tile may be
// granted now. The timer, the tiles and the tests call them.

#include <cstdint>
#include <string>
#include <string_view>

class DailyRewardRules {
 public:
  DailyRewardRules() = delete;

  // Days of the calendar; "dayNoPref" runs from 0 to this.
  static constexpr int kDays = 9;
  // Clock ticks (100 ns) per millisecond.
  static constexpr std::uint64_t kTicksPerMs = 10000;

  // Whole milliseconds from the stamp to now; 0 when the clock stands at or
  // before the stamp (a clock set back counts as no time passed).
  static std::uint64_t ElapsedMs(std::uint64_t nowTicks, std::uint64_t stampTicks);
  // (msToWait - elapsed) / 1000; negative once the wait is over.
  static float SecondsLeft(float msToWait, std::uint64_t elapsedMs);
  // The first day is always ready; later days once the wait has passed.
  static bool IsRewardReady(int dayNoPref, std::uint64_t elapsedMs, float msToWait);

  // "LastTimeClicked" as decimal ticks: digits only, no sign, no blanks, no
  // overflow. Anything else counts as a missing stamp.
  [[nodiscard]] static bool TryParseTicks(std::string_view text, std::uint64_t& ticks);
  static std::string TicksText(std::uint64_t ticks);

  // "7h 05m 09s"; negative seconds show as 0h 00m 00s.
  static std::string CountdownText(float secondsLeft);

  // The ticks an acceleration of `percent` (clamped to 0..1) takes off the
  // stamp: that share of what remains of the wait, rounded half to even; 0
  // when nothing remains or the percent is 0.
  static std::uint64_t AccelerationTicks(float msToWait, std::uint64_t elapsedMs, float percent);
  // The stamp moved earlier by `ticks`, never below 0.
  static std::uint64_t MoveStampEarlier(std::uint64_t stampTicks, std::uint64_t ticks);
  // The acceleration button's label: "-" and the whole percent, "%".
  static std::string AccelerationLabel(float percent);

  // Cash of a money day: money times the multiplier (below 2 counts as 1).
  static int MoneyAmount(int money, int multiplier);

  // A tile is granted only while it is today's tile (day = "dayNoPref" + 1,
  // calendar not finished) and either its reward is available (the flag is
  // 1) or the next-day video pays it ahead of the wait.
  static bool CanGrantTile(int tileDay, int dayNoPref, int lockFlag, bool fromNextDayVideo);

  enum class TileLook {
    Completed,  // claimed
    Active,     // today's, available
    Today,      // today's, still waiting
    Locked,     // a later day
  };
  static TileLook LookOf(int tileDay, int dayNoPref, int lockFlag);

  struct Buttons {
    bool claim = false;
    bool close = false;
    bool countdown = false;
  };
  // The claim button while a reward waits; the close button otherwise (a
  // waiting reward must be claimed first); the countdown while the wait runs.
  static Buttons ButtonsFor(int dayNoPref, int lockFlag);

  // The acceleration button is offered: ad reduction on with a percent above
  // 0, the wait running and a day still to come.
  static bool AccelerationOffered(bool adReduction, float percent, int lockFlag, int dayNoPref);
};
