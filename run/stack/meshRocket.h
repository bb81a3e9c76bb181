#pragma once
// One bomb of the stack: its mesh, its on-fire trail and its end-phase effect.

#include "engine/anim/Animator.h"
#include "engine/camera/Renderer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"

class meshRocket : public eng::Behaviour {
 public:
  eng::Ref<eng::MeshFilter> mF;
  eng::Ref<eng::Animator> rocketAnim;
  eng::Ref<eng::ParticleSystem> _onFireBombTrail;
  eng::Ref<eng::GameObject> _endPhaseVfxInstance;
  bool _bombTrailActive = false;

  void SetRocketMesh(eng::Mesh* mesh);
  void SetBombOnFireTrail(bool active);
  // Instantiates the effect under the mesh once, then plays it unless playing.
  void PlayEndPhaseVfx(eng::GameObject* vfxTemplate, eng::Vec3 localPosition, eng::Vec3 localEulerAngles);
  void OnDisable() override;

 private:
  eng::ParticleSystem* ResolveTrail();
};
