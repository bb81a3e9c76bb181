/*
 * Finds the fire-mode bar, binds it to the run's data and shows or hides it by the feature switch,
 * while keeping the evolution bar out of sight. Both bars are searched for on demand and cached; a
 * cached one is checked again before use, so a lost object leads to a new search.
 * InitializeFireModeBar is the shared set-up step that Start, the run's start and a change of
 * remote values all go through.
 */
#include <string>

#include "engine/core/Transform.h"
#include "progression/economy/EconomyManager.h"
#include "run/gamemanager.h"
#include "run/hud/EvolutionBar.h"
#include "run/hud/FireModeBarUI.h"
#include "run/hud/IngameUI.h"
#include "run/level/ringmanager.h"
#include "run/stack/newrocketContrlr.h"
#include "run/stack/rocketmanager.h"

// ---- fire-mode bar and evolution bar ----------------------------------------

FireModeBarUI* IngameUI::FireModeBar() {
  // A missing bar triggers the whole set-up, not just the search, so a newly found bar comes back
  // already bound. The result can still be null when the HUD has none.
  if (!IsValidFireModeBarComponent(_fireModeBar.get())) InitializeFireModeBar();
  return _fireModeBar.get();
}

void IngameUI::InitializeFireModeBar() {
  ResolveEvolutionBarObject();
  ApplyFireModeHudVisibility(FireModeOn(), false);
  ResolveFireModeBarReference();
  FireModeBarUI* bar = _fireModeBar.get();
  if (!bar) return;
  // Binding is repeated on each call, even for a bar already found, so it picks up the current
  // tracker and stack.
  bar->Bind(rM ? rM->SkillTracker() : nullptr, rC.get());
  if (!FireModeOn()) bar->HideImmediate();
}

void IngameUI::ShowFireModeBar() {
  InitializeFireModeBar();
  ApplyFireModeHudVisibility(FireModeOn(), true);
  // With fire mode off nothing is left to do, as the set-up above has already hidden the bar.
  if (FireModeBarUI* bar = _fireModeBar.get(); bar && FireModeOn()) bar->ShowAnimated();
}

void IngameUI::RefreshFireModeFromFeatureFlags() {
  InitializeFireModeBar();
  const gamemanager* gm = gM ? gM.get() : gamemanager::Instance.get();
  const bool started = gm && gm->isDone;
  ApplyFireModeHudVisibility(FireModeOn(), started);
  FireModeBarUI* bar = _fireModeBar.get();
  if (!bar) return;
  // A flag change arriving after the run has ended must not bring the bar back, so a win, a fail
  // or isEnd each keeps it hidden.
  if (started && !isLevelWin && !isLevelFail && !isEnd && FireModeOn())
    bar->ShowAnimated();
  else
    bar->HideImmediate();
}

void IngameUI::HideFireModeBar() {
  if (FireModeBarUI* bar = FireModeBar()) bar->HideAnimated();
}

void IngameUI::ApplyFireModeHudVisibility(bool fireModeEnabled, bool isRocketFlightStarted) {
  (void)fireModeEnabled;
  (void)isRocketFlightStarted;
  // Repeated at each state change, so an evolution bar that was switched on in between is hidden
  // again.
  ResolveEvolutionBarObject();
}

bool IngameUI::IsValidFireModeBarComponent(const FireModeBarUI* candidate) const {
  // A component on the HUD's own object is refused; the bar has to live on a separate one.
  return candidate && candidate->gameObject() != gameObject();
}

void IngameUI::ResolveFireModeBarReference() {
  if (IsValidFireModeBarComponent(_fireModeBar.get())) return;
  if (eng::GameObject* named = FindChildByName("Fire Mode Bar")) {
    FireModeBarUI* bar = named->GetComponent<FireModeBarUI>();
    // The scene needs only an object of this name: the component is added if it is missing.
    if (!bar) bar = named->AddComponent<FireModeBarUI>();
    if (IsValidFireModeBarComponent(bar)) {
      _fireModeBar = bar;
      return;
    }
  }
  // Reached when the named object gave no usable bar; inactive objects are searched too.
  for (FireModeBarUI* bar : gameObject()->GetComponentsInChildren<FireModeBarUI>(true))
    if (IsValidFireModeBarComponent(bar)) {
      _fireModeBar = bar;
      return;
    }
}

eng::GameObject* IngameUI::FindChildByName(const std::string& nodeName) const {
  eng::Transform* self = transform();
  // Direct children go first, so a node of the same name nested inside an earlier child cannot win
  // over them.
  for (int i = 0; i < self->childCount(); ++i)
    if (eng::Transform* child = self->GetChild(i); child->gameObject()->name() == nodeName) return child->gameObject();
  for (eng::Transform* t : gameObject()->GetComponentsInChildren<eng::Transform>(true))
    if (t->gameObject()->name() == nodeName) return t->gameObject();
  return nullptr;
}

bool IngameUI::IsValidEvolutionBarObject(const eng::GameObject* candidate) const {
  // The accepted object gets deactivated, so taking the HUD itself or the gameplay panel would
  // hide everything under it.
  if (!candidate || candidate == gameObject() || candidate == gameplayPanel.get()) return false;
  return candidate->GetComponent<EvolutionBar>() || candidate->name() == "EvolutionBar";
}

void IngameUI::ResolveEvolutionBarObject() {
  if (!IsValidEvolutionBarObject(_evolutionBarObject.get())) _evolutionBarObject = FindEvolutionBarVisualObject();
  HideEvolutionBarVisual();
}

void IngameUI::HideEvolutionBarVisual() {
  eng::GameObject* visual = _evolutionBarObject.get();
  if (IsValidEvolutionBarObject(visual) && visual->activeSelf()) visual->SetActive(false);
}

eng::GameObject* IngameUI::FindEvolutionBarVisualObject() const {
  eng::GameObject* visual = nullptr;
  if (eng::GameObject* named = FindChildByName("EvolutionBar"); IsValidEvolutionBarObject(named)) return named;
  // The managers' links are tried before the component search because their bar may sit outside
  // this HUD's hierarchy.
  if (eM && TryGetEvolutionBarVisualObject(eM->eBar.get(), visual)) return visual;
  if (rC && rC->rocketM && TryGetEvolutionBarVisualObject(rC->rocketM->evolveBar.get(), visual)) return visual;
  for (EvolutionBar* bar : gameObject()->GetComponentsInChildren<EvolutionBar>(true))
    if (TryGetEvolutionBarVisualObject(bar, visual)) return visual;
  return nullptr;
}

bool IngameUI::TryGetEvolutionBarVisualObject(const EvolutionBar* bar, eng::GameObject*& visual) const {
  visual = nullptr;
  if (!bar) return false;
  if (IsValidEvolutionBarObject(bar->gameObject())) {
    visual = bar->gameObject();
    return true;
  }
  // An object carrying the component is refused above only if it is the HUD or the gameplay panel.
  // In that case just its direct child named "EvolutionBar" is taken, and the host stays visible.
  eng::Transform* t = bar->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    eng::GameObject* child = t->GetChild(i)->gameObject();
    if (child->name() == "EvolutionBar" && IsValidEvolutionBarObject(child)) {
      visual = child;
      return true;
    }
  }
  return false;
}
