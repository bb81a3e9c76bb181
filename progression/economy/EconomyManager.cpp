#include "progression/economy/EconomyManager.h"

#include <string>

#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "base/metamanager.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/ProgressionPrefKeys.h"

ENG_COMPONENT(EconomyManager, eng::Behaviour)
ENG_FIELDS(EconomyManager, brickNoPref, brickUINoText, brickUIObj, metaM)

void EconomyManager::Awake() { brickNoPref = eng::Prefs::GetInt(ProgressionPrefKeys::Bricks, 0); }

void EconomyManager::AddBricks(int addNo) {
  brickNoPref += addNo;
  if (eng::Text* text = brickUINoText.get()) text->text = " " + std::to_string(brickNoPref);
  if (eng::Transform* counter = brickUIObj.get()) {
    eng::tw::Kill(counter, true);
    eng::Ref<eng::Transform> held = counter;
    eng::tw::PunchScale(counter, eng::Vec3(0.1f, 0.1f, 0.1f), 0.2f, 10, 1).SetTarget(counter).OnComplete([held] {
      if (eng::Transform* t = held.get()) t->set_localScale(eng::Vec3(1, 1, 1));
    });
  }
}

void EconomyManager::SaveIapBricks(int AddedVal) {
  eng::Prefs::SetInt(ProgressionPrefKeys::Bricks, brickNoPref);
  if (pluginScript* pS = pluginScript::Instance.get())
    pS->MoneyTransaction(false, AddedVal, brickNoPref, "shop", "bricks", "NO SHOP");
}
