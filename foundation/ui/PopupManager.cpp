/*
 * Keeps dictionaries of known popups, filled once on waking, and separate records of the open
 * ones. Opening looks the key up, records the popup, turns on its layer's background and scales it
 * in. Closing runs the popup's own PopupClose, removes the records and then decides whether the
 * background can go off. The key dictionary and the two layer lists must change together, since
 * the first prevents double entries and the lists drive the backgrounds.
 */
#include "foundation/ui/PopupManager.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "foundation/DebugLockSession.h"
#include "foundation/GameHooks.h"

ENG_COMPONENT(PopupManager, eng::Behaviour)
ENG_FIELDS(PopupManager, uiEffectManager, topPopups, secondPopups, toolTipPopups, topPopupsParent, secondPopupsParent)

namespace {
template <class T>
void EraseRef(std::vector<eng::Ref<T>>& list, const T* item) {
  // Drops expired references along with the requested item.
  std::erase_if(list, [item](const eng::Ref<T>& r) { return !r || r.get() == item; });
}
}  // namespace

void PopupManager::Update() {
  if (!DebugLockSession::IsUnlocked() || !eng::Input::GetKeyDown(eng::KeyCode::Y)) return;
  if (GameHooks::openLootBox) GameHooks::openLootBox(3, true);
}

PopupManager* PopupManager::Instance() {
  if (PopupManager* live = _instance.get()) return live;
  eng::Debug::LogError("PopupManager MonoSingleton Not Found");
  return nullptr;
}

void PopupManager::Awake() {
  // The dictionaries are filled only if Register accepts this manager; otherwise they stay empty
  // and its open calls find nothing.
  if (FirstInstance::Register(_instance, this)) InitSingleton();
}

void PopupManager::InitSingleton() {
  // Only the first alert and the first tooltip are registered, under fixed keys; further entries
  // in those lists are not reachable by key.
  if (!topPopups.empty() && topPopups.front())
    _topPopupsDic[std::string(PopupType::PopupNoInternet)] = topPopups.front();
  if (!toolTipPopups.empty() && toolTipPopups.front())
    _toolTipDic[std::string(PopupType::ToolTipMoney)] = toolTipPopups.front();
  for (const auto& entry : secondPopups) {
    eng::GameObject* go = entry.get();
    if (!go) continue;
    PopupBase* popup = go->GetComponent<PopupBase>();
    if (!popup) {
      eng::Debug::LogWarning("PopupManager:: '" + go->name() + "' has no popup component; not registered.");
      continue;
    }
    // Keyed by object name, so of two popups with the same name the later one replaces the
    // earlier.
    _secondPopupsDic[go->name()] = popup;
  }
  if (eng::GameObject* root = topPopupsParent.get()) _topPopupBackground = root->GetComponent<eng::Image>();
  if (eng::GameObject* root = secondPopupsParent.get()) _secondPopupBackground = root->GetComponent<eng::Image>();
}

void PopupManager::SetShown(const eng::Ref<eng::Image>& background, bool on) {
  if (eng::Image* image = background.get()) image->set_enabled(on);
}

void PopupManager::ScaleIn(PopupBase* popup, bool isAlert) {
  eng::Transform* t = popup->transform();
  // Ends an animation still running from an earlier opening, so that two tweens do not drive the
  // same scale. The new tween gets the transform as its target so that this call can find it next
  // time.
  eng::tw::Kill(t);
  popup->gameObject()->SetActive(true);
  t->set_localScale(eng::Vec3(0, 0, 0));
  eng::tw::Tween& grow = eng::tw::Scale(t, 1.f, 0.3f).SetEase(eng::tw::Ease::OutBack).SetTarget(t);
  if (isAlert) {
    auto* alert = static_cast<::Alert*>(popup);
    // OK stays disabled while the alert grows and is enabled again when the tween completes. The
    // callback holds a reference and tests it, as the alert may be gone by then.
    alert->DisableOkButton(false);
    eng::Ref<::Alert> held = alert;
    grow.OnComplete([held] {
      if (::Alert* a = held.get()) a->DisableOkButton(true);
    });
  }
}

void PopupManager::Alert(std::string_view popupType) {
  auto it = _topPopupsDic.find(popupType);
  if (it == _topPopupsDic.end()) return;
  ::Alert* alert = it->second.get();
  if (!alert) return;
  // Reopening an alert that is already open adds no second record, so openTopCount stays the same,
  // but the scale-in plays again.
  if (!_opendedPopupsDic.contains(popupType)) {
    _topOpenedPopups.push_back(alert);
    _opendedPopupsDic[std::string(popupType)] = alert;
  }
  eng::Ref<::Alert> held = alert;
  // Connects the OK button to closing: the alert's OnClose leads to Hide, which also clears this
  // handler so that the next opening starts with none.
  alert->OnClose.Add([this, held] {
    if (::Alert* a = held.get()) Hide(a);
  });
  SetBackgroundVisiable(alert, true);
  ScaleIn(alert, true);
}

// Returns null for an unknown key or a destroyed popup, before anything is recorded or shown.
PopupBase* PopupManager::ShowPopup(std::string_view popupType) {
  auto it = _secondPopupsDic.find(popupType);
  if (it == _secondPopupsDic.end()) return nullptr;
  PopupBase* popup = it->second.get();
  if (!popup) return nullptr;
  if (!_opendedPopupsDic.contains(popupType)) {
    _secondOpenedPopups.push_back(popup);
    _opendedPopupsDic[std::string(popupType)] = popup;
  }
  SetBackgroundVisiable(popup, true);
  ScaleIn(popup, false);
  // Before the opener sets its callback and data.
  popup->PopupShow();
  return popup;
}

void PopupManager::Hide(PopupBase* popup) {
  if (!popup) return;
  // Hide does not deactivate the object itself; the popup's override of PopupClose has to do it,
  // as the base version is empty.
  popup->PopupClose();
  if (auto* alert = dynamic_cast<::Alert*>(popup)) {
    alert->OnClose.Clear();
    EraseRef(_topOpenedPopups, alert);
  } else {
    EraseRef(_secondOpenedPopups, popup);
  }
  // The open entry is looked up by object name, so the object must be named exactly like the key
  // it was opened under.
  auto open = _opendedPopupsDic.find(popup->gameObject()->name());
  if (open != _opendedPopupsDic.end()) _opendedPopupsDic.erase(open);
  // Must follow the removals above, because the background goes off only when the layer's list is
  // empty. With two second-layer popups open, closing one leaves one in the list and the
  // background on.
  SetBackgroundVisiable(popup, false);
}

void PopupManager::Hide(std::string_view popupType) {
  auto it = _opendedPopupsDic.find(popupType);
  if (it == _opendedPopupsDic.end()) return;
  PopupBase* popup = it->second.get();
  // The popup was destroyed while recorded as open; only the stale entry is left to remove.
  if (!popup) {
    _opendedPopupsDic.erase(it);
    return;
  }
  Hide(popup);
}

bool PopupManager::IsOpen(std::string_view popupType) const { return _opendedPopupsDic.contains(popupType); }

void PopupManager::ToolTip(std::string_view ty, eng::Vec3 position) {
  auto it = _toolTipDic.find(ty);
  if (it == _toolTipDic.end()) return;
  eng::GameObject* tip = it->second.get();
  if (!tip) return;
  eng::Transform* t = tip->transform();
  // The sequence below has this transform as its target, so showing the tip again ends the earlier
  // run before it can hide the tip.
  eng::tw::Kill(t);
  tip->SetActive(true);
  t->set_position(position);
  t->set_rotation(eng::Quat::identity);
  eng::CanvasGroup* group = tip->GetComponent<eng::CanvasGroup>();
  if (group) {
    eng::tw::Kill(group);
    // An earlier showing may have faded the group to 0, which would leave the tip invisible now.
    group->alpha = 1;
  }
  t->set_localScale(eng::Vec3(0, 0, 0));
  eng::Ref<eng::GameObject> held = tip;
  // Steps run one after another: grow 0.3, wait 3, fade 0.3, then deactivate, 3.6 in total.
  // Without a canvas group the fade is skipped and the tip disappears after 3.3.
  eng::tw::Sequence& seq = eng::tw::NewSequence();
  seq.SetTarget(t);
  seq.Append(eng::tw::Scale(t, 1.f, 0.3f).SetEase(eng::tw::Ease::OutBack));
  seq.AppendInterval(3.f);
  if (group) seq.Append(eng::tw::Fade(group, 0.f, 0.3f));
  seq.AppendCallback([held] {
    if (eng::GameObject* go = held.get()) go->SetActive(false);
  });
}

void PopupManager::SetBackgroundVisiable(PopupBase* p, bool v) {
  const bool isAlert = dynamic_cast<::Alert*>(p) != nullptr;
  if (v) {
    SetShown(isAlert ? _topPopupBackground : _secondPopupBackground, true);
    return;
  }
  // Popups destroyed without passing through Hide leave empty references, which would otherwise
  // keep a list from counting as empty and its background on.
  std::erase_if(_topOpenedPopups, [](const eng::Ref<::Alert>& r) { return !r; });
  std::erase_if(_secondOpenedPopups, [](const eng::Ref<PopupBase>& r) { return !r; });
  if (isAlert && _topOpenedPopups.empty()) {
    SetShown(_topPopupBackground, false);
    return;
  }
  if (_secondOpenedPopups.empty()) SetShown(_secondPopupBackground, false);
}
