/*
 * Shows the ticket mark whenever the panel opens and reports revive and retry clicks to analytics;
 * the handlers do nothing else.
 */
#include "run/hud/BattleFailPanel.h"

#include "engine/scene/Reflection.h"
#include "foundation/sdk/pluginScript.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"

ENG_COMPONENT(BattleFailPanel, eng::Behaviour)
ENG_FIELDS(BattleFailPanel, reviveButton, retryButton, skipits)
ENG_METHODS(BattleFailPanel, revivetButtonOnClick, retryButtonOnClick, Refeash)

void BattleFailPanel::OnEnable() {
  const gamemanager* gm = gamemanager::Instance.get();
  // Set both ways on every opening, so a ticket gained or spent since the last one shows
  // correctly. Without a gamemanager the mark is hidden.
  if (eng::GameObject* mark = skipits.get()) mark->SetActive(gm && gm->HasSkipIts());
}

void BattleFailPanel::Start() {
  if (eng::Button* revive = reviveButton.get()) {
    // Cleared before adding, so this handler is bound once and one click sends one report.
    revive->onClick.RemoveAllListeners();
    revive->onClick.AddListener(eng::Bind(this, &BattleFailPanel::revivetButtonOnClick));
  }
  if (eng::Button* retry = retryButton.get()) {
    retry->onClick.RemoveAllListeners();
    retry->onClick.AddListener(eng::Bind(this, &BattleFailPanel::retryButtonOnClick));
  }
}

void BattleFailPanel::revivetButtonOnClick() {
  if (pluginScript* analytics = pluginScript::Instance.get())
    analytics->LevelEndScreenAction(IngameUI::GetLevel() + 1, "revive");
}

void BattleFailPanel::retryButtonOnClick() {
  if (pluginScript* analytics = pluginScript::Instance.get())
    analytics->LevelEndScreenAction(IngameUI::GetLevel() + 1, "retry");
}
