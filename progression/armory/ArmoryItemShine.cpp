// The shine loop of a loadout card's cash button: a strip sweeps across the
// button, the button pulses, and after a second the sweep runs again, for as
// long as the card can be levelled up with cash.
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "progression/armory/ArmoryItem.h"

namespace {

constexpr float kShineFrom = -213.f;
constexpr float kShineTo = 210.f;

// The strip jumps to the button's left and moves to its right in 1 s, then
// the card's pulse runs.
void Sweep(ArmoryItem& card) {
  eng::RectTransform* strip = card.shineImg.get();
  if (!strip) return;
  eng::tw::Kill(strip);
  const eng::Vec2 p = strip->anchoredPosition();
  strip->set_anchoredPosition(eng::Vec2(kShineFrom, p.y));
  eng::Ref<ArmoryItem> self = &card;
  eng::tw::AnchorPosX(strip, kShineTo, 1.f).SetTarget(strip).OnComplete([self] {
    if (ArmoryItem* c = self.get()) c->StartAnim();
  });
}

}  // namespace

void ArmoryItem::EnableCashShine() {
  if (!isLoadoutItem || canShine) return;
  canShine = true;
  if (eng::RectTransform* strip = shineImg.get()) strip->gameObject()->SetActive(true);
  Sweep(*this);
}

void ArmoryItem::StartAnim() {
  if (!canShine) return;
  if (cashButton) {
    eng::Transform* button = cashButton->transform();
    eng::tw::PunchScale(button, eng::Vec3(0.05f, 0.05f, 0.05f), 0.3f, 5, 0.4f).SetTarget(button);
  }
  Invoke("ShineAnim", 1.f);
}

void ArmoryItem::ShineAnim() {
  if (!canShine) return;
  Sweep(*this);
}

void ArmoryItem::DisableCashShine() {
  if (!isLoadoutItem || !canShine) return;
  canShine = false;
  CancelInvoke("ShineAnim");
  if (eng::RectTransform* strip = shineImg.get()) {
    eng::tw::Kill(strip);
    strip->gameObject()->SetActive(false);
  }
  if (cashButton) {
    eng::Transform* button = cashButton->transform();
    eng::tw::Kill(button);
    button->set_localScale(eng::Vec3(1, 1, 1));
  }
}
