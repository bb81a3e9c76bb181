/*
 * Breaks one building when a bomb reaches it and hands the bomb to the target for its blast. A
 * trigger hit goes through CheckExploded, which shows the pieces only if the star value suffices
 * but queues the bomb either way. The first bomb settles the matter, since isExploded is set even
 * when the star value was too low.
 */
#include "base/attack/AttackParts.h"

#include "base/attack/AttackEndPart.h"
#include "base/attack/attackenemy.h"
#include "engine/scene/Reflection.h"
#include "run/hud/IngameUI.h"

ENG_COMPONENT(AttackParts, eng::Behaviour)
ENG_FIELDS(AttackParts, partNo, BuildingObj, rbObject, enemies, groundPos, UI, aEp)
ENG_METHODS(AttackParts, EnableExplode)

void AttackParts::Start() {
  if (partNo == 0) partNo = 1;
  if (!UI && aEp) UI = aEp->HUD();
  if (AttackEndPart* target = aEp.get()) target->aParts.emplace_back(this);
}

int AttackParts::StarValue() const {
  const IngameUI* hud = UI ? UI.get() : IngameUI::Instance.get();
  return hud ? hud->starVal : 0;
}

void AttackParts::ShowPieces() {
  if (rbObject) rbObject->SetActive(true);
  if (BuildingObj) BuildingObj->SetActive(false);
}

void AttackParts::OnTriggerEnter(eng::Collider* other) {
  if (!other || !other->gameObject()->CompareTag("bomb")) return;
  AttackEndPart* target = aEp.get();
  // While a shield stands the bomb keeps its tag, so a later trigger can still count it.
  if (!target || target->shieldNo != 0) return;
  eng::GameObject* bomb = other->gameObject();
  bomb->set_tag("Untagged");
  CheckExploded(bomb, groundPos ? groundPos->position().y : transform()->position().y, true);
}

void AttackParts::CheckExploded(eng::GameObject* bomb, float groundHeight, bool killSoldiers) {
  AttackEndPart* target = aEp.get();
  if (!isExploded) {
    if (StarValue() >= partNo) {
      ShowPieces();
      if (killSoldiers && bomb)
        for (const eng::Ref<attackenemy>& soldier : enemies)
          if (soldier) soldier->Dead(bomb->transform()->position());
    }
    isExploded = true;
    if (target) target->CheckSlowMo();
  }
  if (!target) return;
  target->StartBlast(bomb, groundHeight);
  target->RemoveRocket(bomb, false);
}

void AttackParts::EnableExplode() {
  // Strictly below, unlike a hit: at star value 3 this breaks partNo 2 but leaves partNo 3.
  if (!isExploded && partNo < StarValue()) ShowPieces();
}
