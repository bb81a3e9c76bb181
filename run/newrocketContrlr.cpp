/*
 * Registers the bomb stack's component and stores the equipped bomb type as given.
 */
#include "run/newrocketContrlr.h"

#include "engine/scene/Reflection.h"
#include "run/meshRocket.h"

ENG_COMPONENT(newrocketContrlr, eng::Behaviour)
ENG_FIELDS(newrocketContrlr, activeRocketList, selectedRocketNo)

void newrocketContrlr::ChangeRocket(int rocketNo) { selectedRocketNo = rocketNo; }
