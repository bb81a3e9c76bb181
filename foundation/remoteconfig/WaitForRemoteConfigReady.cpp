/*
 * Turns the remote-ready event into a scene load; Awake has to run before the event is raised,
 * since a listener added later misses that one and waits for the next.
 */
#include "foundation/remoteconfig/WaitForRemoteConfigReady.h"

#include "engine/core/Delegate.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"

ENG_COMPONENT(WaitForRemoteConfigReady, eng::Behaviour)
ENG_METHODS(WaitForRemoteConfigReady, LoadMainGameScene)

void WaitForRemoteConfigReady::Awake() {
  // Bound to this object: once it is destroyed the listener is skipped.
  OV_RemoteConfigHelper::OnRemoteReady += eng::Bind(this, &WaitForRemoteConfigReady::LoadMainGameScene);
}

void WaitForRemoteConfigReady::LoadMainGameScene() {
  eng::SceneManager::LoadSceneAsync("OV_RemoteConfig_DemoMainScene");
}
