/*
 * Turns blast requests into effects by walking round two independent rings, one of explosions and
 * one of decals. PlayFx picks the clip, hands it to the current explosion with IsDelay as the mute
 * flag, then moves the ring on and opens the mute window if none is running. The clips are kept in
 * the same bomb order as each explosion's effects, so one index serves both.
 */
#include "combat/endphase/destroyer/explosionParent.h"

#include <algorithm>
#include <string>

#include "engine/scene/Reflection.h"
#include "foundation/CheckedIndex.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"
#include "foundation/switches/GreenBombFeature.h"

ENG_COMPONENT(explosionParent, eng::Behaviour)
ENG_FIELDS(explosionParent, Effect, DecalEffect, addSmoke, smokePartcile, rocektAudioClip, pitch)
ENG_METHODS(explosionParent, ResetDelay)

namespace {
constexpr float kSoundThrottle = 0.035f;
constexpr float kPitchStep = 0.02f;
}  // namespace

void explosionParent::OnEnable() {
  OV_RemoteConfigHelper::OnRemoteReady.Add(eng::Bind(this, &explosionParent::EnsureGreenBombOrder));
}

void explosionParent::OnDisable() {
  OV_RemoteConfigHelper::OnRemoteReady.Remove(eng::Bind(this, &explosionParent::EnsureGreenBombOrder));
}

void explosionParent::EnsureGreenBombOrder() {
  bool greenFirst = false;
  if (!GreenBombFeature::TryGetEnabled(greenFirst)) return;
  GreenBombFeature::EnsureFirstTwoOrderByName<std::vector<eng::Ref<eng::AudioClip>>>(
      &rocektAudioClip, greenFirst, [](const eng::Ref<eng::AudioClip>& c) { return c ? c->name() : std::string(); });
}

int explosionParent::ClipIndex(int partNo) const {
  // With no clips there is no upper limit here; explosion clamps the index to its own effect list.
  if (rocektAudioClip.empty()) return std::max(partNo, 0);
  return std::clamp(partNo, 0, static_cast<int>(rocektAudioClip.size()) - 1);
}

// Effect must not be empty, or the modulo divides by zero; both callers return early in that case.
void explosionParent::AdvanceEffect() { effectNo = (effectNo + 1) % static_cast<int>(Effect.size()); }

void explosionParent::PlayFx(eng::Vec3 position, int partNo, bool offDecal) {
  if (Effect.empty()) return;
  EnsureGreenBombOrder();
  // The clip list limits the effect too: with 5 clips, partNo 7 becomes 4 even if the explosion
  // holds more effects.
  partNo = ClipIndex(partNo);
  currentClip = rocektAudioClip.empty() ? nullptr : rocektAudioClip[static_cast<std::size_t>(partNo)].get();
  // IsDelay is read here before it is set below, so the blast that opens the mute window is itself
  // heard.
  if (explosion* e = CheckedIndex::Get(Effect, effectNo, "explosionParent.Effect", this))
    e->PlayFx(position, partNo, IsDelay, pitch, currentClip.get());
  if (!offDecal) PlayDecal(position, 0);
  AdvanceEffect();
  if (addSmoke && smokePartcile) smokePartcile->SetActive(true);
  // Muted blasts do not restart the timer, so a steady volley still sounds once per window.
  if (!IsDelay) {
    IsDelay = true;
    // ResetDelay is called by name and therefore has to stay in the registered methods.
    Invoke("ResetDelay", kSoundThrottle);
  }
  // Muted blasts raise the pitch as well: after three blasts from 1, the fourth gets 1.06.
  pitch += kPitchStep;
}

void explosionParent::PlayblastFxWithoutAudio(eng::Vec3 position, int partNo) {
  if (Effect.empty()) return;
  EnsureGreenBombOrder();
  partNo = ClipIndex(partNo);
  if (explosion* e = CheckedIndex::Get(Effect, effectNo, "explosionParent.Effect", this))
    e->PlayFx(position, partNo, true, pitch, currentClip.get());
  AdvanceEffect();
}

void explosionParent::PlayDecal(eng::Vec3 position, float groundPos) {
  if (DecalEffect.empty()) {
    eng::Debug::LogWarning("explosionParent.DecalEffect: no decal to play", this);
    return;
  }
  // The index is public, so a value outside the list restarts the ring at 0.
  if (decalNo < 0 || decalNo >= static_cast<int>(DecalEffect.size())) decalNo = 0;
  eng::ParticleSystem* decal = CheckedIndex::Get(DecalEffect, decalNo, "explosionParent.DecalEffect", this);
  // Moves on before the null check, so an empty slot cannot hold up the ring.
  decalNo = (decalNo + 1) % static_cast<int>(DecalEffect.size());
  if (!decal) return;
  decal->transform()->set_position(eng::Vec3(position.x, groundPos, position.z));
  decal->Play();
}
