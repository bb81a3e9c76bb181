#pragma once
// The scene's bomb visuals: which mesh asset serves the bombs, the order of
// the first two bomb types, the stack's evolution thresholds, and the
// floating info text and damage numbers.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/color/Color.h"
#include "engine/math/vector/Vec3.h"
#include "engine/ui/graphics/TextMesh.h"
#include "run/stack/RocketMeshConfig.h"

class EvolutionBar;

class rocketmanager : public eng::Behaviour {
 public:
  int currentRocketNo = 0;
  int startPharse = 0;
  int Pharse1Val = 0;
  int Pharse2Val = 0;
  eng::Ref<RocketMeshConfig> _rocketMeshConfig;
  eng::Ref<RocketMeshConfig> _globalUpgradeRocketMeshConfig;
  eng::Ref<EvolutionBar> evolveBar;  // the HUD's evolution bar
  eng::Ref<eng::TextMesh> infoText;
  eng::Color disableColor = eng::Color(1, 1, 1, 0);
  std::vector<eng::Ref<eng::TextMesh>> DamageText;
  int damageNo = 0;
  bool canDisplay = false;  // an info text is showing

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Thresholds from power p: start p, first trunc(p x 1.8), second
  // trunc(2 x (p x 1.8)), in 32-bit float.
  void SetPharseVal(int p);
  eng::Mesh* SetRocketMesh(int bombNo, int variantNo);
  eng::Mesh* SetRocketMeshFromGateConfig(int bombNo, int variantNo);
  bool TryGetEndPhaseVfx(int bombNo, eng::GameObject*& vfx, eng::Vec3& localPosition, eng::Vec3& localEuler);
  void EnsureGreenBombOrder();
  void DisplayInfo(const std::string& text, eng::Color color, eng::Vec3 position, float scale);
  void ShowDamageText(int damage, eng::Vec3 position);

 private:
  void OnRemoteReady() { EnsureGreenBombOrder(); }
};
