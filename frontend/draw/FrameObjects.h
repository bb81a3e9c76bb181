#pragma once
// What one drawn frame reads of the scenes, found in one walk: the
// renderers, particle systems, 3D texts, the first enabled light, the
// canvases and the off-screen indicator targets of the active objects, each
// list in creation order (the order the engine's lookups answer). The walk
// goes down from the root objects and skips inactive subtrees whole.
//
// A component's kind comes from its dynamic type, worked out once per type
// (Kinds), so neither the walk nor the drawers cast each component again.

#include <cstdint>
#include <vector>

namespace eng {
class Camera;
class Canvas;
class Component;
class GameObject;
class Light;
class MeshFilter;
class OffScreenIndicatorTarget;
class ParticleSystem;
class Renderer;
class TextMesh;
}  // namespace eng

namespace frontend {

class Kinds {
 public:
  enum : std::uint32_t {
    kRenderer = 1u << 0,
    kSpriteRenderer = 1u << 1,
    kMeshFilter = 1u << 2,
    kParticleSystem = 1u << 3,
    kTextMesh = 1u << 4,
    kLight = 1u << 5,
    kCanvas = 1u << 6,
    kIndicatorTarget = 1u << 7,
    kImage = 1u << 8,
    kText = 1u << 9,
    kMask = 1u << 10,
    kRectTransform = 1u << 11,
    kCamera = 1u << 12,
    kRawImage = 1u << 13,
    kUIParticle = 1u << 14,
  };
  // The kinds the component is (a sprite renderer is a renderer too).
  static std::uint32_t Of(const eng::Component* c);
  // The first component of the object of that kind, as T (T must be the
  // kind's type or a base of it); null when there is none.
  template <class T>
  static T* First(const eng::GameObject* go, std::uint32_t kind);

 private:
  static eng::Component* FirstOf(const eng::GameObject* go, std::uint32_t kind);
};

template <class T>
T* Kinds::First(const eng::GameObject* go, std::uint32_t kind) {
  return static_cast<T*>(FirstOf(go, kind));
}

struct FrameObjects {
  std::vector<eng::Renderer*> renderers;              // enabled ones
  std::vector<eng::MeshFilter*> meshFilters;          // beside each renderer: its object's mesh filter or null
  std::vector<eng::ParticleSystem*> particleSystems;  // enabled ones
  std::vector<eng::TextMesh*> texts;
  const eng::Light* light = nullptr;  // the first enabled one
  std::vector<eng::Canvas*> canvases;
  std::vector<eng::OffScreenIndicatorTarget*> indicatorTargets;

  // Fills the lists from the scenes as they stand.
  void Collect();

 private:
  std::vector<eng::GameObject*> objects_;
};

}  // namespace frontend
