#pragma once
// A hit of the end zone's volley on the target under fire. The damage is
// booked on the target when the missile leaves (twice the missile's power on
// a critical hit) and shown when it lands; the volley takes from the stack
// what the hit used up and moves on once the target is spent.
//
//   power 1000 over 10 bombs: missiles of 100
//   a target of 250: booked at 150, then at 50, which is below one missile,
//   so the second missile lands showing the target destroyed; the next step
//   fires nothing, takes the 50 from the stack and moves on.

class TargetHit {
 public:
  TargetHit() = delete;

  // A hit booked on a target's health.
  struct Booked {
    int health = 0;          // what is left, saturating at the int range
    bool destroyed = false;  // at 0 or below
    int overflow = 0;        // how far below 0 the hit went; 0 unless destroyed
  };

  // The damage of one missile: the stack's power shared by its bombs
  // (integer division; `bombs` must be above 0).
  static int MissilePower(int stackPower, int bombs) { return stackPower / bombs; }
  // The damage a missile books: its power, twice it on a critical hit
  // (saturating).
  static int MissileDamage(int power, bool critical);
  // `damage` booked on `health`.
  static Booked Book(int health, int damage);
  // Whether a missile that left `healthLeft` behind lands showing the target
  // destroyed: what is left is below one missile's power.
  static bool LandsDestroyed(int healthLeft, int power) { return healthLeft < power; }
  // The health shown once a missile lands: 0 for a destroying missile, else
  // the shown health less the booked damage.
  static float ShownAfterLanding(float shown, int damage, bool destroys);

  // Whether the volley leaves the target before its next missile: the
  // target's health is below one missile's power and it was hit before.
  static bool SkipsSpentTarget(int health, int power, bool wasHit) { return wasHit && health < power; }
  // Whether the fire moves on after a missile with bombs left: the target's
  // health before the hit was below one missile's power.
  static bool MovesOnAfterMissile(int health, int power) { return health < power; }
  // The power a missile takes from the stack: one missile's power, or the
  // target's health when that is less (never below 0: an overkill gives
  // nothing back).
  static int PowerTaken(int health, int power);
};
