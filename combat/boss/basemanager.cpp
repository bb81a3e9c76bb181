/*
 * Awake turns the saved level number into an index into the authored boss levels and hands it to
 * gamemanager; Start then builds the background and switches on the enemy group from that choice.
 * The choice has to come first, since the later steps read what it leaves in baseLevelNo,
 * currentBs and currentLevelNo. Two indices are in play: baseLevelNo picks the level and its
 * background template, while currentLevelNo is that level's bgNo and picks the dressing that goes
 * with it. Once the level number runs past the authored list, a saved loop index takes over, and
 * it moves on when StartLoopBoss is called.
 */
#include "combat/boss/basemanager.h"

#include <string>

#include "combat/boss/basespawner.h"
#include "combat/boss/fight/Boss.h"
#include "combat/boss/scrollBg.h"
#include "engine/core/Debug.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "foundation/CheckedIndex.h"
#include "foundation/CombatPrefKeys.h"
#include "foundation/RunPrefKeys.h"
#include "run/gamemanager.h"

ENG_COMPONENT(basemanager, eng::Behaviour)
ENG_FIELDS(basemanager, baseLevels, rotObj, bg, bgParent, bossList, rotAnim, bossPrite, bossImg, throwObjects,
           platFormColor, platColr, extraObj, gatesParent, BgMove, gM)
ENG_METHODS(basemanager, SetBaseLevel, SetBg, SetEnemy, MoveBg, StartLoopBoss)

void basemanager::Awake() { SetBaseLevel(); }

void basemanager::Start() {
  SetBg();
  SetEnemy();
}

gamemanager* basemanager::GM() const { return gM ? gM.get() : gamemanager::Instance.get(); }

// A stored loop index wins over the level number. Otherwise levelNo 8 gives b = 9 and index 0, and
// levelNo 9 gives b = 10 and index 1. With three authored levels, levelNo 19 gives b = 20 and
// index 3, which is past the end, so the loop starts at 0.
int basemanager::PickBaseLevel(int levelNo, int stored, int authored, bool& startsLoop) {
  startsLoop = false;
  if (stored != -1) return stored;
  const int b = eng::RtMath::SaturatingAdd(levelNo, 1);
  // Without the special case, b from 1 to 4 would give 0 - 1 = -1.
  const int index = b <= 4 ? 0 : b / 5 - 1;
  if (index > authored - 1) {
    startsLoop = true;
    return 0;
  }
  return index;
}

// With three levels the index runs 0, 1, 2 and back to 0; an empty list also gives 0.
int basemanager::NextLoopIndex(int stored, int authored) { return stored < authored - 1 ? stored + 1 : 0; }

void basemanager::SetBaseLevel() {
  const int authored = static_cast<int>(bg.size());
  const int levelNo = eng::Prefs::GetInt(RunPrefKeys::LevelNo, 0);
  int stored = eng::Prefs::GetInt(CombatPrefKeys::BossRandomLevelNo, -1);
  // A stored loop index that no authored level answers (the list was
  // shortened, or the value was damaged) is wrapped into the list and saved.
  if (stored != -1 && authored > 0 && (stored < 0 || stored >= authored)) {
    // The remainder takes the sign of the stored value, so the list size is added before the
    // second remainder: with three levels, -7 gives -1, then 2, while 7 gives 1.
    const int wrapped = ((stored % authored) + authored) % authored;
    eng::Debug::LogWarning("bossRandomLevelNoPref: " + std::to_string(stored) + " is outside the " +
                               std::to_string(authored) + " boss levels, using " + std::to_string(wrapped),
                           this);
    stored = wrapped;
    eng::Prefs::SetInt(CombatPrefKeys::BossRandomLevelNo, stored);
  }
  bool startsLoop = false;
  baseLevelNo = PickBaseLevel(levelNo, stored, authored, startsLoop);
  isRandom = stored != -1 || startsLoop;
  // Saving 0 makes the next load take the stored index, and lets StartLoopBoss advance it, which
  // it refuses to do at -1.
  if (startsLoop) {
    stored = 0;
    eng::Prefs::SetInt(CombatPrefKeys::BossRandomLevelNo, 0);
  }
  bossRandomLevelNoPref = stored;
  if (gamemanager* gm = GM()) gm->baseLevelNo = baseLevelNo;
  currentBs = CheckedIndex::Get(baseLevels, baseLevelNo, "baseLevels", this);
  if (!currentBs) return;
  currentLevelNo = currentBs->bgNo;
  if (platColr)
    if (const eng::Color* c = CheckedIndex::At(platFormColor, currentBs->bgNo, "platFormColor", this))
      platColr->color = *c;
}

void basemanager::SetBg() {
  if (currentBs) currentLevelNo = currentBs->bgNo;
  if (eng::GameObject* tpl = CheckedIndex::Get(bg, baseLevelNo, "bg", this)) {
    currentBg = eng::Object::Instantiate(tpl, bgParent.get());
    if (!BgMove && currentBg) BgMove = currentBg->GetComponentInChildren<scrollBg>(true);
  }
  if (eng::GameObject* set = CheckedIndex::Get(throwObjects, currentLevelNo, "throwObjects", this))
    set->SetActive(true);
  if (currentBs) SetSky(currentBs->skyNo);
  if (baseLevelNo == 1)
    for (const auto& o : extraObj)
      if (o) o->SetActive(true);
  if (bossImg)
    if (eng::Sprite* s = CheckedIndex::Get(bossPrite, currentLevelNo, "bossPrite", this)) bossImg->sprite = s;
}

void basemanager::SetEnemy() {
  if (!gatesParent) return;
  // The enemy group is reached by child position, so a number outside the children is logged and
  // the level goes on without a group.
  if (currentLevelNo < 0 || currentLevelNo >= gatesParent->childCount()) {
    eng::Debug::LogWarning("gatesParent: no enemy group " + std::to_string(currentLevelNo), this);
    return;
  }
  gatesParent->GetChild(currentLevelNo)->gameObject()->SetActive(true);
}

void basemanager::MoveBg() {
  if (BgMove) BgMove->speed = -15;
  if (!currentBg) return;
  eng::Transform* t = currentBg->transform();
  if (t->childCount() == 0) return;
  MovebgObj = t->GetChild(t->childCount() - 1)->gameObject();
  MovebgObj->SetActive(false);
}

// Outside the loop the stored -1 is left alone. Inside it only the saved value changes; the level
// on show keeps its index until SetBaseLevel runs again.
void basemanager::StartLoopBoss() {
  const int stored = eng::Prefs::GetInt(CombatPrefKeys::BossRandomLevelNo, -1);
  if (stored == -1) return;
  eng::Prefs::SetInt(CombatPrefKeys::BossRandomLevelNo, NextLoopIndex(stored, static_cast<int>(bg.size())));
}

Boss* basemanager::SetBoss() {
  Boss* boss = CheckedIndex::Get(bossList, currentLevelNo, "bossList", this);
  if (boss) boss->gameObject()->SetActive(true);
  return boss;
}

// Returns null when there is no level or animator for it, and rotObj then keeps its parent.
eng::Animator* basemanager::SetRotParent() {
  const basespawner* r = isRandom ? currentBs.get() : CheckedIndex::Get(baseLevels, currentLevelNo, "baseLevels", this);
  if (!r) return nullptr;
  eng::Animator* anim = CheckedIndex::Get(rotAnim, r->animNo, "rotAnim", this);
  if (anim && rotObj) rotObj->SetParent(anim->transform(), true);
  return anim;
}

void basemanager::SetSky(int index) {
  if (gamemanager* gm = GM()) gm->SetSky(index);
}
