#pragma once
// One of the store's recurring timers: the free crate (claimed by a watched
// video or a skip ticket once its period has passed, then "24h 00m" again)
// or the daily extra cards (new tiles dealt each time its period ends). The
// start of the period is kept in the preferences as local clock ticks
// (kind + "LastTimeClicked", decimal digits), whether the kind was used once
// in kind + "FirstTime". The time left reads "2h 06m " and ticks once a minute.
//
// A wall clock set before the period's start counts as no time passed, and
// the seconds left are held in 0..the period, so setting the clock back never
// readies the crate nor deals new tiles.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/reflect/Record.h"
#include "engine/ui/graphics/Text.h"

class IapCanvas;

class IapTimer : public eng::Behaviour {
 public:
  enum class methods { RvCrate, DailyCards };

  eng::Ref<IapCanvas> iapCanvas;
  eng::Ref<eng::Text> time;
  float msToWait = 86400000;
  std::uint64_t lastTimeClicked = 0;
  bool FuncCalled = false;
  eng::Ref<eng::GameObject> RvObj, TimerObj, RVChest;
  methods Func = methods::RvCrate;
  int RewardNo = 1;
  std::vector<eng::Ref<eng::GameObject>> ShopIndicator;
  eng::Ref<eng::GameObject> skipItsObj, skipItsObj1;
  std::string savename;
  float remainSec = 0;
  float SecTimer = 0;

  // Seconds left of a period of `msToWait` started at `startTicks`, at
  // `nowTicks`, held in 0..msToWait / 1000.
  static double SecondsLeft(float msToWait, std::uint64_t startTicks, std::uint64_t nowTicks);
  // A tick's text: whole hours and the minute under way ("2h 06m ").
  static std::string TickText(double secondsLeft);
  // The text right after a reset: whole hours and whole minutes ("24h 00m ").
  static std::string ResetText(double secondsLeft);
  // Seconds until the next tick.
  static double NextTickIn(double secondsLeft);

  void Awake() override;
  void Start() override;
  void Update() override;

  void GetPrefs();
  void GetTimer();
  void StartFunc(bool isIpM);
  void CheckTimer();
  void StartReadyCheck(bool isReady);
  void Ready();
  void ResetTimer();
  void UpdateTimer();
  void CheckCrateAvailablity() { StartFunc(true); }
  // The free crate's claim button.
  void RewardCrate();
  void GrantCrate(bool success);

 private:
  double SecondsLeftNow() const;
  bool StoreOpen() const;
  void CrateReady(bool withIndicators);
  void DealCards(const char* logLine);
};

ENG_ENUM(IapTimer::methods, RvCrate, DailyCards)
