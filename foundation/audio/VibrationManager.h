#pragma once
// Haptic feedback in six kinds, all dropped while the player has turned
// haptics off, and the owner of the player's "sound" and "haptic" settings.
// In scenes without a game manager (the player base) it also shows the
// skip-ticket counter and plays the ticket-spend animation. Each scene that
// needs it holds one; the newest live one is `instance`.

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/device/Haptics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Text.h"

class VibrationManager : public eng::Behaviour {
 public:
  static inline eng::Ref<VibrationManager> instance;

  bool canVibrate = true;
  int soundNo = 0;
  // The store-state store that holds the skip tickets (the game's
  // IapDataSaver, read through GameHooks::storeHasTicket).
  eng::Ref<eng::Behaviour> iapData;
  eng::Ref<eng::RectTransform> IAPSpentObj;
  eng::Ref<eng::Text> skipItsUItext;

  void Awake() override;

  // Light impulse.
  void LootVibrate();
  void PlaySmallHaptic();
  // Medium impulse.
  void ShopVibrate();
  // Heavy impulse.
  void VibrateCollect();
  // Success pattern.
  void VibrateSuccess();
  // Failure pattern.
  void VibratePeek();
  // The device's plain vibration.
  void VibrateFail();
  // One light impulse now and count - 1 more, `interval` seconds of real time apart.
  void PlaySmallConsecutiveHaptics(int count, float interval);

  void OnVibration();
  void StopVibration();
  // Reads "sound" into soundNo; true when the player turned sound off.
  bool CheckSound();
  // The stored sound setting, read without a manager: true when off.
  static bool ReadSoundOff();

  bool HasSkipIts() const;
  void PlaySkipItsAnim(eng::GameObject* Obj);
  void DisableIapSpentObj();
  void SetSkipItsText(int skipItsCount);

 private:
  void Haptic(eng::HapticKind kind);
};
