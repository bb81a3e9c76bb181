/*
 * Plays haptics behind a single flag and keeps that flag in step with the stored setting. Awake
 * reads the settings, and OnVibration and StopVibration change flag and storage together, so go
 * through them instead of setting the flag alone. The skip-ticket part works on scene-set
 * references and a game hook, and does nothing where these are absent.
 */
#include "foundation/audio/VibrationManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "foundation/GameHooks.h"
#include "foundation/PrefKeys.h"
#include "foundation/events/FirstInstance.h"
#include "foundation/ui/SpentBadge.h"

ENG_COMPONENT(VibrationManager, eng::Behaviour)
ENG_FIELDS(VibrationManager, canVibrate, soundNo, iapData, IAPSpentObj, skipItsUItext)
ENG_METHODS(VibrationManager, LootVibrate, PlaySmallHaptic, ShopVibrate, VibrateCollect, VibrateSuccess, VibratePeek,
            VibrateFail, OnVibration, StopVibration, DisableIapSpentObj)

void VibrationManager::Awake() {
  FirstInstance::Register(instance, this);
  soundNo = eng::Prefs::GetInt(PrefKeys::Sound, 0);
  // The stored value is inverted: 1 means off, and a missing key means on. The call below writes
  // the state back, so any value other than 1 is stored as 0.
  canVibrate = eng::Prefs::GetInt(PrefKeys::Haptic, 0) != 1;
  if (canVibrate)
    OnVibration();
  else
    StopVibration();
}

void VibrationManager::Haptic(eng::HapticKind kind) {
  if (canVibrate) eng::Haptics::Play(kind);
}

void VibrationManager::LootVibrate() { Haptic(eng::HapticKind::Light); }
void VibrationManager::PlaySmallHaptic() { Haptic(eng::HapticKind::Light); }
void VibrationManager::ShopVibrate() { Haptic(eng::HapticKind::Medium); }
void VibrationManager::VibrateCollect() { Haptic(eng::HapticKind::Heavy); }
void VibrationManager::VibrateSuccess() { Haptic(eng::HapticKind::Success); }
void VibrationManager::VibratePeek() { Haptic(eng::HapticKind::Failure); }

void VibrationManager::VibrateFail() {
  if (canVibrate) eng::Haptics::DeviceVibrate();
}

// A count of 4 with interval 0.1 plays at once and then after 0.1, 0.2 and 0.3 seconds. An
// interval of zero or less plays all of them immediately.
void VibrationManager::PlaySmallConsecutiveHaptics(int count, float interval) {
  if (count <= 0) return;
  PlaySmallHaptic();
  const float step = std::max(0.f, interval);
  eng::Ref<VibrationManager> self = this;
  for (int i = 1; i < count; ++i) {
    const float delay = step * static_cast<float>(i);
    if (delay <= 0) {
      PlaySmallHaptic();
      continue;
    }
    // Real time, dropped with this object; haptics are checked when it fires.
    eng::tw::DelayedCall(delay, [self] {
      if (self) self->PlaySmallHaptic();
    }).SetLink(gameObject());
  }
}

void VibrationManager::OnVibration() {
  eng::Prefs::SetInt(PrefKeys::Haptic, 0);
  canVibrate = true;
}

void VibrationManager::StopVibration() {
  eng::Prefs::SetInt(PrefKeys::Haptic, 1);
  canVibrate = false;
}

// Zero, also the default for a missing key, means sound is on. Reading the store again also brings
// soundNo up to date.
bool VibrationManager::CheckSound() {
  soundNo = eng::Prefs::GetInt(PrefKeys::Sound, 0);
  return soundNo != 0;
}

bool VibrationManager::ReadSoundOff() { return eng::Prefs::GetInt(PrefKeys::Sound, 0) != 0; }

// Without a store or an installed hook the answer is false, as if no ticket were held.
bool VibrationManager::HasSkipIts() const {
  const eng::Behaviour* store = iapData.get();
  return store && GameHooks::storeHasTicket && GameHooks::storeHasTicket(store);
}

void VibrationManager::PlaySkipItsAnim(eng::GameObject* Obj) {
  if (!IAPSpentObj || !Obj) return;
  IAPSpentObj->transform()->set_position(Obj->transform()->position());
  // The callback is passed by name, so this string must match the method and its entry in
  // ENG_METHODS; renaming only one of them would break the link.
  SpentBadge::Play(IAPSpentObj.get(), this, "DisableIapSpentObj");
}

void VibrationManager::DisableIapSpentObj() {
  if (!IAPSpentObj) return;
  IAPSpentObj->gameObject()->SetActive(false);
  IAPSpentObj->transform()->set_localScale(eng::Vec3::zero);
}

void VibrationManager::SetSkipItsText(int skipItsCount) {
  if (skipItsUItext) skipItsUItext->text = std::to_string(skipItsCount);
}
