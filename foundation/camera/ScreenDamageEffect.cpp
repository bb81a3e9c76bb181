/*
 * Fades an overlay image in and out as a tween sequence built from a config asset. Awake prepares
 * the overlay as invisible, and each accepted Play kills the running sequence, resets the overlay
 * and stores the new handle. That handle is what lets a later Play or OnDestroy stop the flash.
 */
#include "foundation/camera/ScreenDamageEffect.h"

#include "engine/scene/Reflection.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "foundation/switches/EnhancedFeedbacks.h"

ENG_ASSET(ScreenDamageEffectConfig, eng::Asset)
ENG_FIELDS(ScreenDamageEffectConfig, _enable, _sprite, _color, _fadeInDuration, _holdDuration, _fadeOutDuration, _ease)

ENG_COMPONENT(ScreenDamageEffect, eng::Behaviour)
ENG_FIELDS(ScreenDamageEffect, _overlayImage, _config)
ENG_METHODS(ScreenDamageEffect, Play, ApplyConfig)

void ScreenDamageEffect::Awake() {
  // The overlay covers the screen; it must never swallow touches.
  if (_overlayImage) _overlayImage->raycastTarget = false;
  ApplyConfig();
}

void ScreenDamageEffect::OnDestroy() { _sequence.Kill(false); }

void ScreenDamageEffect::ApplyConfig() {
  eng::Image* overlay = _overlayImage.get();
  ScreenDamageEffectConfig* config = _config.get();
  if (!overlay || !config) return;
  overlay->sprite = config->Sprite();
  eng::Color transparent = config->Color();
  // Only alpha is cleared: the tint must already be right, because the fades in Play change
  // nothing but alpha.
  transparent.a = 0;
  overlay->color = transparent;
  overlay->set_enabled(true);
}

void ScreenDamageEffect::Play() {
  eng::Image* overlay = _overlayImage.get();
  ScreenDamageEffectConfig* config = _config.get();
  if (!overlay || !config || !config->Enable() || !EnhancedFeedbacks::IsEnabled()) return;
  // Kill first: an older sequence still fading would fight the new one over the same overlay.
  _sequence.Kill(false);
  ApplyConfig();
  const eng::tw::Ease ease = config->Ease();
  eng::tw::Sequence& seq = eng::tw::NewSequence();
  seq.Append(eng::tw::Fade(overlay, config->Color().a, config->FadeInDuration()).SetEase(ease));
  seq.AppendInterval(config->HoldDuration());
  seq.Append(eng::tw::Fade(overlay, 0, config->FadeOutDuration()).SetEase(ease));
  seq.SetLink(gameObject());
  _sequence = seq.handle();
}
