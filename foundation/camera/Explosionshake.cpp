/*
 * When the object starts, this makes two independent calls, each skipped if its receiver is
 * absent, so silence never blocks the shake.
 */
#include "foundation/camera/Explosionshake.h"

#include "engine/core/Transform.h"
#include "engine/scene/Reflection.h"
#include "foundation/GameHooks.h"
#include "foundation/audio/AudioManager.h"

ENG_COMPONENT(Explosionshake, eng::Behaviour)

void Explosionshake::Start() {
  if (AudioManager* audio = AudioManager::instance.get()) audio->Play("Basemissile");
  if (GameHooks::cameraShake) GameHooks::cameraShake(transform()->position());
}
