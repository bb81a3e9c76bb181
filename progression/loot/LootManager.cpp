#include "progression/loot/LootManager.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT(LootManager, eng::Behaviour)
