/*
 * Lays out the currency counters and controls access to the debug menu. Awake makes sure of the
 * remote configuration helper; Start then sets the debug button and adjusts the counters to the
 * remote configuration. The two layout methods share ApplyLayout and differ only in the anchors,
 * sprite and color they pass. The debug methods prefer the helper's menu and fall back to a
 * DebugPanel in the scene.
 */
#include "gameui/CommonCanvas.h"

#include "devtools/DebugModeProtection.h"
#include "devtools/DebugPanel.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/scene/Reflection.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"

ENG_COMPONENT(CommonCanvas, eng::Behaviour)
ENG_FIELDS(CommonCanvas, cashParent, brickParent, skipItParent, currencyImg, hangarcashPos, hangarbrickPos,
           hangarskipItPos, hangarskipBrickItPos, hangarSprite, hangarColor, defaultcashPos, defaultbrickPos,
           defaultskipItPos, defaultskipBrickItPos, defaultSprite, defaultColor, plusSign, graphicRay, cashtextP,
           skipitstextP, DebugButton, _debugModeProtection, remoteConfigHelperPrefab)
ENG_METHODS(CommonCanvas, SetHangarUI, SetDefaultUI, ChangeDebugButtonState, SetDebugActive, ToggleDebugMenu)

void CommonCanvas::Awake() { EnsureRemoteConfigHelper(); }

// Can be called repeatedly: an existing helper ends it at once. ToggleDebugMenu relies on this to
// try again when Awake could not create one.
void CommonCanvas::EnsureRemoteConfigHelper() {
  if (OV_RemoteConfigHelper::Instance) return;
  eng::Template* prefab = remoteConfigHelperPrefab.get();
  if (!prefab || !prefab->root()) {
    eng::Debug::LogWarning("CommonCanvas:: remoteConfigHelperPrefab is not assigned.");
    return;
  }
  eng::Object::Instantiate(prefab->root());
}

void CommonCanvas::Start() {
  // The button first follows the session's unlock state; the callback below updates it when the
  // debug lock reports a result.
  ChangeDebugButtonState(DebugModeProtection::IsSessionUnlocked());
  if (DebugModeProtection* lock = _debugModeProtection.get()) {
    // The callback holds a reference instead of a bare this, so a result that arrives after the
    // canvas is gone is dropped.
    eng::Ref<CommonCanvas> self = this;
    lock->InitializeDebugProtection([self](bool passed) {
      if (CommonCanvas* canvas = self.get()) canvas->ChangeDebugButtonState(passed);
    });
  } else {
    eng::Debug::LogWarning("CommonCanvas:: DebugModeProtection is not assigned.");
  }
  const ABmanager* ab = ABmanager::Instance.get();
  // Without an ABmanager the plus signs and the raycaster stay as they are; only a present manager
  // with newIAPs off changes them.
  if (ab && !ab->newIAPs()) {
    for (const auto& sign : plusSign)
      if (eng::GameObject* go = sign.get()) go->SetActive(false);
    if (eng::GraphicRaycaster* ray = graphicRay.get()) ray->set_enabled(false);
    // Only x is replaced, which shifts the text sideways now that the plus sign is hidden; y keeps
    // its value from the scene.
    if (eng::RectTransform* cash = cashtextP.get()) cash->set_anchoredPosition({-19.f, cash->anchoredPosition().y});
    if (eng::RectTransform* skip = skipitstextP.get()) skip->set_anchoredPosition({0.f, skip->anchoredPosition().y});
  }
}

// Each counter moves only when both it and its anchor are set, so a missing anchor leaves that
// counter where it was. The sprite and color go to every currency image present, and an unset
// sprite is assigned as null.
void CommonCanvas::ApplyLayout(eng::RectTransform* cash, eng::RectTransform* brick, eng::RectTransform* skipIt,
                               eng::Sprite* sprite, eng::Color color) {
  if (cashParent && cash) cashParent->set_anchoredPosition(cash->anchoredPosition());
  if (brickParent && brick) brickParent->set_anchoredPosition(brick->anchoredPosition());
  if (skipItParent && skipIt) skipItParent->set_anchoredPosition(skipIt->anchoredPosition());
  for (const auto& img : currencyImg) {
    eng::Image* image = img.get();
    if (!image) continue;
    image->sprite = sprite;
    image->color = color;
  }
}

void CommonCanvas::SetHangarUI(bool isBaseEnabled) {
  // Only the skip ticket anchor depends on isBaseEnabled; when it is false, the SkipBrickIt anchor
  // is used instead.
  ApplyLayout(hangarcashPos.get(), hangarbrickPos.get(),
              isBaseEnabled ? hangarskipItPos.get() : hangarskipBrickItPos.get(), hangarSprite.get(), hangarColor);
}

void CommonCanvas::SetDefaultUI(bool isBaseEnabled) {
  ApplyLayout(defaultcashPos.get(), defaultbrickPos.get(),
              isBaseEnabled ? defaultskipItPos.get() : defaultskipBrickItPos.get(), defaultSprite.get(), defaultColor);
}

// Also the target of the debug lock's callback, so it may run again after Start.
void CommonCanvas::ChangeDebugButtonState(bool passed) {
  eng::GameObject* button = DebugButton.get();
  if (!button) {
    eng::Debug::LogError("Debug button is null!");
    return;
  }
  button->SetActive(passed);
}

// Prefers the registered instance and searches only when there is none. The search skips panels
// whose object belongs to no valid scene, and the result is null if none remains.
DebugPanel* CommonCanvas::GetDebugPanelInstance() {
  if (DebugPanel* panel = DebugPanel::Instance.get()) return panel;
  for (DebugPanel* panel : eng::Object::FindObjectsOfTypeAll<DebugPanel>())
    if (panel->gameObject()->scene().IsValid()) return panel;
  return nullptr;
}

// Unlike ToggleDebugMenu, this does not try to create a missing helper. The scene's panel is used
// only when the helper has no menu instance.
void CommonCanvas::SetDebugActive(bool isActive) {
  OV_RemoteConfigHelper* helper = OV_RemoteConfigHelper::Instance.get();
  if (helper && helper->HasDebugMenuInstance()) {
    helper->SetDebugMenuVisible(isActive);
    return;
  }
  if (DebugPanel* panel = GetDebugPanelInstance()) {
    panel->SetSelfActive(isActive);
    return;
  }
  eng::Debug::LogWarning("CommonCanvas:: Debug menu is not available.");
}

void CommonCanvas::ToggleDebugMenu() {
  if (!OV_RemoteConfigHelper::Instance) EnsureRemoteConfigHelper();
  // Read again after the attempt above, since creation may have failed; a null helper leads on to
  // the scene's panel.
  OV_RemoteConfigHelper* helper = OV_RemoteConfigHelper::Instance.get();
  if (helper && helper->HasDebugMenuInstance()) {
    helper->ToggleDebugMenuVisibility();
    return;
  }
  DebugPanel* panel = GetDebugPanelInstance();
  if (!panel) {
    eng::Debug::LogWarning("CommonCanvas:: DebugPanel is not found.");
    return;
  }
  eng::Transform* parent = panel->transform()->parent();
  if (!parent) {
    eng::Debug::LogWarning("CommonCanvas:: DebugPanel root is not found.");
    return;
  }
  // Whether the menu counts as open is read from the parent's own active flag, so a panel without
  // a parent cannot be toggled. An active parent requests false, an inactive one true.
  panel->SetSelfActive(!parent->gameObject()->activeSelf());
}
