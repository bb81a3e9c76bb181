#pragma once
// Settings of the free steering in the end zone.

#include "engine/core/Asset.h"

class FunControlEndPhaseConfig : public eng::Asset {
 public:
  float _maxSpeedX = 10;
  float _maxSpeedY = 8;
  float _acceleration = 30;
  float _deceleration = 40;
  float _tiltPitchMaxX = 10;
  float _tiltRollMaxZ = 14;
  float _tiltLerp = 9;
  float _yMinOffset = -4;
  float _yMaxOffset = 4;
  float _desktopInputScale = 1;
  float _mobileInputScale = 1;

  float MaxSpeedX() const { return _maxSpeedX; }
  float MaxSpeedY() const { return _maxSpeedY; }
  float Acceleration() const { return _acceleration; }
  float Deceleration() const { return _deceleration; }
  float TiltPitchMaxX() const { return _tiltPitchMaxX; }
  float TiltRollMaxZ() const { return _tiltRollMaxZ; }
  float TiltLerp() const { return _tiltLerp; }
  float YMinOffset() const { return _yMinOffset; }
  float YMaxOffset() const { return _yMaxOffset; }
  float DesktopInputScale() const { return _desktopInputScale; }
  float MobileInputScale() const { return _mobileInputScale; }

  // What the editor does when the asset is edited: speeds, rates and input
  // scales are not negative, and the height band is not upside down.
  void OnValidate();
};
