/*
 * Drives one bomb's mesh and particles. SetBombOnFireTrail gets its particle system from
 * ResolveTrail, which searches the children until it finds one and then keeps it in
 * _onFireBombTrail. _bombTrailActive remembers the last state applied, so repeated calls leave the
 * particles alone. PlayEndPhaseVfx holds on to one effect instance under the mesh.
 */
#include "run/stack/meshRocket.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/space/Quat.h"
#include "engine/scene/Reflection.h"

ENG_COMPONENT(meshRocket, eng::Behaviour)
ENG_FIELDS(meshRocket, mF, rocketAnim, _onFireBombTrail)

void meshRocket::SetRocketMesh(eng::Mesh* mesh) {
  if (mF) mF->sharedMesh = mesh;
}

eng::ParticleSystem* meshRocket::ResolveTrail() {
  if (_onFireBombTrail) return _onFireBombTrail.get();
  auto systems = gameObject()->GetComponentsInChildren<eng::ParticleSystem>(true);
  for (eng::ParticleSystem* p : systems) {
    std::string n = p->gameObject()->name();
    // The unsigned char parameter matters: tolower is undefined for negative char values.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (n.find("trail") != std::string::npos) return (_onFireBombTrail = p).get();
  }
  // No name contains "trail", so the first system found stands in.
  if (!systems.empty()) _onFireBombTrail = systems.front();
  return _onFireBombTrail.get();
}

void meshRocket::SetBombOnFireTrail(bool active) {
  eng::ParticleSystem* trail = ResolveTrail();
  // Without a trail the flag stays unchanged, so a later call searches again.
  if (!trail || _bombTrailActive == active) return;
  _bombTrailActive = active;
  if (active) {
    // The object is activated first, because particles on an inactive object do not play.
    if (!trail->gameObject()->activeSelf()) trail->gameObject()->SetActive(true);
    trail->Play(true);
  } else {
    trail->Stop(true);
    // Stop alone would let the live particles fade out; Clear removes them at once.
    trail->Clear(true);
    trail->gameObject()->SetActive(false);
  }
}

void meshRocket::PlayEndPhaseVfx(eng::GameObject* vfxTemplate, eng::Vec3 localPosition, eng::Vec3 localEulerAngles) {
  if (!vfxTemplate || !mF) return;
  if (!_endPhaseVfxInstance) {
    _endPhaseVfxInstance = eng::Object::Instantiate(vfxTemplate, mF->transform());
    if (!_endPhaseVfxInstance) return;
    _endPhaseVfxInstance->transform()->set_localPosition(localPosition);
    _endPhaseVfxInstance->transform()->set_localEulerAngles(localEulerAngles);
  }
  if (auto* ps = _endPhaseVfxInstance->GetComponent<eng::ParticleSystem>(); ps && !ps->isPlaying()) ps->Play(true);
}

void meshRocket::OnDisable() {
  // Reads the cached trail directly, so disabling starts no search.
  if (_onFireBombTrail && _bombTrailActive) {
    _onFireBombTrail->Stop(true);
    _onFireBombTrail->Clear(true);
    _onFireBombTrail->gameObject()->SetActive(false);
  }
  // With the flag reset, the next SetBombOnFireTrail(true) starts the trail again instead of
  // returning early.
  _bombTrailActive = false;
}
