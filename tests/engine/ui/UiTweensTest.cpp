/*
 * One test runs four one-second linear tweens on a single object and samples them halfway and at
 * the end. Between the samples it kills the tween on the group by passing the component itself,
 * which shows that the other targets keep going.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

using namespace eng;

TEST(UiTweensTest, FadesSlidesAndFillsTheirComponentsAndFindThemAsTargets) {
  eng::testing::World world;
  auto* go = new GameObject("Panel");
  auto* rect = go->AddComponent<RectTransform>();
  auto* group = go->AddComponent<CanvasGroup>();
  auto* image = go->AddComponent<Image>();
  rect->set_anchoredPosition({10, 0});
  group->alpha = 0;
  image->color = Color(1, 0, 0, 1);

  tw::AnchorPosY(rect, 223, 1).SetEase(tw::Ease::Linear);
  tw::Fade(group, 1, 1).SetEase(tw::Ease::Linear);
  tw::FillAmount(image, 3, 1).SetEase(tw::Ease::Linear).SetRelative();  // 1 + 3, written clamped
  tw::Fade(image, 0.5f, 1).SetEase(tw::Ease::Linear);
  // Two frames of 0.25 s reach the middle: y is 223 / 2 = 111.5 and the image's alpha is 1 + (0.5
  // - 1) / 2 = 0.75.
  world.Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 10);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 111.5f);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  EXPECT_FLOAT_EQ(image->fillAmount, 1);
  EXPECT_FLOAT_EQ(image->color.a, 0.75f);
  EXPECT_FLOAT_EQ(image->color.r, 1);  // a fade leaves the colour channels

  // One tween was running on the group, so Kill returns 1 and alpha stays at 0.5.
  EXPECT_EQ(tw::Kill(group), 1);
  world.Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 223);
}
