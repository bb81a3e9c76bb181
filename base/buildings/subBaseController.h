#pragma once
// One miniature of an environment in the sub-base row: it can wear the
// locked look (one material over every renderer) and get its own back.

#include <map>
#include <vector>

#include "engine/camera/Renderer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class subBaseController : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::MeshRenderer>> meshes;
  eng::Ref<eng::GameObject> FoamObj;                                               // hidden while locked
  eng::Ref<eng::Transform> buildingParent;                                         // one child per building
  std::map<eng::MeshRenderer*, std::vector<eng::Ref<eng::Material>>> oldMaterial;  // while locked only

  void SetLockedLook(eng::Material* m);
  void SetOwnLook();
  // Keeps y and z of the world position, sets x.
  void SetPosition(float x);
  bool locked() const { return !oldMaterial.empty(); }
};
