/*
 * Picks the first level scene from the saved progress and loads it once, keeping itself and the
 * SDK's host object alive across the change.
 */
#include "run/levelloader.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/native/NativeCore.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "foundation/RunPrefKeys.h"

void levelloader::Start() {
  // Progress 4 gives build index 2; any other value, or none saved, gives 1.
  Currentlevel = eng::Prefs::GetInt(RunPrefKeys::LevelProgress, 0) == 4 ? 2 : 1;
  eng::Object::DontDestroyOnLoad(gameObject());
}

void levelloader::LoadScene() {
  if (_isLoadingScene) return;
  _isLoadingScene = true;
  // Must precede the load, which would otherwise destroy the host with its scene.
  KeepZKPObjectAlive();
  eng::SceneManager::LoadScene(Currentlevel);
}

void levelloader::KeepZKPObjectAlive() {
  const std::string hostName = eng::native::Core::HostObjectName();
  eng::GameObject* host = eng::GameObject::Find(hostName);
  if (!host) {
    eng::Debug::LogWarning("[levelloader] " + hostName + " not found, cannot pin it");
    return;
  }
  // DontDestroyOnLoad works on root objects, so a parented host is left alone.
  if (!host->transform()->parent()) eng::Object::DontDestroyOnLoad(host);
}

ENG_COMPONENT(levelloader, eng::Behaviour)
ENG_FIELDS(levelloader, Currentlevel)
ENG_METHODS(levelloader, LoadScene, ResetLeveProgressNr)
