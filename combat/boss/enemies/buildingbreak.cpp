/*
 * Break works once per object and reads the star count from the UI: zero stars only swap the model
 * for the debris, more also let the debris fall and throw the soldiers. EnablePieces makes the
 * plain swap without marking the object broken, so Break can still follow it.
 */
#include "combat/boss/enemies/buildingbreak.h"

#include "combat/boss/enemies/enemyscript.h"
#include "engine/math/random/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"

ENG_COMPONENT(buildingbreak, eng::Behaviour)
ENG_FIELDS(buildingbreak, DeactiveObj, pieces, enemy, destroyNo)
ENG_METHODS(buildingbreak, EnablePieces, Break)

void buildingbreak::Start() {
  gM = gamemanager::Instance;
  // With the default of 1 turned into 0, Break goes through even without stars.
  if (destroyNo == 1) destroyNo = 0;
}

template <class F>
void buildingbreak::ForEachPiece(F f) {
  if (!pieces) return;
  for (int i = 0; i < pieces->childCount(); ++i) {
    eng::Transform* group = pieces->GetChild(i);
    for (int j = 0; j < group->childCount(); ++j) f(group->GetChild(j)->gameObject());
  }
}

void buildingbreak::EnablePieces() {
  if (DeactiveObj) DeactiveObj->SetActive(false);
  ForEachPiece([](eng::GameObject* piece) { piece->SetActive(true); });
}

void buildingbreak::Break() {
  if (broken_) return;
  gamemanager* gm = gM.get();
  IngameUI* ui = gm && gm->UI ? gm->UI.get() : IngameUI::Instance.get();
  const int stars = ui ? ui->starVal : 0;
  // Returns before broken_ is set, so a prop with destroyNo 2 that is refused at one star can
  // still break later at two.
  if (stars < destroyNo) return;
  broken_ = true;
  if (DeactiveObj) DeactiveObj->SetActive(false);
  if (stars == 0) {
    ForEachPiece([](eng::GameObject* piece) { piece->SetActive(true); });
    return;
  }
  ForEachPiece([](eng::GameObject* piece) {
    piece->SetActive(true);
    if (eng::Rigidbody* body = piece->GetComponent<eng::Rigidbody>()) body->isKinematic = false;
  });
  const eng::Vec3 at = transform()->position();
  for (const auto& soldier : enemy) {
    if (!soldier) continue;
    soldier->IsKinematic(false, at);
    // The delay is drawn per soldier, so the bodies need not vanish together.
    eng::Object::Destroy(soldier->gameObject(), static_cast<float>(eng::Random::Range(4, 7)));
  }
}
