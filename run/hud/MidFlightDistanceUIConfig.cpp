/*
 * Registers the settings asset and the fields it exposes with the engine's reflection.
 */
#include "run/hud/MidFlightDistanceUIConfig.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(MidFlightDistanceUIConfig, eng::Asset)
ENG_FIELDS(MidFlightDistanceUIConfig, _enable, _inactiveStep, _activeStep, _showDuration, _hideDuration, _hiddenX,
           _popupScale, _popupDuration, _stepActivationTolerance)
