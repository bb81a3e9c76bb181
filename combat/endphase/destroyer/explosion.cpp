/*
 * Plays one pooled blast: the particle effect picked by bomb type and, unless muted, a sound
 * through its own source. The effect list has to match the bomb order, so that order is applied
 * when remote values arrive and again before each blast.
 */
#include "combat/endphase/destroyer/explosion.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/Reflection.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"
#include "foundation/switches/GreenBombFeature.h"

ENG_COMPONENT(explosion, eng::Behaviour)
ENG_FIELDS(explosion, fx, myaudio)

void explosion::OnEnable() {
  OV_RemoteConfigHelper::OnRemoteReady.Add(eng::Bind(this, &explosion::EnsureGreenBombOrder));
}

void explosion::OnDisable() {
  // Undoes the registration from OnEnable, so a disabled explosion gets no more calls.
  OV_RemoteConfigHelper::OnRemoteReady.Remove(eng::Bind(this, &explosion::EnsureGreenBombOrder));
}

void explosion::EnsureGreenBombOrder() {
  bool greenFirst = false;
  // While the switch has no answer yet, the list keeps the order it has.
  if (!GreenBombFeature::TryGetEnabled(greenFirst)) return;
  // Effects are recognised by their object's name; an empty slot counts as an empty name.
  GreenBombFeature::EnsureFirstTwoOrderByName<std::vector<eng::Ref<eng::ParticleSystem>>>(
      &fx, greenFirst,
      [](const eng::Ref<eng::ParticleSystem>& e) { return e ? e->gameObject()->name() : std::string(); });
}

void explosion::PlayFx(eng::Vec3 position, int partNo, bool stopAudio, float pitch, eng::AudioClip* clip) {
  if (fx.empty()) return;
  EnsureGreenBombOrder();
  const int i = std::clamp(partNo, 0, static_cast<int>(fx.size()) - 1);
  if (eng::ParticleSystem* effect = fx[static_cast<std::size_t>(i)].get()) {
    eng::GameObject* go = effect->gameObject();
    // The object is moved while inactive, so an effect reused before it has finished does not show
    // at its old place.
    go->SetActive(false);
    go->transform()->set_position(position);
    go->SetActive(true);
    effect->Play();
  }
  // Returning here leaves a sound that is already running on this source alone.
  if (stopAudio || !myaudio) return;
  myaudio->pitch = pitch;
  myaudio->clip = clip;
  myaudio->Play();
}
