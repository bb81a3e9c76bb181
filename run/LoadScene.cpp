/*
 * Leaves the boot scene from Awake, with no condition or delay.
 */
#include "run/LoadScene.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"

void LoadScene::Awake() { eng::SceneManager::LoadScene("MainMenu"); }

ENG_COMPONENT(LoadScene, eng::Behaviour)
