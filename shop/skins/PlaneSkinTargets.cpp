/*
 * Puts skin textures on plane renderers, either through a variant's own body and wing lists or,
 * for a plane without such targets, through the lists the caller passes in. Both routes reach the
 * wings through ApplyToRenderers, which hands each entry to SetMainTexture, and both let the body
 * texture stand in for a missing wing texture.
 */
#include "shop/skins/PlaneSkinTargets.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT(PlaneSkinTargets, eng::Behaviour)
ENG_FIELDS(PlaneSkinTargets, _bodyRenderers, _wingRenderers)

namespace {

void SetMainTexture(eng::Renderer* renderer, eng::Sprite* texture) {
  if (!renderer) return;
  if (eng::Material* own = renderer->material()) own->set_mainTexture(texture);
}

}  // namespace

void PlaneSkinTargets::ApplyToRenderers(const std::vector<eng::Ref<eng::MeshRenderer>>& renderers,
                                        eng::Sprite* texture) {
  for (const auto& renderer : renderers) SetMainTexture(renderer.get(), texture);
}

void PlaneSkinTargets::Apply(eng::Sprite* texture) {
  ApplyToRenderers(_bodyRenderers, texture);
  ApplyToRenderers(_wingRenderers, texture);
}

void PlaneSkinTargets::Apply(eng::Sprite* bodyTexture, eng::Sprite* wingTexture) {
  ApplyToRenderers(_bodyRenderers, bodyTexture);
  ApplyToRenderers(_wingRenderers, wingTexture ? wingTexture : bodyTexture);
}

bool PlaneSkinTargets::TryApplyVariantSkin(PlaneSkinTargets* targets, eng::Sprite* bodyTexture,
                                           eng::Sprite* wingTexture) {
  if (!targets) return false;
  // The result says that targets exist, not that a renderer changed: with empty lists it is still
  // true, and ApplyPlaneSkin then skips its own lists.
  targets->Apply(bodyTexture, wingTexture);
  return true;
}

void PlaneSkinTargets::ApplyPlaneSkin(const std::vector<eng::Ref<eng::MeshRenderer>>& jetSkin,
                                      const std::vector<eng::Ref<eng::MeshRenderer>>& wings, int planeIndex,
                                      PlaneSkinTargets* activeTargets, eng::Sprite* bodyTexture,
                                      eng::Sprite* wingTexture) {
  if (TryApplyVariantSkin(activeTargets, bodyTexture, wingTexture)) return;
  // An index outside the list skips only the body; the wings below still get their texture.
  if (planeIndex >= 0 && planeIndex < static_cast<int>(jetSkin.size())) {
    if (eng::MeshRenderer* body = jetSkin[static_cast<std::size_t>(planeIndex)].get()) {
      // Only slot 0 is written, so a body with several materials keeps the textures of the others.
      const std::vector<eng::Material*>& materials = body->materials();
      if (!materials.empty() && materials.front()) materials.front()->set_mainTexture(bodyTexture);
    }
  }
  ApplyToRenderers(wings, wingTexture ? wingTexture : bodyTexture);
}
