#include "devtools/DebugPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Reflection.h"

ENG_COMPONENT(DebugPanel, eng::Behaviour)
ENG_METHODS(DebugPanel, SetSelfActive)

void DebugPanel::Awake() { Instance = this; }

void DebugPanel::SetSelfActive(bool isActive) {
  eng::Transform* parent = transform()->parent();
  eng::GameObject* target = parent ? parent->gameObject() : gameObject();
  target->SetActive(isActive);
}
