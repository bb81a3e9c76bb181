// The critical-hit rule of the gun, the drones and the end phase's missiles:
// critical when the chance in percent is at least the roll.
#include <gtest/gtest.h>

#include "combat/gun/CriticalHit.h"

TEST(CriticalHitTest, AHitIsCriticalWhenTheChanceIsAtLeastTheRoll) {
  struct Case {
    float chance;
    int roll;
    bool critical;
  };
  for (Case c :
       {Case{0, 0, true}, Case{0, 1, false}, Case{5, 4, true}, Case{5, 5, true}, Case{5, 6, false}, Case{4.5f, 4, true},
        Case{4.5f, 5, false}, Case{99, 99, true}, Case{100, 99, true}, Case{-1, 0, false}})
    EXPECT_EQ(CriticalHit::IsCritical(c.chance, c.roll), c.critical) << c.chance << " / " << c.roll;
}
