#pragma once
// The metagame manager of the level scenes. This form holds what the level
// flow and the economy reach: the base state read from the preferences, the
// base-enabled flag, the base indicator, the base scene loads (by the
// interval, for a repair, forced by a pending attack) and the shield after
// an attack level; the base button's looks, the unlock panel, attacks and
// revenge come with the metagame.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class EconomyManager;
class IngameUI;
class MetaConfig;
class MetaDataSaver;
namespace eng {
class TextMesh;
}

class metamanager : public eng::Behaviour {
 public:
  // The base scene's build index.
  static constexpr int kBaseScene = 3;

  bool isbaseEnabled = false;
  bool canPressBaseButton = false;
  int isBaseDangerpref = 0;
  int attackedBaseNoPref = 0;
  int RepairBrickNoPref = 0;
  int prevBaseHealthpref = 0;
  int PlayerBaseHealthPref = 0;
  int shieldNoPref = 0;  // shields the base holds
  int levelNoPref = 0;
  eng::Ref<eng::GameObject> baseIndicator;
  eng::Ref<eng::GameObject> baseButtonLockedAnim;  // the locked base button's animator object
  eng::Ref<EconomyManager> eM;
  eng::Ref<MetaConfig> metaData;
  eng::Ref<IngameUI> UI;
  // The metagame's save store: the revenge list and the attack-level entry.
  eng::Ref<MetaDataSaver> revengeData;
  // The loot label over the attacked base (the stack writes the brick reward
  // into it when it reaches the target).
  eng::Ref<eng::TextMesh> baseEnemyLoot;
  // A base unlock or forced landing waits until the armory screen closes.
  static inline bool hangerForceLand = false;
  // Whether the base scene can be entered and left again. It cannot yet: it
  // holds neither the base nor its play button, so a visit would strand the
  // player, and the level flow skips every due visit (see BaseCanBeEntered).
  static inline bool baseSceneReady = false;
  // A due visit of the player base may load the base scene; while it may not,
  // the skip is logged (`visit` names the visit) and the caller loads the
  // next level instead.
  static bool BaseCanBeEntered(const char* visit);

  void Awake() override;
  void Start() override;

  // Shows the base indicator when the brick counter covers what the base
  // needs (the repair cost after an attack, else the bricks still to build).
  // Never hides it; the argument has no effect and callers ignore the result.
  bool CheckbaseIndicator(bool ForceLand);
  // After a level's reward: whether the base was attacked meanwhile. The
  // attack rules come with the metagame.
  void CheckBaseAttack() {}
  // Shows the brick currency on the result rows; comes with the metagame.
  void EnableSecoundCurrecny() {}
  // True past the unlock level with an enemy attack pending.
  bool CheckForceLandBase();
  void ForceLandBase();
  void CallBaseEnterEvent();
  // Sets hangerForceLand when the level after the next one unlocks the base.
  void ChechBaseUnlockedEnd();
  // Loads the player base when the base button may be used; otherwise plays
  // the locked button's animation.
  void LoadPlayerBaseLevel();
  // After an attack level: one more shield, up to three.
  void SaveShield();
  // The one-time base unlock at the base's unlock level: grants the start
  // bricks, records the unlock, asks for the base tutorial and loads the base
  // after 3 s, hiding the menus meanwhile. False (and nothing done) at any
  // other level, in an attack level or when the base was unlocked before.
  bool UnlockBaseLevel();
  // The currency counters take their shop and armory layout (isHangarFront)
  // or their default one; isDisable has no effect.
  void EnableCashObj(bool isDisable, bool isHangarFront);

 private:
  int UnlockLevel() const;
};
