#pragma once
// The skin reward bar of the win panel: each won level fills it by a step;
// a full bar offers a skin the player does not own, taken with a rewarded
// video or let go. The offers run epic, epic, common, common, and fall back
// to the other family when one has no skin left. A stored flag can make the
// first full bar give the plane upgrade instead.
//
// When the win panel shows, the bar reads its preferences, picks the step,
// decides whether this level completes a bar and fills (OnEnable).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"

class shopItems;
class shopmanager;

class RewardLoader : public eng::Behaviour {
 public:
  static constexpr const char* PlaneUpgradedPref = "planeupgradedPref";
  static constexpr const char* FillPref = "rewardLoadFillerPref";
  static constexpr const char* FirstLoadPref = "rewradFirstLoad";
  static constexpr const char* TurnPref = "isPlaneReward";
  static constexpr const char* UnlockedNoPref = "rewardUnlockedNo";
  static constexpr const char* CommonNoPref = "commonRewardSkinNoPref";
  static constexpr const char* EpicNoPref = "epicRewardSkinNoPref";
  // The turn held in memory when no skin is left to offer.
  static constexpr int kNoSkinLeft = 10;

  // ---- rules ----
  // The step of this level: 0.5 in plane-upgrade mode, 0.2 after four bars,
  // the editor step after three or before the first, else 0.25.
  static float StepFor(int planeupgraded, int unlockedNo, int firstLoad, float editorStep);
  // The bar counts as full from 1 less a rounding slack, so that five float
  // steps of 0.2 fill it.
  static bool IsFull(float fill);
  // A full bar on a displayed level that is a multiple of 5 is held back.
  static bool IsHeldBack(float newFill, int levelNoPref);
  // "25% UNLOCKED"; a fill of 0 reads 100 (a bar that has just completed).
  static std::string PercentText(float fill);
  // The turn after a completed bar: 0 -> 1 -> 2 -> 3 -> 0.
  static int NextTurn(int turn);

  float loadVal = 0.34f;  // editor step
  eng::Ref<eng::Image> Filler;
  eng::Ref<eng::Text> percentText;
  float planeupgradedPref = 1;
  float rewardLoadFillerPref = 0;
  float rewradFirstLoad = 0;
  int isPlaneReward = 0;
  int rewardUnlockedNo = 0;
  int commonRewardSkinNoPref = 0;
  int epicRewardSkinNoPref = 0;
  eng::Ref<shopmanager> sM;
  eng::Ref<shopItems> currentReward;
  eng::Ref<eng::GameObject> UnlockPanel;
  eng::Ref<eng::Text> UnlockRewardText;
  eng::Ref<eng::Text> newItemText;
  bool isEpic = false;
  std::string rewardName;
  bool isRewardDone = false;

  void OnEnable() override;
  void GetPrefs();
  void SetLoadVal();
  void CheckRewardDone();
  void AddValue();
  void AssignReward();
  void CompleteMethod();
  void RVBuyItems();
  void GrantReward(bool isSuccess);
  void NoThanks();
  void DisableSO();
  void SavePref(std::string name, int Val);
  void SaveFloatPref(std::string name, float Val);

 private:
  shopmanager* Manager() const;
  // Offers a skin of the turn's family (epic or common); with none left
  // there, one of the other family, whose first turn the bar moves to; with
  // none left at all, the turn becomes kNoSkinLeft.
  void OfferFamily(shopmanager& shop, bool epic);
  bool bound_ = false;  // the win panel's bindings ran for this scene
};
