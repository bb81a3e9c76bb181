#pragma once
// The renderers of one plane variant that take a skin: its body renderers
// and its wing renderers. Every renderer gets the texture on its own
// material copy, so a skin never changes a material other objects share.

#include <vector>

#include "engine/camera/Renderer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/MediaAssets.h"

class PlaneSkinTargets : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::MeshRenderer>> _bodyRenderers;
  std::vector<eng::Ref<eng::MeshRenderer>> _wingRenderers;

  // Body and wing renderers, all with `texture`.
  void Apply(eng::Sprite* texture);
  // Body renderers get `bodyTexture`; wing renderers get `wingTexture`, or
  // `bodyTexture` when it is missing.
  void Apply(eng::Sprite* bodyTexture, eng::Sprite* wingTexture);
  // Every renderer present gets `texture` as the main texture of its own
  // material copy; a missing renderer is skipped.
  static void ApplyToRenderers(const std::vector<eng::Ref<eng::MeshRenderer>>& renderers, eng::Sprite* texture);

  // False without targets; else `targets->Apply(body, wing)` and true.
  static bool TryApplyVariantSkin(PlaneSkinTargets* targets, eng::Sprite* bodyTexture, eng::Sprite* wingTexture);
  // Skins plane `planeIndex` of a plane view: through the variant's targets
  // when there are any; otherwise the first material of the plane's body
  // renderer `jetSkin[planeIndex]` (when present) gets `bodyTexture` and
  // every `wings` renderer gets `wingTexture`, or `bodyTexture` when it is
  // missing.
  static void ApplyPlaneSkin(const std::vector<eng::Ref<eng::MeshRenderer>>& jetSkin,
                             const std::vector<eng::Ref<eng::MeshRenderer>>& wings, int planeIndex,
                             PlaneSkinTargets* activeTargets, eng::Sprite* bodyTexture, eng::Sprite* wingTexture);
};
