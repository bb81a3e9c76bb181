#pragma once
// The main menu's settings popup: the sound and haptic toggles, the privacy
// settings, terms-of-use and privacy-policy links and the rate-us prompt.
// The SDK work goes through the SDK facade.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/audio/AudioManager.h"

class IngameUI;

class Settingspanel : public eng::Behaviour {
 public:
  // The player turned sound off; shared by all panels for the run of the app.
  static bool soundOff();
  static void set_soundOff(bool off);

  bool hapticOff = false;
  eng::Ref<IngameUI> UI;
  eng::Ref<AudioManager> aM;
  // The popup's layouts without and with a privacy-settings entry.
  eng::Ref<eng::GameObject> groupA;
  eng::Ref<eng::GameObject> groupB;
  // The toggles' "off" markers.
  eng::Ref<eng::GameObject> soundOffButton;
  eng::Ref<eng::GameObject> hapticOffButton;
  bool isOpen = false;

  void Awake() override;
  void Start() override;

  void CheckSound();
  void CheckHaptic();
  void SoundClick();
  void HapticClick();
  void OpenSettingsPopUp();
  void CloseSettingsPopUp();
  void PrivacySettingsButtonClick();
  void TermsOfUseButtonClick();
  void PrivacyPolicyButtonClick();
  void ShowRateUsPopUpAfterLevel();
  void ShowRateUsPopup();
  void RateUsButtonClick();

 private:
  AudioManager* SoundManager();
  void SetMenuPanelsVisible(bool visible);
};
