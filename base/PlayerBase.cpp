#include "base/PlayerBase.h"

#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"

ENG_COMPONENT(PlayerBase, eng::Behaviour)

int PlayerBase::GetBaseLevel() { return eng::Prefs::GetInt("baseLevelNopref", 0); }

void PlayerBase::UnholdShoot() {}
