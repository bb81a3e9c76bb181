#pragma once
// The daily calendar panel's controller: the claimable flag and the time
// stamp in preferences, the countdown, unlocking the next day, the panel's
// buttons, the acceleration by video, the claim window and the tiles.
//
// The wait for day n + 1 is measured from the moment day n became
// available ("LastTimeClicked"), not from its claim.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/color/Color.h"
#include "engine/math/vector/Vec3.h"
#include "engine/tween/Ease.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/ShopPrefKeys.h"

class DailyReward;
class DailyRewardClaimWindowController;
class DailyRewardConfigHub;
class shopmanager;

class DailyTimer : public eng::Behaviour {
 public:
  static constexpr std::string_view LastTimeClickedKey = ShopPrefKeys::LastTimeClicked;
  static constexpr std::string_view DailyLockTimerPrefKey = ShopPrefKeys::DailyLockTimer;
  static constexpr const char* AccelerateAdLocation = "DailyReward_Accelerate";
  static constexpr const char* ClaimWindowName = "daily_reward_claim_window";

  eng::Ref<eng::Text> Time;
  eng::Ref<eng::GameObject> TimeParent;
  float msToWait = 86400000.f;
  std::uint64_t lastTimeClicked = 0;
  bool _lastTimeInitialized = false;
  bool _prefsLoaded = false;
  eng::Ref<eng::GameObject> CliamButton;
  eng::Ref<eng::GameObject> BackButton;
  eng::Ref<eng::Button> AccelerateButton;
  eng::Ref<eng::Text> AcceleratePercentText;
  std::vector<eng::Ref<DailyReward>> dR;  // day 1 first
  int isDailyLockTimerPref = 0;
  eng::Ref<shopmanager> sM;
  eng::Ref<DailyRewardConfigHub> _configHub;
  eng::Color startColor = eng::Color(1, 1, 1, 0);
  eng::Ref<eng::Image> Bg;
  eng::Ref<eng::Transform> contentParent;
  eng::Ref<DailyRewardClaimWindowController> claimWindow;
  bool _skipNextBgFade = false;
  std::string _accelerateTimeSoundKey = "dailyreward_accelerate";
  float _accelerateScaleUp = 1.25f;
  float _accelerateScaleDown = 0.65f;
  float _accelerateScaleUpDuration = 0.2f;
  float _accelerateScaleDownDuration = 0.05f;
  float _accelerateScaleReturnDuration = 0.25f;
  eng::tw::Ease _accelerateScaleUpEase = eng::tw::Ease::OutBack;
  eng::tw::Ease _accelerateScaleDownEase = eng::tw::Ease::InQuad;
  eng::tw::Ease _accelerateScaleReturnEase = eng::tw::Ease::OutBack;
  eng::Vec3 _timeBaseScale = eng::Vec3(1, 1, 1);
  bool _timeBaseScaleInitialized = false;
  bool _suppressTimeTextUpdate = false;

  bool IsAdReductionEnabled() const;
  float AdReductionPercent() const;
  bool IsClaimWindowEnabled() const;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  void PrepareForDisplay();
  void SavePref(int value);
  void SetSkipBgFadeOnce() { _skipNextBgFade = true; }
  bool TryOpenClaimWindow();
  void HideClaimWindow();
  // "LastTimeClicked" = now. The key R does it while the debug lock is open.
  void ResetTimer();
  float GetSecondsLeft();
  bool TryUnlockRewardIfReady();
  bool IsRewardReady();
  void SetRewardAvailable();
  void UpdateCountdown();
  void UpdateTimeText(float seconds);
  void RefreshAccelerationButton();
  // Takes `percent` of the remaining wait off the stamp (saved).
  void ApplyAcceleration(float percent);
  void EnsurePrefsLoaded();
  void RefreshRewardAvailabilityUI();
  void UpdateDays();
  // The acceleration button: the video, then ApplyAcceleration.
  void OnAccelerateClicked();

  // The shop manager: the scene value, else its Instance.
  shopmanager* Manager();
  // Days claimed; 0 without a shop manager.
  int DaysClaimed();

 private:
  void EnsureLastTimeClickedInitialized();
  void SaveLastTimeClicked();
  std::uint64_t ElapsedMs();
  void StartAnim();
  void AnimateAcceleration();
  DailyRewardClaimWindowController* ResolveClaimWindow();
  void OnAccelerateVideo(bool success);
};
