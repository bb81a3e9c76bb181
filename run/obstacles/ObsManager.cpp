/*
 * Turns requests from course building into scene objects by copying a template under the given
 * parent and then placing and setting up the copy. A missing template or failed copy gives null,
 * so callers have to check the result. Small obstacles and drones also take a name from one shared
 * counter, and drones get the skill context of their row. The checkpoint differs: one existing
 * object is moved and switched on.
 */
#include "run/obstacles/ObsManager.h"

#include <string>

#include "combat/gun/bulletMultiplier.h"
#include "combat/gun/planegunmanager.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "foundation/CheckedIndex.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/events/FirstInstance.h"
#include "run/hud/IngameUI.h"
#include "run/level/ringsParent.h"
#include "run/obstacles/Drones.h"
#include "run/obstacles/ringaddon.h"

ENG_COMPONENT(ObsManager, eng::Behaviour)
ENG_FIELDS(ObsManager, Normaldrone, ArmedDrone, smallObs, spawnNo, ringAddOns, BulletMuliplerObj, multiTutorialPrefab,
           CheckPoint, isAttackLevel, obsRot, planeGm)

void ObsManager::Awake() { FirstInstance::Register(Instance, this); }

void ObsManager::Name(eng::GameObject* go) {
  // Starting from 0 the names run Obs0, Obs1 and so on, so two obstacles named by this manager
  // don't share a name while spawnNo only counts up.
  go->set_name("Obs" + std::to_string(spawnNo));
  ++spawnNo;
}

eng::GameObject* ObsManager::SmallObs(int obsNo, eng::Transform* parent, eng::Vec3 Pos) {
  eng::GameObject* tpl = CheckedIndex::Get(smallObs, obsNo, "smallObs", this);
  if (!tpl) return nullptr;
  eng::GameObject* made = eng::Object::Instantiate(tpl, parent);
  if (!made) return nullptr;
  made->transform()->set_position(Pos);
  // Outside attack levels, or when obsRot has no entry for this number, the copy keeps the
  // rotation it was made with.
  if (isAttackLevel)
    if (const eng::Vec3* rot = CheckedIndex::At(obsRot, obsNo, "obsRot", this))
      made->transform()->set_localEulerAngles(*rot);
  Name(made);
  return made;
}

eng::GameObject* ObsManager::SpawnDrones(float XPos, bool isArmed, eng::Transform* Parent, ringsParent* owner) {
  eng::GameObject* tpl = isArmed ? ArmedDrone.get() : Normaldrone.get();
  if (!tpl) return nullptr;
  eng::GameObject* made = eng::Object::Instantiate(tpl, Parent);
  if (!made) return nullptr;
  made->transform()->set_localPosition(eng::Vec3(XPos, 0, 0));
  Name(made);
  Drones* drone = made->GetComponent<Drones>();
  // A template without a Drones component still yields a usable object; it just gets no skill
  // context.
  if (!drone) return made;
  // An owner passed in wins; the search upwards from Parent is only the fallback. With neither,
  // the drone's context stays unset.
  const ringsParent* row =
      owner ? owner : (Parent ? Parent->gameObject()->GetComponentInParent<ringsParent>(true) : nullptr);
  if (row) drone->SetSkillContext(ObstacleSkillContext::OfRow(row));
  return made;
}

void ObsManager::SpawnCheckPoint(eng::Vec3 Pos, eng::Transform* Parent) {
  (void)Parent;
  eng::GameObject* point = CheckPoint.get();
  if (!point) return;
  // The checkpoint stands 50 units further along z than the requested spot: a Pos.z of 200 puts it
  // at 250.
  point->transform()->set_position(Pos + eng::Vec3(0, 0, 50));
  point->SetActive(true);
}

ringaddon* ObsManager::SpawnRingAddOns(int barrierNo, int health, eng::Transform* Parent, eng::Collider* colls) {
  ringaddon* tpl = CheckedIndex::Get(ringAddOns, barrierNo, "ringAddOns", this);
  if (!tpl) return nullptr;
  ringaddon* made = eng::Object::Instantiate(tpl, Parent);
  if (!made) return nullptr;
  made->ringColl = colls;
  // Health arrives in hundreds, so 3 becomes 300 points. The product is formed as a double and
  // saturated, so a huge value can't overflow int.
  made->Sethealth(eng::RtMath::SaturatingToInt(static_cast<double>(health) * 100));
  return made;
}

bulletMultiplier* ObsManager::SpawnMultiplier(eng::Transform* parent, eng::Vec2 pos) {
  bulletMultiplier* tpl = BulletMuliplerObj.get();
  if (!tpl) return nullptr;
  bulletMultiplier* made = eng::Object::Instantiate(tpl, parent);
  if (!made) return nullptr;
  made->planeGm = planeGm.get();
  made->transform()->set_localPosition(eng::Vec3(pos.x, pos.y, 0));
  const IngameUI* hud = IngameUI::Instance.get();
  // The HUD's level number is preferred; the stored preference stands in when no HUD exists, with
  // 0 if nothing was saved.
  const int level = hud ? hud->levelNoPref : eng::Prefs::GetInt(RunPrefKeys::LevelNo, 0);
  if (level == 10 && multiTutorialPrefab) eng::Object::Instantiate(multiTutorialPrefab.get(), made->transform());
  return made;
}
