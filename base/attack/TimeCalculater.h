#pragma once
// One wall-clock timer used in two roles, chosen per scene object by
// `Methods`:
//  - BaseAttack: the periods after which an opponent attacks the player's
//    base. On the level screens each period raises the danger flag and adds
//    a pending attack; on the base screen the pending attacks are played one
//    after another (attackers, bombs, shields, damage, the opponents named in
//    the speech bubbles and listed for revenge).
//  - AttackLevel: the attack button. Two free entries into an attack level,
//    then a cooldown with a countdown during which an entry costs a rewarded
//    video (or a skip ticket).
// Each role keeps its start stamp as local clock ticks in a decimal-string
// preference ("<role>LastTimeClicked"), so time passes while the game is
// closed. A clock set before the stamp counts as no time passed.

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/reflect/Record.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/ads/RewardPayment.h"

class Base;
class MetaConfig;
class MetaDataSaver;
class PlayerBase;
class metamanager;

class TimeCalculater : public eng::Behaviour {
 public:
  enum class Options { BaseAttack = 0, AttackLevel = 1 };
  // The attack level's build index.
  static constexpr int kAttackScene = 4;

  Options Methods = Options::BaseAttack;
  bool isNormalLevels = true;      // on the level screens
  bool isPlayerBaseLevel = false;  // on the base screen

  std::string saveName;
  float msToWait = 0;
  std::uint64_t lastTimeClicked = 0;
  int canEnabletimer = 1;  // 0 idle (free entries), else running; the role's preference
  bool isBaseAttack = false;
  bool isAttackLevel = false;
  bool FuncCalled = false;
  bool isRv = true;
  std::string EventsAttackLevel;
  int levelNoPref = 0;
  float playerBaseattackNoPref = 0;  // damaged buildings
  float playerBaseNoPref = 0;        // built buildings
  int isBaseDangerpref = 0;
  int BaseAttackLeftNoPref = 0;  // attacks pending on the player's base
  bool isFirstAttack = false;

  eng::Ref<eng::Text> Time;  // the countdown
  eng::Ref<eng::GameObject> LockedAttackLevel, UnLockedAttackLevel;
  eng::Ref<eng::GameObject> LoadingPanel;
  eng::Ref<eng::GameObject> attackAnimHint;
  eng::Ref<eng::GameObject> handTut;
  eng::Ref<eng::GameObject> skipItsObj;
  eng::Ref<PlayerBase> pB;
  eng::Ref<Base> base;
  eng::Ref<eng::GameObject> gamePanel;
  eng::Ref<eng::GameObject> gotAttackedPanel;
  // The attack canvas's input (attack, revenge, repair), closed while the
  // attack sequence plays.
  eng::Ref<eng::CanvasGroup> attackCanvasInput;
  eng::Ref<metamanager> metaM;
  eng::Ref<MetaConfig> metaData;
  eng::Ref<MetaDataSaver> metaSaver;

  void Awake() override;
  void Start() override;
  void Update() override;

  // The attack button: free entry, or the video once both free entries are
  // used.
  void LoadAttackLevel();
  // A revenge row's button: the attack level against revenge entry `index`.
  void RevengeLoadAttackLevel(int index);
  void RvAttackLevel();
  void GrantAttackLevel(bool isSuccess);
  // Back to where the attack level was entered from, without playing it:
  // the free entry is given back.
  void ResetFreeAttackLevel();
  void EnableTimer();

  // The stamp's preference key.
  std::string StampKey() const { return saveName + "LastTimeClicked"; }
  // Milliseconds since the stamp (0 with the clock at or before it).
  std::uint64_t ElapsedMs() const;
  // Seconds left of the running period; at or below 0 once it is over.
  float SecondsLeft() const;
  // The countdown text of the attack button, "1h 02m 05s".
  std::string CountdownText() const;

 private:
  const char* RoleFlagKey() const;
  bool OnBaseScreen() const { return isPlayerBaseLevel; }
  void ReadStamp();
  void ResetStamp();
  void CheckOfflineAttacks();
  void EnableFunction();
  void ShowTime(bool on);
  bool HoldsSkipTicket() const;
  void OnAttackVideo(RewardPayment::Means paidBy);
  eng::Routine AttackSequence();
  eng::Routine AttackStep(bool isEnd, int attackLeftNo, int bubble);
  int Bubbles() const;
  void SetAttackCanvasInput(bool on);
  bool dormant_ = false;  // the timer does not run in this scene
};

ENG_ENUM(TimeCalculater::Options, BaseAttack, AttackLevel)
