#pragma once
// The player base's remote boosts (bomb power, extra cards, gate power and
// upgrade discount, each on when its remote switch is): what a boost gives
// at a base level, as the base screen shows it in its percent texts, its
// upgrade panel and its boost bar's pictures. Plain inputs and outputs.

#include <string>
#include <vector>

class ABmanager;

struct BaseBoostRules {
  enum class Kind { StartPower, ExtraCards, GatePower, Discount };
  struct Boost {
    Kind kind = Kind::StartPower;
    float base = 1;  // the factor at base level 0
    float step = 0;  // added per base level
  };

  // The enabled boosts in the order start power, extra cards, gate power,
  // discount; none without a holder.
  static std::vector<Boost> Enabled(const ABmanager* ab);

  // base - 1 + step x level; a discount is held within [0, discountMax].
  static float Value(const Boost& boost, int level, float discountMax);
  // The value as a whole percent: x 100, rounded to the nearest integer with
  // halves to even.
  static int Percent(float value);

  // The percent texts at `level`: now and after the next building, of the
  // last enabled boost ("12%", "13%"); both empty without boosts.
  struct Texts {
    std::string now, next;
  };
  static Texts PercentTexts(const std::vector<Boost>& boosts, int level, float discountMax);

  // The upgrade panel's lines at `level`: the messages ("Bomb Power\n"...)
  // and the boost values ("+12%\n", a discount "-5%\n"), one per boost.
  struct Lines {
    std::string message, boost;
  };
  static Lines UpgradeLines(const std::vector<Boost>& boosts, int level, float discountMax);
  // The upgrade panel's height for `count` boost lines (its width is 749).
  static float PanelHeight(int count) { return 232.f + 75.f * static_cast<float>(count); }

  // The boost bar's picture number: 2 to 5 for the one enabled boost, 6 for
  // two or more; 0 without boosts.
  static int BarPicture(const std::vector<Boost>& boosts);
};
