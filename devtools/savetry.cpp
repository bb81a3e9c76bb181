/*
 * Registers savetry and its three fields, with no methods.
 */
#include "devtools/savetry.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT(savetry, eng::Behaviour)
ENG_FIELDS(savetry, rockt, Actualrockt, saveName)
