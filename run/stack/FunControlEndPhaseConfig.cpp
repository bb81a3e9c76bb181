/*
 * Registers the steering settings for the editor and repairs bad values in OnValidate, which
 * newrocketContrlr also calls from Awake.
 */
#include "run/stack/FunControlEndPhaseConfig.h"

#include <algorithm>

#include "engine/scene/Reflection.h"

ENG_ASSET(FunControlEndPhaseConfig, eng::Asset)
ENG_FIELDS(FunControlEndPhaseConfig, _maxSpeedX, _maxSpeedY, _acceleration, _deceleration, _tiltPitchMaxX,
           _tiltRollMaxZ, _tiltLerp, _yMinOffset, _yMaxOffset, _desktopInputScale, _mobileInputScale)

void FunControlEndPhaseConfig::OnValidate() {
  for (float* v :
       {&_maxSpeedX, &_maxSpeedY, &_acceleration, &_deceleration, &_tiltLerp, &_desktopInputScale, &_mobileInputScale})
    *v = std::max(0.f, *v);
  // The lower edge wins: offsets of 5 and 2 become 5 and 5.
  if (_yMinOffset > _yMaxOffset) _yMaxOffset = _yMinOffset;
}
