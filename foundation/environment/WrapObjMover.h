#pragma once
// Slides a group of scenery objects along a straight path at the shared
// background speed, one step per physics step, and wraps each object back
// to the start once it has left the path. Runs while the plane waits before
// a run; the plane's StopTowardAnimatedBg signal stops it.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/color/Color.h"
#include "engine/math/vector/Vec3.h"
#include "foundation/environment/EnvironmentBehaviorToolsSO.h"
#include "foundation/events/EnvironmentBehaviouSignalsSo.h"
#include "foundation/events/OstrinUpdateDispatcherSO.h"
#include "foundation/events/PlayerSharedDataSO.h"

class WrapObjMover : public eng::Behaviour {
 public:
  bool _startOnAwake = true;
  // Path end points in this component's local space.
  eng::Vec3 _startLocal;
  eng::Vec3 _finishLocal;
  std::vector<eng::Ref<eng::Transform>> _transformToMove;
  eng::Ref<OstrinUpdateDispatcherSO> _updateDispatcherObj;
  eng::Ref<PlayerSharedDataSO> _playerSharedData;
  eng::Ref<EnvironmentBehaviouSignalsSo> _environmentBehaviouSignalsObj;
  eng::Ref<EnvironmentBehaviorToolsSO> _environmentBehaviorToolsSO;
  // Editor drawing of the path.
  eng::Color _gizmoColor = eng::Color(1, 0, 0, 1);
  float _gizmoRadius = 1;
  float _gizmoArrowSize = 1;

  // Per object, its offset from the path (taken when enabled).
  std::vector<eng::Vec3> _transformOffsetsWorld;
  float _pathDistance = 0;
  eng::Vec3 _movingAxis;
  bool _isMoving = false;
  int _instanceId = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void StartMoving();
  void StopMoving();
  void CustomUpdate(float deltaTime);
  std::vector<eng::Vec3> GetTransformOffsetWorld() const;
  eng::Vec3 GetOffsetAsWorld(eng::Vec3 point) const;
  void ResetStart();
  void ResetFinish();

 private:
  bool active_ = false;  // the flight presentation is on
};
