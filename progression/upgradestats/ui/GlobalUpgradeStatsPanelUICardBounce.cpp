// GlobalUpgradeStatsPanelUI: the bought card's bounce while the money
// stream flies, and its final bounce with the new value.

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "progression/upgradestats/ui/GlobalUpgradeStatCardUI.h"
#include "progression/upgradestats/ui/GlobalUpgradeStatsPanelUI.h"

// ---- card bounce ------------------------------------------------------

void GlobalUpgradeStatsPanelUI::StopCardBounceLoop() { _cardBounceTween.Kill(); }

// Both phases, the optional delay and the endless bounce, keep their handle in _cardBounceTween,
// so a single Kill in StopCardBounceLoop ends whichever is active. The previous one is stopped
// first, so two loops never pull at the same scale.
void GlobalUpgradeStatsPanelUI::StartCardBounce(eng::Transform* card) {
  StopCardBounceLoop();
  _bouncingCardTransform = card;
  eng::Ref<GlobalUpgradeStatsPanelUI> self = this;
  auto loop = [self] {
    // With a start delay this runs later, so the panel and the card are checked again here rather
    // than when the bounce was requested.
    if (!self || !self->_bouncingCardTransform) return;
    eng::Transform* t = self->_bouncingCardTransform.get();
    const float half = self->_cardBounceCycleDuration / 2;
    eng::tw::Sequence& bounce = eng::tw::NewSequence();
    bounce.Append(
        eng::tw::Scale(t, eng::Vec3::one * self->_cardBounceScaleDuring, half).SetEase(eng::tw::Ease::OutQuad));
    bounce.Append(eng::tw::Scale(t, eng::Vec3::one, half).SetEase(eng::tw::Ease::InQuad));
    // Minus one repeats without end. With the default cycle of 0.28 each half takes 0.14 s, up to
    // 1.06 and back to 1.
    bounce.SetLoops(-1).SetLink(t->gameObject());
    self->_cardBounceTween = eng::tw::TweenHandle(&bounce);
  };
  if (_cardBounceStartDelay > 0)
    _cardBounceTween =
        eng::tw::TweenHandle(&eng::tw::DelayedCall(_cardBounceStartDelay, loop, false).SetLink(gameObject()));
  else
    loop();
}

void GlobalUpgradeStatsPanelUI::StopCardBounceAndPlayFinalBounce() {
  StopCardBounceLoop();
  if (!_bouncingCardTransform) return;
  eng::Ref<GlobalUpgradeStatCardUI> card = _bouncingCard;
  eng::Ref<eng::Transform> t = _bouncingCardTransform;
  // The members are emptied before the card is refreshed, and the local copies carry on; a second
  // call finds no card and returns without another final bounce.
  _bouncingCard = nullptr;
  _bouncingCardTransform = nullptr;
  if (UpgradeStatsManager* stats = UpgradeStatsManager::Instance.get(); card && stats) {
    card->Refresh(stats, stats->Config(), Cash(), true, true);
    card->AnimateValueUpdate(stats, stats->Config(), nullptr);
    card->PlayActiveTierIconAnimation();
  }
  // The default 0.35 gives 0.175 s up to 1.18 and 0.175 s back to 1, starting from whatever scale
  // the stopped loop left.
  const float half = _cardBounceEndDuration / 2;
  eng::tw::Sequence& last = eng::tw::NewSequence();
  last.Append(eng::tw::Scale(t.get(), eng::Vec3::one * _cardBounceScaleEnd, half).SetEase(eng::tw::Ease::OutQuad));
  last.Append(eng::tw::Scale(t.get(), eng::Vec3::one, half).SetEase(eng::tw::Ease::OutBack));
  // This sequence is not stored in _cardBounceTween, so StopCardBounceLoop does not cut it short;
  // the link ties it to the card's object.
  last.SetLink(t->gameObject());
}
