/*
 * Finds what a frame draws and sorts it into lists by kind. Kinds turns a component's dynamic type
 * into a set of bits, worked out once per type and then read from a table. Collect walks the
 * active hierarchy, puts the objects into creation order and files each component by its bits. The
 * lists hold borrowed pointers, so they are good only while those components live and until the
 * next Collect.
 */
#include "frontend/draw/FrameObjects.h"

#include <algorithm>
#include <typeinfo>

#include "engine/camera/Camera.h"
#include "engine/camera/Light.h"
#include "engine/camera/Renderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/UIParticle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Mask.h"
#include "engine/ui/OffScreenIndicatorTarget.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/graphics/TextMesh.h"
#include "frontend/draw/CanvasParticles.h"

namespace frontend {

namespace {

// The cast accepts derived types too, so one component can carry several bits.
template <class T>
std::uint32_t If(const eng::Component* c, std::uint32_t kind) {
  return dynamic_cast<const T*>(c) ? kind : 0u;
}

std::uint32_t KindsOfType(const eng::Component* c) {
  return If<eng::Renderer>(c, Kinds::kRenderer) | If<eng::SpriteRenderer>(c, Kinds::kSpriteRenderer) |
         If<eng::MeshFilter>(c, Kinds::kMeshFilter) | If<eng::ParticleSystem>(c, Kinds::kParticleSystem) |
         If<eng::TextMesh>(c, Kinds::kTextMesh) | If<eng::Light>(c, Kinds::kLight) |
         If<eng::Canvas>(c, Kinds::kCanvas) | If<eng::OffScreenIndicatorTarget>(c, Kinds::kIndicatorTarget) |
         If<eng::Image>(c, Kinds::kImage) | If<eng::Text>(c, Kinds::kText) | If<eng::Mask>(c, Kinds::kMask) |
         If<eng::RectTransform>(c, Kinds::kRectTransform) | If<eng::Camera>(c, Kinds::kCamera) |
         If<eng::RawImage>(c, Kinds::kRawImage) | If<eng::UIParticle>(c, Kinds::kUIParticle);
}

}  // namespace

std::uint32_t Kinds::Of(const eng::Component* c) {
  if (!c) return 0;
  // By the component's process-wide type id (kept on the component): an
  // index, no hashing. The top bit marks a type already worked out.
  constexpr std::uint32_t kKnown = 1u << 31;
  // One table serves all callers and grows without a lock, so calls must not overlap between
  // threads.
  static std::vector<std::uint32_t> known;
  const auto id = static_cast<std::size_t>(c->typeId());
  if (id >= known.size()) known.resize(id + 1, 0);
  // Without the mark, a type with none of the kinds would look new and go through all the casts on
  // each call. Kinds must therefore stay below bit 31.
  if (!(known[id] & kKnown)) known[id] = KindsOfType(c) | kKnown;
  return known[id] & ~kKnown;
}

// Follows the object's component order and reads the object without a null test, so callers check
// it first, as CanvasParticles::OnCanvas does.
eng::Component* Kinds::FirstOf(const eng::GameObject* go, std::uint32_t kind) {
  for (const auto& c : go->components())
    if (Of(c.get()) & kind) return c.get();
  return nullptr;
}

void FrameObjects::Collect() {
  renderers.clear();
  meshFilters.clear();
  particleSystems.clear();
  texts.clear();
  light = nullptr;
  canvases.clear();
  indicatorTargets.clear();

  // The active objects: down from the roots, an inactive object hiding what
  // it holds; then in creation order.
  objects_.clear();
  for (eng::GameObject* go : eng::Runtime::Get().RootGameObjects(false))
    if (go->activeSelf()) objects_.push_back(go);
  // The list grows while it is walked, so children appended here are visited in their turn. An
  // index stays good when push_back moves the storage; an iterator would not.
  for (std::size_t i = 0; i < objects_.size(); ++i)
    for (const eng::Transform* child : objects_[i]->transform()->children()) {
      eng::GameObject* c = child->gameObject();
      if (c->activeSelf() && c->live()) objects_.push_back(c);
    }
  // The walk goes level by level: roots 5 and 3 with a child 4 under root 5 come out as 5, 3, 4,
  // and sorting by id makes that 3, 4, 5.
  std::sort(objects_.begin(), objects_.end(),
            [](const eng::GameObject* a, const eng::GameObject* b) { return a->GetInstanceID() < b->GetInstanceID(); });

  for (eng::GameObject* go : objects_) {
    // The mesh filter is looked up at most once per object, and only if it has an enabled
    // renderer. The flag is separate because null is a valid answer.
    eng::MeshFilter* filter = nullptr;
    bool filterFound = false;
    for (const auto& owned : go->components()) {
      eng::Component* comp = owned.get();
      const std::uint32_t kind = Kinds::Of(comp);
      // The chain files a component under the first kind that matches; a disabled renderer ends it
      // as well. Canvas and indicator bits are tested apart from it below.
      if (kind & Kinds::kRenderer) {
        auto* rend = static_cast<eng::Renderer*>(comp);
        if (rend->enabled()) {
          if (!filterFound) {
            filter = Kinds::First<eng::MeshFilter>(go, Kinds::kMeshFilter);
            filterFound = true;
          }
          renderers.push_back(rend);
          // Pushed in step with renderers, since the two lists are read by the same index.
          meshFilters.push_back(filter);
        }
      } else if (kind & Kinds::kParticleSystem) {
        // Screen particles draw with their canvas (CanvasParticles), never
        // in a camera's picture.
        auto* ps = static_cast<eng::ParticleSystem*>(comp);
        if (ps->enabled() && !CanvasParticles::OnCanvas(go)) particleSystems.push_back(ps);
      } else if (kind & Kinds::kTextMesh) {
        // Texts, canvases and indicator targets are listed without a look at whether they are
        // enabled.
        texts.push_back(static_cast<eng::TextMesh*>(comp));
      } else if (kind & Kinds::kLight) {
        const auto* l = static_cast<const eng::Light*>(comp);
        // Objects are in creation order here, so the oldest object with an enabled light wins.
        if (l->enabled() && !light) light = l;
      }
      if (kind & Kinds::kCanvas) canvases.push_back(static_cast<eng::Canvas*>(comp));
      if (kind & Kinds::kIndicatorTarget) indicatorTargets.push_back(static_cast<eng::OffScreenIndicatorTarget*>(comp));
    }
  }
}

}  // namespace frontend
