/*
 * Runs one button that opens the all-offers list and keeps the level HUD's common canvas on top
 * meanwhile. Start decides whether the button shows and wires its click to OpenAllIAPOfferOnClick,
 * which raises the canvas, locks the button and shows the list. Closed undoes both steps, whether
 * the list was closed or could not be shown. The button's interactable flag doubles as the mark
 * that the list is open.
 */
#include "gameui/SettingCanvasGroupZPanel.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Canvas.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/ui/PopupManager.h"
#include "gameui/CommonCanvas.h"
#include "gameui/IAPOfferAll.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"

ENG_COMPONENT(SettingCanvasGroupZPanel, eng::Behaviour)
ENG_FIELDS(SettingCanvasGroupZPanel, OpenAllIAPOffer)
ENG_METHODS(SettingCanvasGroupZPanel, OpenAllIAPOfferOnClick)

namespace {
// The level HUD's common canvas to the given sort order, when the scene has one.
void SetCommonCanvasOrder(int order) {
  IngameUI* hud = IngameUI::Instance.get();
  CommonCanvas* common = hud ? hud->commonUI.get() : nullptr;
  if (eng::Canvas* canvas = common ? common->GetComponent<eng::Canvas>() : nullptr) canvas->sortingOrder = order;
}
}  // namespace

void SettingCanvasGroupZPanel::Start() {
  eng::Button* button = OpenAllIAPOffer.get();
  if (!button) return;
  const ABmanager* ab = ABmanager::Instance.get();
  const gamemanager* gm = gamemanager::Instance.get();
  // A missing manager counts as a no. With the switch on but no rocket level, ButtonShown gets
  // true and false, and the button is hidden.
  button->gameObject()->SetActive(ButtonShown(ab && ab->NewIAPsReview(), gm && gm->isRocketGame));
  eng::Ref<SettingCanvasGroupZPanel> self = this;
  button->onClick.AddListener([self] {
    if (SettingCanvasGroupZPanel* panel = self.get()) panel->OpenAllIAPOfferOnClick();
  });
}

void SettingCanvasGroupZPanel::OpenAllIAPOfferOnClick() {
  eng::Button* button = OpenAllIAPOffer.get();
  // The method is also registered by name and can run without a click on the button, so the lock
  // is checked here too.
  if (button && !button->interactable) return;
  PopupManager* popups = PopupManager::Instance();
  if (!popups) return;
  SetCommonCanvasOrder(PopupManager::CanvasOrderTypd::TOP);
  if (button) button->interactable = false;
  IAPOfferAll* popup = popups->Show<IAPOfferAll>(PopupManager::PopupType::IAPOfferAll);
  if (!popup) {
    eng::Debug::LogWarning("SettingCanvasGroupZPanel:: this scene has no all-offers popup.", this);
    // Takes back the raise and the lock made above; null tells Closed there is no popup to hide.
    Closed(nullptr);
    return;
  }
  // The popup keeps its handlers between openings. Adding one at each opening would make Closed
  // run twice on the second close, three times on the third.
  if (_closeBound) return;
  _closeBound = true;
  eng::Ref<SettingCanvasGroupZPanel> self = this;
  eng::Ref<IAPOfferAll> held = popup;
  popup->OnClose.Add([self, held] {
    if (SettingCanvasGroupZPanel* panel = self.get()) panel->Closed(held.get());
  });
}

void SettingCanvasGroupZPanel::Closed(IAPOfferAll* popup) {
  if (eng::Button* button = OpenAllIAPOffer.get()) button->interactable = true;
  SetCommonCanvasOrder(PopupManager::CanvasOrderTypd::CommomCanvas);
  if (popup)
    if (PopupManager* popups = PopupManager::Live()) popups->Hide(popup);
}
