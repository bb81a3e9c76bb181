#pragma once
// The full-screen damage flash: the overlay fades in to the configured
// colour, holds, and fades out. A new hit restarts it from transparent.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/graphics/Image.h"
#include "foundation/camera/ScreenDamageEffectConfig.h"

class ScreenDamageEffect : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> _overlayImage;
  eng::Ref<ScreenDamageEffectConfig> _config;
  eng::tw::TweenHandle _sequence;

  void Awake() override;
  void OnDestroy() override;

  void Play();
  void ApplyConfig();
};
