/*
 * Applies and changes the sound and haptic settings and opens the settings popup over the main
 * menu. CheckSound and CheckHaptic bring the managers and markers in line with the current state,
 * while SoundClick and HapticClick flip that state. The sound state is shared by all panels
 * through a runtime service; the haptic state belongs to each panel and is read back from
 * VibrationManager. Opening the popup hides the armory and store menu panels, and closing it
 * brings them back.
 */
#include "gameui/Settingspanel.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "foundation/PrefKeys.h"
#include "foundation/audio/VibrationManager.h"
#include "foundation/sdk/ZKPCore.h"
#include "foundation/sdk/ZKPManager.h"
#include "foundation/sdk/ZKPRateUs.h"
#include "progression/armory/ArmoryUI.h"
#include "run/hud/IngameUI.h"
#include "shop/store/IapCanvas.h"

ENG_COMPONENT(Settingspanel, eng::Behaviour)
ENG_FIELDS(Settingspanel, hapticOff, UI, aM, groupA, groupB, soundOffButton, hapticOffButton, isOpen)
ENG_METHODS(Settingspanel, CheckSound, CheckHaptic, SoundClick, HapticClick, OpenSettingsPopUp, CloseSettingsPopUp,
            PrivacySettingsButtonClick, TermsOfUseButtonClick, PrivacyPolicyButtonClick, ShowRateUsPopUpAfterLevel,
            ShowRateUsPopup, RateUsButtonClick)

namespace {
// The panels' shared sound state lasts for the run of the app.
struct SettingspanelState final : eng::RuntimeService {
  bool soundOff = false;
};
SettingspanelState& State() { return eng::Runtime::Get().Service<SettingspanelState>(); }
}  // namespace

bool Settingspanel::soundOff() { return State().soundOff; }
void Settingspanel::set_soundOff(bool off) { State().soundOff = off; }

void Settingspanel::Awake() { ZKPCore::Setup(); }

// SoundManager fills the same field on demand, so a sound call made before Start works as well.
void Settingspanel::Start() { aM = AudioManager::instance; }

AudioManager* Settingspanel::SoundManager() {
  // The HUD may apply the settings before this panel has started.
  if (!aM) aM = AudioManager::instance;
  return aM.get();
}

void Settingspanel::CheckSound() {
  // A true result from CheckSound is taken as sound off. Without a VibrationManager the shared
  // state stays as it was.
  if (VibrationManager* vm = VibrationManager::instance.get()) set_soundOff(vm->CheckSound());
  AudioManager* audio = SoundManager();
  if (soundOff()) {
    if (audio) audio->Mute(true);
    if (soundOffButton) soundOffButton->SetActive(true);
  } else if (audio) {
    audio->Mute(false);
  }
}

void Settingspanel::CheckHaptic() {
  VibrationManager* vm = VibrationManager::instance.get();
  if (!vm) return;
  // The two flags are opposites: canVibrate true gives hapticOff false, which hides the off
  // marker.
  hapticOff = !vm->canVibrate;
  if (hapticOffButton) hapticOffButton->SetActive(hapticOff);
}

void Settingspanel::SoundClick() {
  const bool off = !soundOff();
  set_soundOff(off);
  if (AudioManager* audio = SoundManager()) audio->Mute(off);
  // Off is saved as 1. With sound on, a click gives off = true, mutes the audio and stores 1; the
  // next click unmutes it and stores 0.
  eng::Prefs::SetInt(PrefKeys::Sound, off ? 1 : 0);
}

void Settingspanel::HapticClick() {
  // Flipped first, so the branch below acts on the new state: a change to true stops vibration, a
  // change to false turns it on.
  hapticOff = !hapticOff;
  VibrationManager* vm = VibrationManager::instance.get();
  if (!vm) return;
  if (hapticOff)
    vm->StopVibration();
  else
    vm->OnVibration();
}

void Settingspanel::SetMenuPanelsVisible(bool visible) {
  // The HUD assigned in the scene is preferred; the live instance is the fallback.
  IngameUI* hud = UI ? UI.get() : IngameUI::Instance.get();
  ArmoryUI* armory = hud ? hud->armorUI.get() : nullptr;
  if (!armory) return;
  if (armory->menuPanel) armory->menuPanel->SetActive(visible);
  // The store is reached through the armory, so without an armory neither menu panel changes.
  // Otherwise each panel is switched only if it exists.
  if (IapCanvas* store = armory->iapCanvas.get(); store && store->menuPanel) store->menuPanel->SetActive(visible);
}

void Settingspanel::OpenSettingsPopUp() {
  // Asked at each opening, so a changed privacy answer picks the other layout next time.
  eng::GameObject* layout = ZKPManager::ShouldShowPrivacySettings() ? groupB.get() : groupA.get();
  if (layout) layout->SetActive(true);
  SetMenuPanelsVisible(false);
  // The store's settingsOpen hook reads this flag, so it has to follow each opening and closing.
  isOpen = true;
}

void Settingspanel::CloseSettingsPopUp() {
  SetMenuPanelsVisible(true);
  isOpen = false;
}

void Settingspanel::PrivacySettingsButtonClick() { ZKPManager::ShowPrivacySettings(nullptr); }
void Settingspanel::TermsOfUseButtonClick() { ZKPManager::ShowTermsOfUse(); }
void Settingspanel::PrivacyPolicyButtonClick() { ZKPManager::ShowPrivacyPolicy(); }
void Settingspanel::ShowRateUsPopUpAfterLevel() { ZKPRateUs::Popup(); }
void Settingspanel::ShowRateUsPopup() { ZKPRateUs::Popup(); }
void Settingspanel::RateUsButtonClick() { ZKPRateUs::Button(); }
