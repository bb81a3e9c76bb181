/*
 * Activates the badge and scales it to 1 while its first child rises to 223; the owner's method is
 * then scheduled by name, to run about 0.6 seconds after Play (0.3 rising, 0.3 waiting).
 */
#include "foundation/ui/SpentBadge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace {
constexpr float kSpentScaleTime = 0.25f;
constexpr float kSpentRiseTime = 0.3f;
constexpr float kSpentRiseY = 223;
constexpr float kSpentHideDelay = 0.3f;
}  // namespace

void SpentBadge::Play(eng::RectTransform* badge, eng::Behaviour* owner, std::string disableMethod) {
  if (!badge || !owner) return;
  eng::Transform* marker = badge->transform();
  badge->gameObject()->SetActive(true);
  eng::tw::Scale(marker, 1, kSpentScaleTime);
  if (marker->childCount() == 0) return;
  auto* child = marker->GetChild(0)->gameObject()->GetComponent<eng::RectTransform>();
  if (!child) return;
  // Back to the origin, so that a repeated Play rises from the same place.
  child->set_anchoredPosition3D(eng::Vec3::zero);
  eng::Ref<eng::Behaviour> self = owner;
  eng::tw::AnchorPosY(child, kSpentRiseY, kSpentRiseTime)
      .SetEase(eng::tw::Ease::OutBack)
      .OnComplete([self, method = std::move(disableMethod)] {
        // The owner may be destroyed while the tween runs, so the reference is tested again here.
        if (self) self->Invoke(method, kSpentHideDelay);
      });
}
