#pragma once
// The scene's pool of explosions: plays the blast of a bomb type at a
// position with its sound, a ground decal and smoke. Blasts cycle through the
// pooled explosions and decals; a sound is played at most once per 0.035 s,
// and every blast raises the pitch of the next one.

#include <vector>

#include "combat/endphase/destroyer/explosion.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/vector/Vec3.h"
#include "engine/particles/ParticleSystem.h"

class explosionParent : public eng::Behaviour {
 public:
  std::vector<eng::Ref<explosion>> Effect;
  int effectNo = 0;
  std::vector<eng::Ref<eng::ParticleSystem>> DecalEffect;
  int decalNo = 0;
  bool addSmoke = false;
  eng::Ref<eng::GameObject> smokePartcile;
  std::vector<eng::Ref<eng::AudioClip>> rocektAudioClip;  // one per bomb type, in bomb-type order
  eng::Ref<eng::AudioClip> currentClip;
  float pitch = 1;       // pitch of the next blast sound
  bool IsDelay = false;  // a blast sound played less than 0.035 s ago

  void OnEnable() override;
  void OnDisable() override;

  // One blast of bomb type partNo; offDecal leaves the ground decal out.
  void PlayFx(eng::Vec3 position, int partNo, bool offDecal);
  void PlayEndPhaseFx(eng::Vec3 position, int partNo, bool offDecal) { PlayFx(position, partNo, offDecal); }
  // The same blast without sound, decal, smoke or pitch change.
  void PlayblastFxWithoutAudio(eng::Vec3 position, int partNo);
  // The next pooled decal at (x, groundPos, z).
  void PlayDecal(eng::Vec3 position, float groundPos);
  void ResetDelay() { IsDelay = false; }
  void EnsureGreenBombOrder();

 private:
  // partNo clamped to the clip list (with no clips only negatives become 0).
  int ClipIndex(int partNo) const;
  void AdvanceEffect();
};
