#pragma once
// The build index of the scene that an action makes the game load, or -1
// when it loads none within a few frames.

#include <functional>

#include "engine/core/Delegate.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/World.h"

namespace test_support {

inline int BuildIndexLoadedBy(eng::testing::World& world, const std::function<void()>& action) {
  int loaded = -1;
  const eng::Delegate<void(eng::Scene)>::ListenerType onLoad = [&loaded](eng::Scene s) { loaded = s.buildIndex(); };
  eng::SceneManager::sceneLoaded.Add(onLoad);
  action();
  world.Frames(3);
  eng::SceneManager::sceneLoaded.Remove(onLoad);
  return loaded;
}

}  // namespace test_support
