/*
 * Drives what the player sees during a run: star thresholds, the health bar, the bomb-upgrade
 * banner, the double-gun timer and the mid-flight distance display. ApplyHpBarSwitch selects the
 * health bar that EnableHealthContainer then fades, so it has to run before the first fade. The
 * animations are tweens linked to game objects, and their end handlers switch the finished
 * elements off.
 */
#include <string>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "foundation/camera/ScreenDamageEffect.h"
#include "foundation/switches/HpBarSwitch.h"
#include "run/hud/IngameUI.h"
#include "run/hud/IngameUIInternal.h"
#include "run/hud/MidFlightDistanceUI.h"

using ingameui_internal::SetActive;

// ---- in-run display -------------------------------------------------------

int IngameUI::StarsForPercent(float percent) {
  // Limits are inclusive and tested from the top down: 95 gives 3 stars, 70 gives 2, 69.9 gives 1
  // and 29.9 gives none. NaN fails each comparison and gives 0.
  if (percent >= 95) return 3;
  if (percent >= 70) return 2;
  if (percent >= 30) return 1;
  return 0;
}

void IngameUI::CalculatePercentage() { SetSliderValue(); }

void IngameUI::ApplyHpBarSwitch() {
  const bool useNew = HpBarSwitch::UseNewHpBar();
  // Container and graphic fall back to the old bar separately when the new one is not assigned. If
  // neither exists, the current reference stays as it was.
  eng::RectTransform* container = useNew && _newHealthContainer ? _newHealthContainer.get() : _oldHealthContainer.get();
  eng::CanvasGroup* graphic = useNew && _newHealthGraphic ? _newHealthGraphic.get() : _oldHealthGraphic.get();
  if (container) healthContainer = container;
  if (graphic) _healthContainerGraphic = graphic;
}

void IngameUI::EnableHealthContainer(bool enable) {
  eng::RectTransform* container = healthContainer.get();
  if (!container) return;
  eng::GameObject* go = container->gameObject();
  // A fade that is still running decides where the bar is heading: hiding
  // it and showing it again within the fade leaves it shown.
  const bool heading = _healthTween.IsActive() ? _healthShowing : go->activeSelf();
  if (heading == enable) return;
  // Stops the old fade first, so two fades do not pull at the same alpha and a pending hide does
  // not switch off a bar that is being shown again.
  _healthTween.Kill(false);
  _healthShowing = enable;
  eng::CanvasGroup* graphic = _healthContainerGraphic.get();
  if (enable) {
    // The object must be active for the fade to be visible. Alpha restarts from 0 even when a hide
    // was interrupted halfway.
    go->SetActive(true);
    if (!graphic) return;
    graphic->alpha = 0;
    _healthTween = eng::tw::Fade(graphic, 1, 0.2f).SetEase(eng::tw::Ease::OutQuart).SetLink(gameObject()).handle();
    return;
  }
  // With no graphic there is nothing to fade, so the bar is switched off directly; otherwise it
  // stays active until the fade ends.
  if (!graphic) {
    go->SetActive(false);
    return;
  }
  eng::Ref<eng::GameObject> held = go;
  _healthTween = eng::tw::Fade(graphic, 0, 0.2f)
                     .SetEase(eng::tw::Ease::InSine)
                     .SetLink(gameObject())
                     .OnComplete([held] {
                       if (held) held->SetActive(false);
                     })
                     .handle();
}

void IngameUI::HideGameplayPanelForEndPhase(float delay) {
  if (!gameplayPanel) return;
  // With the fire mode on the fire-mode bar slides out first and the panel
  // follows after the delay.
  if (!FireModeOn()) {
    gameplayPanel->SetActive(false);
    return;
  }
  HideFireModeBar();
  // Zero or a negative delay hides the panel in the same call.
  if (delay <= 0) {
    gameplayPanel->SetActive(false);
    return;
  }
  // The method is found by its name, so renaming HideGameplayPanel means changing this string too.
  Invoke("HideGameplayPanel", delay);
}

void IngameUI::HideGameplayPanel() { SetActive(gameplayPanel, false); }

void IngameUI::Rocket(bool On) { SetActive(RocketPanel, On); }

void IngameUI::RocketUpgraded(bool isReduce, const char* upgradeText) {
  eng::Text* banner = RocketUpgradeText.get();
  if (!banner) return;
  // A downgrade ignores upgradeText. For an upgrade, "X2" becomes " X2 " and null becomes " BOMB
  // UPGRADED ".
  banner->text = isReduce ? " BOMB DOWNGRADED " : " " + std::string(upgradeText ? upgradeText : "BOMB UPGRADED") + " ";
  eng::tw::Color(banner, isReduce ? eng::Color(1, 0, 0, 1) : eng::Color(1, 1, 1, 1), 0.2f).SetLink(gameObject());
  eng::GameObject* go = banner->gameObject();
  go->SetActive(true);
  eng::Ref<eng::GameObject> held = go;
  // The banner grows for 0.3 seconds, waits one second, shrinks for 0.3 and is then switched off,
  // about 1.6 seconds in total. Each handler checks the held object before touching it.
  eng::tw::Scale(go->transform(), 1, 0.3f).SetEase(eng::tw::Ease::InOutBack).SetLink(go).OnComplete([held] {
    if (!held) return;
    eng::tw::Scale(held->transform(), 0, 0.3f).SetDelay(1).SetLink(held.get()).OnComplete([held] {
      if (held) held->SetActive(false);
    });
  });
}

void IngameUI::PlayDamageEffect() {
  if (ScreenDamageEffect* effect = _damageEffect.get()) effect->Play();
}

void IngameUI::ActivateDoubleGun() {
  SetActive(DoubleGunButton, true);
  if (eng::Text* timer = doubleGunTimerText.get()) {
    eng::Ref<IngameUI> self = this;
    // The colour change lasts as long as doubleGunTimer says at this moment, before one is added
    // below: a value of 10 gives a ten-second tween and leaves the field at 11. Its end hides the
    // button and stops the timer.
    eng::tw::Color(timer, eng::Color(1, 0, 0, 1), doubleGunTimer)
        .SetEase(eng::tw::Ease::Linear)
        .SetLink(gameObject())
        .OnComplete([self] {
          if (!self) return;
          SetActive(self->DoubleGunButton, false);
          self->startDoubleTimer = false;
        });
  }
  startDoubleTimer = true;
  doubleGunTimer += 1;
}

MidFlightDistanceUI* IngameUI::MidFlightUI() const { return _midFlightUI.get(); }

void IngameUI::ShowMidFlightUI() {
  MidFlightDistanceUI* ui = _midFlightUI.get();
  if (!ui || !ui->IsEnabled()) return;
  // Init comes before Show, so the display is set up before it becomes visible.
  ui->Init();
  ui->Show();
}

void IngameUI::HideMidFlightUI() {
  if (MidFlightDistanceUI* ui = _midFlightUI.get()) ui->Hide();
}

void IngameUI::UpdateMidFlightProgress(float progress01) {
  MidFlightDistanceUI* ui = _midFlightUI.get();
  // Updates are dropped while the display is switched off or inactive, so callers need not check
  // first.
  if (ui && ui->IsEnabled() && ui->isActiveAndEnabled()) ui->UpdateProgress(progress01);
}
