/*
 * Swaps the miniature's materials for the locked one and back. oldMaterial holds the saved lists
 * and also serves as the locked flag, so it is filled on locking and cleared on restoring.
 */
#include "base/buildings/subBaseController.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT(subBaseController, eng::Behaviour)
ENG_FIELDS(subBaseController, meshes, FoamObj, buildingParent)

void subBaseController::SetLockedLook(eng::Material* m) {
  // A second lock would otherwise save the locked material as the renderer's own.
  if (!oldMaterial.empty()) return;
  for (const eng::Ref<eng::MeshRenderer>& ref : meshes) {
    eng::MeshRenderer* r = ref.get();
    if (!r) continue;
    oldMaterial[r] = r->sharedMaterials;
    const std::size_t slots = r->sharedMaterials.empty() ? 1 : r->sharedMaterials.size();
    r->sharedMaterials.assign(slots, eng::Ref<eng::Material>(m));
  }
  if (eng::GameObject* foam = FoamObj.get()) foam->SetActive(false);
}

void subBaseController::SetOwnLook() {
  // The saved keys are raw pointers, so each is matched against a live entry of meshes before it
  // is used.
  for (auto& [r, mats] : oldMaterial)
    for (const eng::Ref<eng::MeshRenderer>& ref : meshes)
      if (ref.get() == r) r->sharedMaterials = mats;
  if (eng::GameObject* foam = FoamObj.get()) foam->SetActive(true);
  oldMaterial.clear();
}

void subBaseController::SetPosition(float x) {
  eng::Vec3 p = transform()->position();
  p.x = x;
  transform()->set_position(p);
}
