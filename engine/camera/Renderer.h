#pragma once
// Renderers: what a generic renderer draws for an object. Headless they are
// state only; gameplay reads and writes their switches and materials.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/MediaAssets.h"

namespace eng {

class Renderer : public Behaviour {
 public:
  ~Renderer() override;
  // The material assets, shared with every renderer that uses them.
  std::vector<Ref<Material>> sharedMaterials;

  // Per-renderer copies, made on first access: changing them leaves the
  // shared assets alone. The copies die with the renderer.
  Material* material();
  const std::vector<Material*>& materials();
  Material* sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front().get(); }
  // Uses `m` as this renderer's own material from now on (a swap).
  void set_material(Material* m);
  // The first material as drawn, without making a copy: this renderer's own
  // copy once made (or swapped in), else the shared asset; none when empty.
  const Material* drawnMaterial() const;

 private:
  void MakeInstances();
  std::vector<std::unique_ptr<Material>> owned_;
  std::vector<Material*> instances_;
  bool instanced_ = false;
};

class MeshFilter : public Behaviour {
 public:
  Ref<Mesh> sharedMesh;
};

class MeshRenderer : public Renderer {};
class SkinnedMeshRenderer : public Renderer {};
class SpriteRenderer : public Renderer {
 public:
  Ref<Sprite> sprite;
  Color color = Color(1, 1, 1, 1);
};

}  // namespace eng
