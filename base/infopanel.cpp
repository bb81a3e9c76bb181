/*
 * Runs the tutorial screen as a timed coroutine. Open dims the background, pops the headers, then
 * the rows with their arrows, and last the continue button and fullButton. CloseInfoPanel stops
 * that sequence wherever it is and scales the popped pieces back to zero, ready for another
 * opening.
 */
#include "base/infopanel.h"

#include "engine/scene/Reflection.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "foundation/remoteconfig/ABmanager.h"

ENG_COMPONENT(infopanel, eng::Behaviour)
ENG_FIELDS(infopanel, bg, StartColor, bgColor, header, header1, infos, newinfos, arrows, continueButton, fullButton,
           disableObj, playerBase, upgradePanel)
ENG_METHODS(infopanel, OpenInfoPanel, CloseInfoPanel)

namespace {
void Pop(const eng::Ref<eng::GameObject>& go, float duration) {
  eng::GameObject* g = go.get();
  if (!g) return;
  g->SetActive(true);
  // The pop grows from zero, so a piece shown before starts over.
  g->transform()->set_localScale(eng::Vec3::zero);
  eng::tw::Scale(g->transform(), 1.f, duration).SetEase(eng::tw::Ease::OutBack).SetLink(g);
}
void Hide(const eng::Ref<eng::GameObject>& go) {
  if (eng::GameObject* g = go.get()) g->transform()->set_localScale(eng::Vec3::zero);
}
}  // namespace

void infopanel::OpenInfoPanel() { StartCoroutine(Open()); }

eng::Routine infopanel::Open() {
  for (const auto& o : disableObj)
    if (o) o->SetActive(false);
  if (playerBase && upgradePanel) upgradePanel->SetActive(false);
  if (eng::Image* image = bg.get()) eng::tw::Color(image, bgColor, 0.2f).SetLink(image->gameObject());
  Pop(header, 0.2f);
  Pop(header1, 0.2f);
  co_await eng::Wait{0.4f};
  // Replaces infos itself, so CloseInfoPanel later hides the rows that were really shown.
  if (ABmanager::ShowBaseTutorialScreen() && !newinfos.empty()) infos = newinfos;
  // Arrow i follows row i, and there may be fewer arrows than rows. Three rows with two arrows
  // take 3 x 0.2 + 2 x 0.2 = 1 s.
  for (std::size_t i = 0; i < infos.size(); ++i) {
    Pop(infos[i], 0.4f);
    co_await eng::Wait{0.2f};
    if (i < arrows.size() && arrows[i]) {
      Pop(arrows[i], 0.4f);
      co_await eng::Wait{0.2f};
    }
  }
  if (playerBase) co_await eng::Wait{1.3f};
  Pop(continueButton, 0.4f);
  co_await eng::Wait{0.4f};
  if (fullButton) fullButton->SetActive(true);
}

void infopanel::CloseInfoPanel() {
  // Has to come first: a sequence still waiting would go on popping pieces after they were hidden.
  StopAllCoroutines();
  for (const auto& o : infos) Hide(o);
  for (const auto& o : arrows) Hide(o);
  Hide(continueButton);
  Hide(header);
  Hide(header1);
  if (eng::Image* image = bg.get()) image->color = StartColor;
  gameObject()->SetActive(false);
  for (const auto& o : disableObj)
    if (o) o->SetActive(true);
  if (fullButton) fullButton->SetActive(false);
}
