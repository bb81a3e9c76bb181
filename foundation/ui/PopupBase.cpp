/*
 * Registers the popup base and its two hooks for reflection.
 */
#include "foundation/ui/PopupBase.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT(PopupBase, eng::Behaviour)
ENG_METHODS(PopupBase, PopupClose, PopupShow)
