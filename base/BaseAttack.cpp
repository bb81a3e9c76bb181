// The enemy attack on the player's base: shields absorb attacks, the final
// attack of a sequence damages the completed buildings and fixes the repair
// cost, attackers are spawned from a queue, and each dropped bomb picks its
// target (shields first, then the buildings in build order, then an empty
// spot once nothing is left standing).
#include <string>

#include "base/Base.h"
#include "base/BaseConfig.h"
#include "base/MetaConfig.h"
#include "base/attack/BaseAttackRules.h"
#include "base/attack/BaseAttacker.h"
#include "base/attack/BaseProjectile.h"
#include "base/attack/TimeCalculater.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/math/random/Random.h"
#include "engine/math/space/Quat.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/sdk/pluginScript.h"

namespace {
// The result can be null for a filled list too, when the drawn entry is an empty reference.
template <class T>
T* RandomEntry(const std::vector<eng::Ref<T>>& list) {
  if (list.empty()) return nullptr;
  return list[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(list.size())))].get();
}
}  // namespace

int Base::LevelIndex() const {
  if (const TimeCalculater* timer = tC.get()) return timer->levelNoPref;
  return eng::Prefs::GetInt(RunPrefKeys::LevelNo, 0);
}

// The checks run in a fixed order: a shield uses up the attack, unrepaired damage blocks it, and
// only then does the sequence count. An attack taken by a shield leaves attackedNo unchanged, even
// when it is the last.
void Base::AttackBase(int partNo, bool isEnd) {
  if (shieldNoPref > 0) {
    shieldNoPref -= 1;
    eng::Prefs::SetInt("shieldNoPref", shieldNoPref);
    SpawnAttackerPlanes(1);
    if (pluginScript* analytics = pluginScript::Instance.get())
      analytics->MoneyTransaction(true, 1, shieldNoPref, "ShieldBroke", "shield", "NO SHOP");
    return;
  }
  // Until ResetBaseAttackNo clears the count, further attacks send no attackers and leave the
  // repair cost as it is.
  if (attackedBaseNoPref != 0) return;
  if (!isEnd) {
    attackedNo += 1;
    SpawnAttackerPlanes(1);
    return;
  }
  // attackedNo must still hold the earlier hits here; it is cleared only once the final wave has
  // been sized.
  SpawnAttackerPlanes(BaseAttackRules::AttackersForFinal(partNo, attackedNo));
  // Stored at once, before any bomb lands, so leaving the scene in mid-attack still shows these
  // buildings damaged at the next Start. It must also precede ComputeRepairCost, which returns
  // while the count is 0.
  attackedBaseNoPref = partNo;
  eng::Prefs::SetInt("attackedBaseNoPref", attackedBaseNoPref);
  if (attackedBaseNoPref != 0) ComputeRepairCost();
  attackedNo = 0;
}

// The price is fixed once per damage: a cost already set is kept, so a later rise in level does
// not change it.
void Base::ComputeRepairCost() {
  if (RepairBrickNoPref != 0 || attackedBaseNoPref == 0) return;
  const MetaConfig defaults;
  const MetaConfig* config = metaData ? metaData.get() : &defaults;
  const int level = LevelIndex();
  eng::Debug::Log("M is : " + std::to_string(config->repairLevelCount));
  eng::Debug::Log("startHealth is : " + std::to_string((level - config->BaseUnlockLevel) * 15 + 70));
  RepairBrickNoPref = BaseAttackRules::RepairCost(level, config->BaseUnlockLevel, config->repairLevelCount);
  eng::Prefs::SetInt("RepairBrickNoPref", RepairBrickNoPref);
}

// Adds to whatever is still queued. Zeroing the timer lets the next attacker appear on the
// following Update instead of waiting out the delay.
void Base::SpawnAttackerPlanes(int n) {
  if (n <= 0) return;
  _pendingAttackers += static_cast<float>(n);
  _attackersTimer = 0;
}

// Sends at most one attacker per frame; 3 queued at a delay of 0.2 appear about 0.2 seconds apart.
void Base::Update() {
  if (_pendingAttackers <= 0) return;
  _attackersTimer -= eng::Time::deltaTime();
  if (_attackersTimer <= 0) SpawnAttacker();
}

void Base::SpawnAttacker() {
  // Taken off the queue before the template is looked up, so an attacker that cannot be created is
  // dropped instead of being tried again without end.
  _pendingAttackers -= 1;
  const BaseConfig* config = _config.get();
  _attackersTimer = config ? config->attackDelay : BaseConfig().attackDelay;
  eng::Template* tpl = config ? RandomEntry(config->attackerPrefabs) : nullptr;
  if (!tpl || !tpl->root()) {
    eng::Debug::LogWarning("Base:: no attacker template in the base's config; the attacker is not sent.");
    return;
  }
  // A template is found only through a config, so config is not null from here on.
  const float height = eng::Random::Range(config->attackerSpawnPositionMin, config->attackerSpawnPositionMax);
  const float yaw = eng::Random::Range(config->attackerSpawnRotationMin, config->attackerSpawnRotationMax);
  eng::GameObject* copy = eng::Object::Instantiate(tpl->root(), transform(), false);
  if (!copy) return;
  copy->transform()->set_localPosition(eng::Vec3::up * height);
  copy->transform()->set_localRotation(eng::Quat::Euler(0, yaw, 0));
  // The attacker decides when to drop; DropBombOnBase removes this binding on the first request,
  // so each attacker gets one bomb.
  if (BaseAttacker* attacker = copy->GetComponent<BaseAttacker>())
    attacker->OnBombSpawnRequested.Add(eng::Bind(this, &Base::DropBombOnBase));
}

void Base::DropBombOnBase(BaseAttacker* attacker) {
  if (!attacker) return;
  attacker->OnBombSpawnRequested.Remove(eng::Bind(this, &Base::DropBombOnBase));
  if (IsShieldActive()) {
    // Searched from the back because Awake restores shields from the front. When the count falls
    // from 3 to 2, the bomb takes shield 2, and a restart shows shields 0 and 1, matching what was
    // seen.
    for (int i = static_cast<int>(_shields.size()) - 1; i >= 0; --i) {
      BaseShield* shield = _shields[static_cast<std::size_t>(i)].get();
      if (shield && !shield->isDamaged && !shield->isTargeted) {
        // Marked before the bomb flies, so attackers dropping in the meantime choose other
        // targets.
        shield->MarkAsTargeted();
        Fire(attacker, shield);
        return;
      }
    }
  }
  if (IsDestroyed()) {
    if (BaseDamagable* spot = RandomEntry(_emptyAttackPoints)) Fire(attacker, spot);
    return;
  }
  // If every completed building is damaged or already targeted, the loop ends and no bomb is
  // fired.
  for (const eng::Ref<BaseBuilding>& b : _baseBuildings) {
    BaseBuilding* building = b.get();
    if (building && building->IsCompleted() && !building->isDamaged && !building->isTargeted) {
      building->MarkAsTargeted();
      Fire(attacker, building);
      return;
    }
  }
}

void Base::Fire(BaseAttacker* attacker, BaseDamagable* target) {
  const BaseConfig* config = _config.get();
  eng::Template* tpl = config ? RandomEntry(config->projectilePrefabs) : nullptr;
  if (!tpl || !tpl->root()) {
    // Without a bomb template the target still takes the hit.
    eng::Debug::LogWarning("Base:: no bomb template in the base's config; the target is hit at once.");
    target->Damage();
    return;
  }
  eng::GameObject* copy = eng::Object::Instantiate(tpl->root(), transform(), false);
  BaseProjectile* bomb = copy ? copy->GetComponent<BaseProjectile>() : nullptr;
  if (!bomb) return;
  // Without a spawn point of its own, the attacker's position is where the bomb starts.
  const eng::Transform* from = attacker->projectileSpawnTransform.get();
  bomb->ShootAtTarget(from ? from->position() : attacker->transform()->position(), target, this);
}

void Base::RepairAllShields() {
  for (const eng::Ref<BaseShield>& s : _shields)
    if (BaseShield* shield = s.get()) shield->Repair();
}

// Repairs one building per call, last damaged first, the reverse of the order in which damage is
// dealt: with 0 to 3 damaged, building 3 comes first.
void Base::RepairBuilding() {
  for (int i = static_cast<int>(_baseBuildings.size()) - 1; i >= 0; --i) {
    BaseBuilding* b = _baseBuildings[static_cast<std::size_t>(i)].get();
    if (b && b->IsCompleted() && b->isDamaged) {
      b->Repair();
      return;
    }
  }
}
