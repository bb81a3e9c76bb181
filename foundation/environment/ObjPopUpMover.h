#pragma once
// Makes a group of scenery objects pop into place: they start displaced by
// a fixed offset and move to their authored places with an overshooting
// ease, advanced in the physics step. The plane's StartPopUpBg signal starts
// a pop-up; a completed one can run again.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/color/Color.h"
#include "engine/math/vector/Vec3.h"
#include "engine/tween/TweenHandle.h"
#include "foundation/events/EnvironmentBehaviouSignalsSo.h"

class ObjPopUpMover : public eng::Behaviour {
 public:
  bool _startOnAwake = true;
  float _time = 0;  // seconds of each object's move
  std::vector<eng::Ref<eng::Transform>> _transformToMove;
  // The displaced start point, in this component's local space.
  eng::Vec3 _startLocal;
  eng::Ref<EnvironmentBehaviouSignalsSo> _environmentBehaviouSignalsObj;
  // Editor drawing of the move.
  eng::Color _gizmoColor = eng::Color(1, 0, 0, 1);
  float _gizmoRadius = 1;
  float _gizmoArrowSize = 1;

  // The move every object makes, in world space.
  eng::Vec3 _segmentWorld;
  std::vector<eng::Vec3> _transformToMoveInitPositionLocal;
  std::vector<eng::Vec3> _transformToMoveInitPositionWorld;
  std::vector<eng::Vec3> _transformToMoveFinishPositionWorld;
  bool _isMoving = false;
  eng::tw::TweenHandle _moveSequence;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void StartMoving();
  void StopMoving();
  void CalculateMovementBounds();
  void MoveToStartPosition();

 private:
  bool active_ = false;  // the flight presentation is on
};
