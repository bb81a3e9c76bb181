/*
 * A bullet only plays a hit here; the break comes from a barrel's blast through EnablePieces,
 * which swaps the model for its pieces, kills the soldiers still active and switches the building
 * off four seconds later.
 */
#include "combat/boss/enemies/AIBuilding.h"

#include "combat/boss/AIManager.h"
#include "combat/boss/enemies/enemyscript.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Reflection.h"
#include "run/gamemanager.h"

ENG_COMPONENT(AIBuilding, eng::Behaviour)
ENG_FIELDS(AIBuilding, PiecesParent, DeactiveObjects, enemies, aM, gM)
ENG_METHODS(AIBuilding, DisableObj)

void AIBuilding::OnTriggerEnter(eng::Collider* other) {
  if (!other || isDone || !other->gameObject()->CompareTag("bullet")) return;
  AIManager* ai = aM ? aM.get() : AIManager::Instance.get();
  if (ai) ai->PlayHit(other->transform()->position(), 1);
}

void AIBuilding::EnablePieces(eng::Vec3 p) {
  if (PiecesParent) {
    for (eng::Transform* piece : PiecesParent->children()) {
      piece->gameObject()->SetActive(true);
      // Clearing the tag keeps the pieces out of tag tests such as those in barrel::Explode.
      piece->gameObject()->set_tag("Untagged");
    }
  }
  if (DeactiveObjects) DeactiveObjects->SetActive(false);
  // From here on bullets no longer play hits.
  isDone = true;
  for (const auto& soldier : enemies)
    if (soldier && soldier->gameObject()->activeInHierarchy()) soldier->BlastKill(p);
  Invoke("DisableObj", 4);
}
