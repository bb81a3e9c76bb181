/*
 * Resolves a bomb number and variant to a mesh, derives the evolution thresholds and animates the
 * floating texts. Each mesh or effect lookup first applies the switch's order for the first two
 * bomb types, so it does not depend on whether the remote event has already arrived. The info text
 * is a single label behind a busy flag, so a request made during its animation is dropped. Damage
 * numbers instead take turns on a list of labels, which lets several show at once.
 */
#include "run/stack/rocketmanager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tweens.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"
#include "foundation/switches/GreenBombFeature.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "run/hud/EvolutionBar.h"

ENG_COMPONENT(rocketmanager, eng::Behaviour)
ENG_FIELDS(rocketmanager, currentRocketNo, _rocketMeshConfig, _globalUpgradeRocketMeshConfig, infoText, disableColor,
           DamageText, evolveBar)

void rocketmanager::Awake() { EnsureGreenBombOrder(); }

void rocketmanager::OnEnable() {
  // Paired with the removal in OnDisable. A remote update missed while disabled is made up for by
  // the next lookup, which applies the order itself.
  OV_RemoteConfigHelper::OnRemoteReady.Add(eng::Bind(this, &rocketmanager::OnRemoteReady));
}

void rocketmanager::OnDisable() {
  OV_RemoteConfigHelper::OnRemoteReady.Remove(eng::Bind(this, &rocketmanager::OnRemoteReady));
}

void rocketmanager::SetPharseVal(int p) {
  eng::Debug::Log("Rocket Power : " + std::to_string(p));
  startPharse = p;
  // The untruncated product is kept for the second threshold. A power of 7 gives 12.6 and 25.2,
  // stored as 12 and 25; doubling the stored 12 would give 24.
  const float first = static_cast<float>(p) * 1.8f;
  Pharse1Val = eng::RtMath::SaturatingToInt(first);
  Pharse2Val = eng::RtMath::SaturatingToInt(2.f * first);
}

void rocketmanager::EnsureGreenBombOrder() {
  bool greenFirst = false;
  // While the switch has no answer, both configs keep the order they have.
  if (!GreenBombFeature::TryGetEnabled(greenFirst)) return;
  // Both configs are put in the same order, so a bomb number means the same type whichever one
  // serves the mesh.
  if (_rocketMeshConfig) _rocketMeshConfig->EnsureFirstTwoOrder(greenFirst);
  if (_globalUpgradeRocketMeshConfig) _globalUpgradeRocketMeshConfig->EnsureFirstTwoOrder(greenFirst);
}

eng::Mesh* rocketmanager::SetRocketMesh(int bombNo, int variantNo) {
  // Comes first because bombNo is a position in the ordered list.
  EnsureGreenBombOrder();
  // The upgrade-stats meshes serve while the global upgrade stats are on.
  RocketMeshConfig* config = UpgradeStatsManager::IsFeatureEnabled() && _globalUpgradeRocketMeshConfig
                                 ? _globalUpgradeRocketMeshConfig.get()
                                 : _rocketMeshConfig.get();
  // Without the upgrade config the ordinary one serves. With neither, the result is null and
  // callers must allow for it.
  return config ? config->GetMesh(bombNo, variantNo) : nullptr;
}

// Stays with the ordinary config even while the upgrade stats are on, unlike SetRocketMesh.
eng::Mesh* rocketmanager::SetRocketMeshFromGateConfig(int bombNo, int variantNo) {
  EnsureGreenBombOrder();
  return _rocketMeshConfig ? _rocketMeshConfig->GetMesh(bombNo, variantNo) : nullptr;
}

bool rocketmanager::TryGetEndPhaseVfx(int bombNo, eng::GameObject*& vfx, eng::Vec3& localPosition,
                                      eng::Vec3& localEuler) {
  EnsureGreenBombOrder();
  RocketMeshConfig* config = _rocketMeshConfig.get();
  // The outputs are written only on success; after false they still hold the caller's values.
  if (!config || !config->EndPhaseVfxPrefab()) return false;
  const RocketMeshConfig::RocketMeshEntry* e = config->GetEntry(bombNo);
  if (!e) return false;
  vfx = config->EndPhaseVfxPrefab();
  localPosition = e->_endPhaseVfxLocalPosition;
  localEuler = e->_endPhaseVfxLocalEulerAngles;
  return true;
}

void rocketmanager::DisplayInfo(const std::string& text, eng::Color color, eng::Vec3 position, float scale) {
  // A second request is dropped, not queued. The label is busy for about 0.7 seconds: 0.4 growing,
  // 0.1 waiting and 0.2 shrinking.
  if (canDisplay || !infoText) return;
  canDisplay = true;
  infoText->text = text;
  infoText->color = color;
  eng::Transform* t = infoText->transform();
  t->set_position(position);
  infoText->gameObject()->SetActive(true);
  // The callbacks run later, when the manager or its label may be gone, so they hold a checked
  // reference instead of using this directly.
  eng::Ref<rocketmanager> self = this;
  eng::tw::Scale(t, scale, 0.4f).SetEase(eng::tw::Ease::OutBack).SetLink(gameObject()).OnComplete([self] {
    if (!self || !self->infoText) return;
    eng::tw::Scale(self->infoText->transform(), 0.f, 0.2f)
        .SetDelay(0.1f)
        .SetLink(self->gameObject())
        .OnComplete([self] {
          if (!self) return;
          if (self->infoText) self->infoText->gameObject()->SetActive(false);
          self->canDisplay = false;
        });
  });
}

void rocketmanager::ShowDamageText(int damage, eng::Vec3 position) {
  if (DamageText.empty()) return;
  // Brings the index back in range if the list has become shorter since the last call.
  if (damageNo < 0 || damageNo >= static_cast<int>(DamageText.size())) damageNo = 0;
  eng::TextMesh* label = DamageText[static_cast<std::size_t>(damageNo)].get();
  // Moves on before the null test, so an empty slot loses one number but does not block the next.
  // Three labels are used in the order 0, 1, 2, 0.
  damageNo = (damageNo + 1) % static_cast<int>(DamageText.size());
  if (!label) return;
  eng::Transform* t = label->transform();
  // The label may still be moving from its last use, and an old tween would pull it away from the
  // new position.
  eng::tw::Kill(t);
  t->set_position(position);
  label->color = eng::Color(1, 1, 1, 1);
  label->text = "-" + std::to_string(damage);
  label->gameObject()->SetActive(true);
  eng::tw::Scale(t, 1.f, 0.3f).SetEase(eng::tw::Ease::OutBack).SetLink(label->gameObject());
  eng::tw::MoveY(t, position.y + 2, 0.5f).SetDelay(0.2f).SetLink(label->gameObject());
  eng::Ref<eng::TextMesh> ref = label;
  const eng::Color fade = disableColor;
  // Only the alpha is interpolated, from 1 to that of disableColor. The red, green and blue of
  // disableColor apply from the first step.
  eng::tw::To([ref] { return ref ? ref->color.a : 0.f; },
              [ref, fade](float a) {
                if (ref) ref->color = eng::Color(fade.r, fade.g, fade.b, a);
              },
              fade.a, 0.5f)
      .SetDelay(0.2f)
      .SetLink(label->gameObject());
  eng::tw::DelayedCall(
      0.6f,
      [ref] {
        if (ref) ref->gameObject()->SetActive(false);
      },
      false)
      .SetLink(label->gameObject());
}
