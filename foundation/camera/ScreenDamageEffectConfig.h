/*
 * Holds read-only settings that ScreenDamageEffect reads each time it plays, so an edited value
 * applies from the next flash.
 */
#pragma once
// Tuning of the red full-screen flash on a damaging collision.

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/reflect/Record.h"
#include "engine/math/color/Color.h"
#include "engine/scene/MediaAssets.h"
#include "engine/tween/Ease.h"

class ScreenDamageEffectConfig : public eng::Asset {
 public:
  bool Enable() const { return _enable; }
  eng::Sprite* Sprite() const { return _sprite.get(); }
  eng::Color Color() const { return _color; }
  float FadeInDuration() const { return _fadeInDuration; }
  float HoldDuration() const { return _holdDuration; }
  float FadeOutDuration() const { return _fadeOutDuration; }
  eng::tw::Ease Ease() const { return _ease; }

 private:
  template <class>
  friend struct eng::reflect::Record;
  // When false, Play returns before touching a flash that is already running.
  bool _enable = true;
  eng::Ref<eng::Sprite> _sprite;
  // The alpha is the peak of the flash: the fade-in stops at 0.45, not at full opacity.
  eng::Color _color = eng::Color(1, 0, 0, 0.45f);
  // With these defaults a flash lasts 0.1 + 0.2 + 0.7 = 1 second.
  float _fadeInDuration = 0.1f;
  float _holdDuration = 0.2f;
  float _fadeOutDuration = 0.7f;
  eng::tw::Ease _ease = eng::tw::Ease::OutQuad;
};
