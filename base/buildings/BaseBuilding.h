#pragma once
// A building of the player's base: it rises from the ground as its build
// progress grows (a cut-out between a bottom and a top height that the
// renderer reads from the building's own material copies: "_Cutout",
// "_BotPos", "_TopPos", "_IsDone") and swaps to its damaged view when bombed.

#include <set>
#include <vector>

#include "base/buildings/BaseDamagable.h"
#include "engine/anim/Animator.h"
#include "engine/camera/Renderer.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

class BaseBuilding : public BaseDamagable {
 public:
  float buildProgress = 0;  // 0..1; 1 = complete
  eng::Ref<eng::GameObject> _viewHealthy;
  eng::Ref<eng::GameObject> _viewDamaged;
  float buildingLocalBottom = 0;
  float buildingLocalTop = 1;
  std::vector<eng::Ref<eng::MeshRenderer>> _buildingParts;
  eng::Ref<eng::Animator> _animatorCached;
  float displayedProgress = 0;  // eased copy of buildProgress shown by the cut-out
  static constexpr float _displayProgressSpeed = 3.0f;
  eng::Ref<eng::Transform> brickMovePos;          // where thrown bricks fly to
  eng::Ref<eng::GameObject> brickIndicatorPos;    // marker of the building receiving bricks
  eng::Ref<eng::ParticleSystem> smokeParticle;    // per arriving brick
  eng::Ref<eng::ParticleSystem> SuccessParticle;  // on completion
  eng::Ref<eng::Transform> modelParent;           // punch-scaled on start and completion
  bool isPlane = false;
  eng::Ref<eng::GameObject> jetObj;
  bool isJetEnabled = false;
  bool canCheck = true;  // the eased cut-out runs only when set

  void Awake() override;
  void Update() override;

  void Damage() override;
  void Repair() override;
  void SetBuildProgress(float progress, bool instant);
  bool IsCompleted() const { return buildProgress >= 1; }

  // The building's own material copies (for tests and the renderer).
  const std::vector<eng::Material*>& cachedMaterials() const { return _cachedMaterials; }

 private:
  void CacheMaterials();
  void ApplyViews();
  std::vector<eng::Material*> _cachedMaterials;
  bool _materialsCached = false;
};
