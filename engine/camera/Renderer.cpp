/*
 * Gives each renderer its own material copies on first access and registers the renderer
 * components. Owned copies and the list of materials in use are kept apart, because a swapped-in
 * material is used without being owned.
 */
#include "engine/camera/Renderer.h"

#include "engine/scene/Reflection.h"

namespace eng {

Renderer::~Renderer() = default;

void Renderer::MakeInstances() {
  // A flag rather than an empty check, so a renderer without materials is also instanced just
  // once.
  if (instanced_) return;
  instanced_ = true;
  for (const auto& shared : sharedMaterials) {
    if (Material* m = shared.get()) {
      owned_.push_back(m->Clone());
      instances_.push_back(owned_.back().get());
    } else {
      // An empty slot keeps its place, so indices match sharedMaterials.
      instances_.push_back(nullptr);
    }
  }
}

Material* Renderer::material() {
  MakeInstances();
  return instances_.empty() ? nullptr : instances_.front();
}

const std::vector<Material*>& Renderer::materials() {
  MakeInstances();
  return instances_;
}

const Material* Renderer::drawnMaterial() const {
  if (instanced_) return instances_.empty() ? nullptr : instances_.front();
  return sharedMaterial();
}

void Renderer::set_material(Material* m) {
  MakeInstances();
  // The replaced copy stays in owned_, so pointers handed out earlier live as long as the
  // renderer.
  if (instances_.empty())
    instances_.push_back(m);
  else
    instances_.front() = m;
  if (sharedMaterials.empty())
    sharedMaterials.push_back(m);
  else
    sharedMaterials.front() = m;
}

}  // namespace eng

ENG_COMPONENT_NAMED(eng::Renderer, eng::Behaviour, "Renderer")
ENG_FIELDS(eng::Renderer, sharedMaterials)
ENG_COMPONENT_NAMED(eng::MeshFilter, eng::Behaviour, "MeshFilter")
ENG_FIELDS(eng::MeshFilter, sharedMesh)
ENG_COMPONENT_NAMED(eng::MeshRenderer, eng::Renderer, "MeshRenderer")
ENG_COMPONENT_NAMED(eng::SkinnedMeshRenderer, eng::Renderer, "SkinnedMeshRenderer")
ENG_COMPONENT_NAMED(eng::SpriteRenderer, eng::Renderer, "SpriteRenderer")
ENG_FIELDS(eng::SpriteRenderer, sprite, color)
