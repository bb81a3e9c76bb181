/*
 * Turns a contact position into at most one camera shake. Shake picks the bullet or the default
 * source from the config, and GetRuntimeSource makes it usable in the scene. Only when that yields
 * no source does the game manager's shake run, if the config allows it. Start fills in the manager
 * for that fallback when none was set in the editor.
 */
#include "run/stack/CollisionShakeController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/scene/Reflection.h"
#include "foundation/switches/EnhancedFeedbacks.h"
#include "run/gamemanager.h"

ENG_ASSET(CollisionShakeConfig, eng::Asset)
ENG_FIELDS(CollisionShakeConfig, _enableShake, _fallbackToGameManager, _defaultImpulse, _bulletImpulse)

ENG_COMPONENT(CollisionShakeController, eng::Behaviour)
ENG_FIELDS(CollisionShakeController, _gameManager, _config)

void CollisionShakeController::Start() {
  if (!_gameManager) _gameManager = gamemanager::Instance;
}

void CollisionShakeController::Shake(eng::Vec3 position, bool useBulletImpulse) {
  CollisionShakeConfig* config = _config.get();
  // These checks come before the fallback too: with shaking or the enhanced feedbacks off, the
  // game manager does not shake either.
  if (!config || !config->EnableShake() || !EnhancedFeedbacks::IsEnabled()) return;
  eng::ImpulseSource* configured = useBulletImpulse ? config->BulletImpulse() : config->DefaultImpulse();
  if (eng::ImpulseSource* source = GetRuntimeSource(configured, useBulletImpulse)) {
    source->GenerateImpulseAt(position, eng::Vec3::forward);
    return;
  }
  gamemanager* gm = _gameManager.get();
  if (!config->FallbackToGameManager() || !gm) return;
  if (useBulletImpulse)
    gm->BulletShake(position);
  else
    gm->Shake(position);
}

eng::ImpulseSource* CollisionShakeController::GetRuntimeSource(eng::ImpulseSource* source, bool isBullet) {
  if (!source) return nullptr;
  if (source->gameObject()->scene().isLoaded()) return source;
  // Bound by reference, so the assignment below fills the member itself and the next call of the
  // same kind returns early.
  eng::Ref<eng::ImpulseSource>& cached = isBullet ? _runtimeBulletSource : _runtimeDefaultSource;
  if (cached) return cached.get();
  eng::Transform* original = source->transform();
  eng::GameObject* copy =
      eng::Object::Instantiate(source->gameObject(), original->position(), original->rotation(), transform());
  if (!copy) return nullptr;
  copy->set_name(source->gameObject()->name() + "_Runtime");
  cached = copy->GetComponent<eng::ImpulseSource>();
  return cached.get();
}
