#include "foundation/camera/Explosionshake.h"

#include "engine/core/Transform.h"
#include "engine/scene/Reflection.h"
#include "foundation/audio/AudioManager.h"
#include "run/gamemanager.h"

ENG_COMPONENT(Explosionshake, eng::Behaviour)

void Explosionshake::Start() {
  if (AudioManager* audio = AudioManager::instance.get()) audio->Play("Basemissile");
  if (gamemanager* gm = gamemanager::Instance.get()) gm->Shake(transform()->position());
}
