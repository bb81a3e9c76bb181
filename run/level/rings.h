#pragma once
// One gate of a row: shows its operation and value, is stepped in the
// player's favour by bullets and applies itself to the run when the stack
// flies through it.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/vector/Vec3.h"
#include "engine/physics/Collider.h"
#include "engine/ui/graphics/TextMesh.h"
#include "run/level/BombRingVisualConfig.h"
#include "run/level/ringvalues.h"

struct GateRuntimeSnapshot;
class newrocketContrlr;
class ringsParent;

class rings : public eng::Behaviour {
 public:
  using action = ringvalues::action;

  // Set on the template.
  eng::Ref<eng::TextMesh> valueText;       // "+10", "X1.5"
  eng::Ref<eng::TextMesh> VarText;         // "POWER", "BOMB", ...
  eng::Ref<eng::GameObject> objParent;     // holder of the gate face
  eng::Ref<eng::GameObject> rocketObject;  // bomb icon
  eng::Ref<eng::GameObject> rvObject;      // video badge
  eng::Ref<eng::GameObject> ringMesh;      // frame
  eng::Ref<eng::Collider> ringCollider;
  // The gate's own upgrade-tier bursts (found by name among its particle
  // systems when not set).
  eng::Ref<eng::GameObject> _goodTierVfx, _superTierVfx, _excellentTierVfx;
  // Hit visuals of a bomb gate (used with enhanced feedbacks on).
  eng::Ref<BombRingVisualConfig> _bombRingVisualConfig;

  // Run-time state.
  action mathAction = action::add;
  int rockVal = 0;
  float ExtraNo = 0;
  int varVal = 0;  // ringvalues::Func
  bool IsRV = false;
  int NoAdsVal = 0;
  bool AdsIsReady = true;
  eng::Ref<newrocketContrlr> rocketC;
  eng::Ref<ringsParent> rP;
  eng::Ref<eng::GameObject> innerCircles;
  bool isShootable = false;
  int TotalHealth = 0;
  int chealth = 0;
  bool isMultiply = false;
  bool isDivide = false;
  bool isHitted = false;
  int _upgradeCount = 0;
  bool PositiveBombRing = false;
  eng::Vec3 _initialScale;
  bool canShake = false;
  // Bomb-gate hit visuals: one broken piece more shows per hit; after the
  // third the big-hit burst plays and the pieces hide again when the shake
  // turns back.
  eng::Ref<eng::GameObject> _brokenDiskInstance;
  std::vector<eng::Ref<eng::GameObject>> _brokenPieces;
  int _bombHitStep = 0;
  bool _pendingBombReset = false;
  eng::Ref<eng::GameObject> _hitBigVfxInstance;
  eng::Vec3 P;

  void SetMethod(action a, int value, int variation, newrocketContrlr* stack, float decimalValue, bool isVideo,
                 int fallbackValue);
  // Applies the gate to the run.
  void HitMethod();
  // One bullet hit.
  void AddValue();
  // One step of the value in the player's favour.
  void UpdateRingText();
  // The applied add value and the shown factor (with the base-level multiplier).
  int RockVal() const;
  float ExtraNo_BaseLevel() const;
  void SetSkillContext(ringsParent* row);
  // The gate as the skill score sees it now; false (and a cleared snapshot)
  // for a variation the score does not know.
  [[nodiscard]] bool TryBuildSkillSnapshot(GateRuntimeSnapshot& snapshot) const;
  void RvImpressionEvent(const std::string& location);
  void RingEffect();
  // After a taken gate that was stepped by shots in the flight phase, with
  // fire mode on: the fire-mode bar's tier burst, else the gate's own.
  void PlayUpgradeTierFeedbackIfScored();
  void OnTriggerEnter(eng::Collider* other) override;

  // The base-level multiplier M, when it applies: the remote switch
  // "base_gate_power_mult_eb" on and the level index 7 or more. A non-finite
  // value is logged and not applied.
  static std::optional<float> BaseLevelMultiplier();

 private:
  void TakeGate();
  // A video gate asks for its video once; the result takes the gate.
  void RequestVideo();
  void SetVideoPending(bool pending);
  bool VideoPending() const;
  void FinishTake(bool success);
  void ShakeRing();
  void SetUpBombVisuals();
  void StepBombVisuals();
  void ResetBombVisualsIfPending();
  void ReplaceFace(int faceNo);
  void SpawnFace(int faceNo, bool fireNegative, bool video);
  void ShowValue();
  void Increase(int amount);
  void Decrease(int amount);
  int BaseValue() const;
  void ResolveUpgradeTierVfx();
  bool tierVfxResolved_ = false;
  bool videoPending_ = false;
};
