/*
 * Plays the opponent search as a chain of tweens, then closes its panel. StartSearching enlarges
 * the card, Shake shows one opponent per punch until totalShake runs out, EndFunc brings in the
 * plane and the bar, and FinalizeSearchFlow shrinks the bar and deactivates the object. SetRevenge
 * skips the chain and sets an end state directly; its revenge_ flag is what stops a search already
 * under way. The pre-run interface is restored from several points, so its hook has to bear
 * repeated calls.
 */
#include "base/attack/OponnentManager.h"

#include <string>

#include "base/MetaConfig.h"
#include "base/MetaDataSaver.h"
#include "base/attack/AttackHooks.h"
#include "base/attack/BaseAttackRules.h"
#include "base/metamanager.h"
#include "engine/anim/Animator.h"
#include "engine/math/random/Random.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "progression/economy/EconomyManager.h"

ENG_COMPONENT(OponnentManager, eng::Behaviour)
ENG_FIELDS(OponnentManager, enemyName, enemyLoot, enemyLooted, enemyflag, enemyBar, enemyObj, bG, PanelAnim, totalShake,
           FinalColor, brickObj, minReward, maxReward, Plane, metaM, eM, metaData, metaSave, _autoCloseDelay)
ENG_METHODS(OponnentManager, StartSearching, ClosePanel, DisableAnimator, AssignReward, EndFunc, FinalizeSearchFlow)

namespace {
constexpr float kBarDownY = -483;
}

void OponnentManager::Start() {
  if (revenge_) return;
  // The opening animation starts the search from its event; without one
  // the search starts at once.
  if (eng::Animator* anim = PanelAnim.get(); anim && anim->isActiveAndEnabled())
    anim->SetTrigger("Start");
  else
    StartSearching();
}

// An economy range of 500 to 1000 becomes 100 to 200. Without an economy manager both fields keep
// their values.
void OponnentManager::AssignReward() {
  if (const EconomyManager* economy = eM.get()) {
    const BaseAttackRules::LootRange range = BaseAttackRules::SearchLootRange(economy->minReward, economy->maxReward);
    minReward = range.min;
    maxReward = range.max;
  }
}

void OponnentManager::ShowOpponent(const std::string& name, eng::Sprite* flag, int loot) {
  if (eng::Text* t = enemyName.get()) t->text = name;
  if (eng::Image* img = enemyflag.get()) img->sprite = flag;
  if (eng::Text* t = enemyLoot.get()) t->text = std::to_string(loot);
}

void OponnentManager::StartSearching() {
  // Clears the mark of an earlier close, without which FinalizeSearchFlow would return at once.
  _searchResolved = false;
  _searchDelayTween.Kill();
  eng::RectTransform* card = enemyObj.get();
  if (!card) {
    Shake();
    return;
  }
  eng::Ref<OponnentManager> self = this;
  eng::tw::Scale(card->transform(), 1.1f, 0.3f).SetUpdate(true).SetLink(gameObject()).OnComplete([self] {
    if (OponnentManager* m = self.get()) m->Shake();
  });
}

void OponnentManager::Shake() {
  // A revenge shows its opponent at once: a search begun before it stops.
  if (revenge_) return;
  // A totalShake of 3 shows two random opponents and then, at 1, the real one.
  if (totalShake > 1) {
    // The range is loaded once per component, before the first random figure needs it.
    if (!getRewards) {
      AssignReward();
      getRewards = true;
    }
    const MetaConfig* config = metaData.get();
    std::string name;
    eng::Sprite* flag = nullptr;
    if (config && !config->enemyNames.empty())
      name = config->enemyNames[static_cast<std::size_t>(
          eng::Random::Range(0, static_cast<int>(config->enemyNames.size())))];
    // Drawn separately from the name, so any flag can meet any name. Range leaves out its upper
    // bound, which keeps the index inside the list; an empty list leaves the flag null.
    if (config && !config->enemyFlags.empty())
      flag =
          config
              ->enemyFlags[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(config->enemyFlags.size())))]
              .get();
    ShowOpponent(name, flag, BaseAttackRules::SearchLoot({minReward, maxReward}));
  } else {
    // The last opponent comes from metaM and shows maxReward itself, a figure the random draws
    // stay below whenever the range is not empty.
    const metamanager* meta = metaM.get();
    ShowOpponent(meta ? meta->opponentName : std::string(), meta ? meta->opponentFlag.get() : nullptr, maxReward);
  }
  eng::Ref<OponnentManager> self = this;
  auto next = [self] {
    OponnentManager* m = self.get();
    // Tested again because SetRevenge may have run while the punch was playing.
    if (!m || m->revenge_) return;
    m->totalShake -= 1;
    if (m->totalShake > 0) {
      m->Shake();
      return;
    }
    if (eng::Image* bar = m->enemyBar.get()) eng::tw::Color(bar, m->FinalColor, 0.2f).SetLink(m->gameObject());
    if (eng::RectTransform* card = m->enemyObj.get())
      eng::tw::Scale(card->transform(), 0.93f, 0.5f)
          .SetEase(eng::tw::Ease::InOutBack)
          .SetUpdate(true)
          .SetLink(m->gameObject());
    // The 0.8 delay outlasts the card's 0.5 scaling by 0.3 before the end sequence starts. The
    // handle is kept so that SetRevenge, a close or OnDisable can cancel it.
    m->_searchDelayTween = eng::tw::DelayedCall(0.5f + 0.3f,
                                                [self] {
                                                  if (OponnentManager* o = self.get()) o->EndFunc();
                                                })
                               .SetLink(m->gameObject())
                               .handle();
  };
  // Each punch starts the next step when it completes. Without a card the steps run back to back
  // within this one call.
  if (eng::RectTransform* card = enemyObj.get())
    eng::tw::PunchScale(card->transform(), eng::Vec3(0.05f, 0.05f, 0.05f), 0.2f, 6, 1)
        .SetUpdate(true)
        .SetLink(gameObject())
        .OnComplete(next);
  else
    next();
}

void OponnentManager::EndFunc() {
  if (eng::Animator* anim = PanelAnim.get()) anim->SetTrigger("End");
  eng::Ref<OponnentManager> self = this;
  // With no plane to wait for, the background goes and the brick object appears at once; otherwise
  // both wait until the plane has arrived.
  if (eng::Transform* plane = Plane.get(); !plane) {
    if (eng::Image* bg = bG.get()) bg->set_enabled(false);
    if (eng::GameObject* brick = brickObj.get()) brick->SetActive(true);
  } else {
    plane->gameObject()->SetActive(true);
    eng::tw::Move(plane, eng::Vec3::zero, 1).SetUpdate(true).SetLink(gameObject()).OnComplete([self] {
      OponnentManager* m = self.get();
      if (!m) return;
      if (eng::Image* bg = m->bG.get()) bg->set_enabled(false);
      if (eng::GameObject* brick = m->brickObj.get()) brick->SetActive(true);
    });
  }
  if (eng::Image* bar = enemyBar.get()) {
    eng::tw::Color(bar, eng::Color(1, 1, 1, 1), 0.5f).SetDelay(0.3f).SetUpdate(true).SetLink(gameObject());
    if (auto* rect = bar->rectTransform())
      eng::tw::AnchorPosY(rect, kBarDownY, 1).SetEase(eng::tw::Ease::InOutBack).SetUpdate(true).SetLink(gameObject());
  }
  RestorePreRunInterface();
  // Takes over the handle of the search delay, so one Kill cancels whichever wait is stored. If
  // nothing closes the panel sooner, this call does.
  _searchDelayTween = eng::tw::DelayedCall(_autoCloseDelay,
                                           [self] {
                                             if (OponnentManager* m = self.get()) m->FinalizeSearchFlow();
                                           })
                          .SetLink(gameObject())
                          .handle();
}

void OponnentManager::ClosePanel() { FinalizeSearchFlow(); }

void OponnentManager::DisableAnimator() {
  if (eng::Animator* anim = PanelAnim.get()) anim->set_enabled(false);
}

void OponnentManager::FinalizeSearchFlow() {
  // ClosePanel and the delayed call both end here; the flag lets the first through and makes the
  // second do nothing.
  if (_searchResolved) return;
  _searchResolved = true;
  _searchDelayTween.Kill();
  DisableAnimator();
  RestorePreRunInterface();
  eng::Image* bar = enemyBar.get();
  // Without a bar there is no closing animation to wait for, so the object is deactivated
  // immediately.
  if (!bar) {
    gameObject()->SetActive(false);
    return;
  }
  eng::Ref<OponnentManager> self = this;
  _closeTween = eng::tw::Scale(bar->transform(), 0, 0.5f)
                    .SetEase(eng::tw::Ease::InBack)
                    .SetUpdate(true)
                    .SetLink(gameObject())
                    .OnComplete([self] {
                      // Deactivated only after the bar has shrunk, since doing it earlier would
                      // cut the animation short.
                      if (OponnentManager* m = self.get()) m->gameObject()->SetActive(false);
                    })
                    .handle();
}

void OponnentManager::RestorePreRunInterface() {
  // Calling an empty std::function throws, so an unset hook is skipped.
  if (AttackHooks::restorePreRunInterface) AttackHooks::restorePreRunInterface();
}

void OponnentManager::SetRevenge(const std::string& name, eng::Sprite* flag, int loot) {
  // Set before the rest: Start, Shake and the punch callback test it, so this works both before
  // Start and in the middle of a search. Unlike EndFunc, nothing here schedules a close.
  revenge_ = true;
  _searchDelayTween.Kill();
  if (eng::RectTransform* card = enemyObj.get()) {
    // Running tweens on the card are killed before its scale is reset, or they would go on
    // overwriting it.
    eng::tw::Kill(card->transform());
    card->transform()->set_localScale(eng::Vec3(1, 1, 1));
  }
  if (eng::Image* bg = bG.get()) bg->set_enabled(false);
  if (eng::Transform* plane = Plane.get()) {
    plane->set_position(eng::Vec3::zero);
    plane->gameObject()->SetActive(true);
  }
  if (eng::Image* bar = enemyBar.get()) {
    if (auto* rect = bar->rectTransform()) {
      // Only the height changes, to the value EndFunc animates to; the horizontal position is
      // kept.
      eng::Vec2 p = rect->anchoredPosition();
      p.y = kBarDownY;
      rect->set_anchoredPosition(p);
    }
    bar->color = eng::Color(1, 1, 1, 1);
    bar->transform()->set_localScale(eng::Vec3(0.93f, 0.93f, 0.93f));
  }
  ShowOpponent(name, flag, loot);
  if (eng::Text* t = enemyLooted.get()) t->text = "Looted";
  DisableAnimator();
  if (eng::GameObject* brick = brickObj.get()) brick->SetActive(true);
}

void OponnentManager::OnDisable() {
  // A panel disabled before FinalizeSearchFlow ran still gives the interface back; after it, that
  // has already been done.
  if (!_searchResolved) RestorePreRunInterface();
  _searchDelayTween.Kill();
  _closeTween.Kill();
}
