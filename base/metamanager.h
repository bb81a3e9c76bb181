#pragma once
// The metagame manager of the level scenes: the base state read from the
// preferences, the base-enabled flag, the menu's base button (locked or
// unlocked, shield icons, danger, the indicator that the bricks suffice), the
// one-time base unlock with its start bricks, the base scene loads (by the
// interval, for a repair, forced by a pending attack) and the shield after
// an attack level. Enemy attacks and revenge come with the attack timers.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class EconomyManager;
class IngameUI;
class MetaConfig;
class MetaDataSaver;
class OponnentManager;
class TimeCalculater;
namespace eng {
class SpriteRenderer;
class Sprite;
class Text;
class TextMesh;
}  // namespace eng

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
  eng::Ref<eng::GameObject> baseButtonLockedAnim;      // the locked base button's animator object
  eng::Ref<eng::GameObject> LockedBase, UnlockedBase;  // the menu's two base buttons
  std::vector<eng::Ref<eng::GameObject>> shieldsUI;    // shield icons on the base button
  eng::Ref<eng::GameObject> dangerBaseAnim;
  eng::Ref<eng::GameObject> baseUnlockedPanel, basePopEffect;
  eng::Ref<eng::GameObject> brickUIObj;  // the brick counter
  int isShowBaseTutorial = 0;
  eng::Ref<EconomyManager> eM;
  eng::Ref<MetaConfig> metaData;
  eng::Ref<IngameUI> UI;
  // The metagame's save store: the revenge list and the attack-level entry.
  eng::Ref<MetaDataSaver> revengeData;
  // The loot label over the attacked base (the stack writes the brick reward
  // into it when it reaches the target).
  eng::Ref<eng::TextMesh> baseEnemyLoot;
  // The opponent of an attack level.
  std::vector<std::string> names;
  std::vector<eng::Ref<eng::Sprite>> flagSprite;
  std::string opponentName;
  eng::Ref<eng::Sprite> opponentFlag;
  eng::Ref<eng::Text> enemyUIName, MenuRevengeText, newwinRevengeText, newwinRevengeText1;
  eng::Ref<eng::TextMesh> baseEnemyName;
  eng::Ref<eng::SpriteRenderer> baseFlagSprite;
  eng::Ref<OponnentManager> opM;
  eng::Ref<TimeCalculater> baseTimer;  // the base-attack timer of the scene
  // A base unlock or forced landing waits until the armory screen closes.
  static inline bool hangerForceLand = false;
  // Whether the base scene can be entered and left again (it holds the base
  // and its play button). A build without it skips every due visit (see
  // BaseCanBeEntered) rather than strand the player.
  static inline bool baseSceneReady = true;
  // A due visit of the player base may load the base scene; while it may not,
  // the skip is logged (`visit` names the visit) and the caller loads the
  // next level instead.
  static bool BaseCanBeEntered(const char* visit);

  void Awake() override;
  void Start() override;
  // The level's fuel bar gives way to the base-unlock panel (with the
  // upgrade stats on): hidden while the panel shows, back once it is gone.
  void LateUpdate() override;
  bool _shouldRestoreFuelBarAfterBaseUnlock = false;

  // Shows the base indicator when the brick counter covers what the base
  // needs (the repair cost after an attack, else the bricks still to build).
  // Never hides it; the argument has no effect and callers ignore the result.
  bool CheckbaseIndicator(bool ForceLand);
  // After a level's reward: when the base is damaged, or more attacks are
  // pending than shields stand, the win panel tells that the base was
  // attacked.
  void CheckBaseAttack();
  // An attack level's opponent: drawn from the pool, or the revenge entry
  // being avenged; shown on the HUD, over the target base and on the
  // opponent panel.
  void SetEnemyAvatar();
  // Shows the brick counter outside attack levels.
  void EnableSecoundCurrecny();
  // True on the level that unlocks the base while the unlock has not run.
  bool CheckBaseLevelEnabled() const;
  // The one-time base unlock: panel, start bricks, the saved flag and the
  // base scene 3 s later. False when it is not due.
  bool UnlockBaseLevel();
  void LoadBaseLevel() { LoadPlayerBaseLevel(); }
  void EnableBaseDanger();
  void CheckBaseDanger();
  // The base button's looks past the unlock level, then the unlock when due.
  void CheckBaseLevel();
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
  // The currency counters take their shop and armory layout (isHangarFront)
  // or their default one; isDisable has no effect.
  void EnableCashObj(bool isDisable, bool isHangarFront);

 private:
  int UnlockLevel() const;
};
