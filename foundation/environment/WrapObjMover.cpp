/*
 * Moves objects in fixed steps and jumps each one back by the start point when it gets too far
 * from it. OnEnable derives the direction, the path length and each object's offset from the path,
 * and these must exist before StartMoving subscribes CustomUpdate to the dispatcher. The _isMoving
 * flag pairs each subscription with one removal under the same _instanceId. OnDisable and the stop
 * signal both end in StopMoving.
 */
#include "foundation/environment/WrapObjMover.h"

#include "engine/scene/Reflection.h"
#include "foundation/remoteconfig/ABmanager.h"

ENG_COMPONENT(WrapObjMover, eng::Behaviour)
ENG_FIELDS(WrapObjMover, _startOnAwake, _startLocal, _finishLocal, _transformToMove, _updateDispatcherObj,
           _playerSharedData, _environmentBehaviouSignalsObj, _environmentBehaviorToolsSO, _gizmoColor, _gizmoRadius,
           _gizmoArrowSize)
ENG_METHODS(WrapObjMover, StartMoving, StopMoving, ResetStart, ResetFinish)

namespace {
// Start and finish closer than this give no direction.
constexpr float kMinAxisLength = 0.00001f;
}  // namespace

void WrapObjMover::Awake() {
  active_ = ABmanager::ex_plane_fly();
  if (!active_) {
    set_enabled(false);
    return;
  }
  // The dispatcher subscription is made and removed under this id, so it must be set before
  // OnEnable can start the movement.
  _instanceId = GetInstanceID();
}

void WrapObjMover::OnEnable() {
  if (!active_) return;
  _pathDistance = (_startLocal - _finishLocal).magnitude();
  const eng::Vec3 worldDelta = transform()->TransformPoint(_finishLocal) - transform()->TransformPoint(_startLocal);
  // A near-zero path has no usable direction; the zero axis then makes every step zero.
  _movingAxis = worldDelta.magnitude() > kMinAxisLength ? worldDelta.normalized() : eng::Vec3::zero;
  _transformOffsetsWorld = GetTransformOffsetWorld();
  if (_startOnAwake) StartMoving();
  if (_environmentBehaviouSignalsObj)
    _environmentBehaviouSignalsObj->AddOnStopTowardAnimatedBg(eng::Bind(this, &WrapObjMover::StopMoving));
}

void WrapObjMover::OnDisable() {
  if (!active_) return;
  StopMoving();
  if (_environmentBehaviouSignalsObj)
    _environmentBehaviouSignalsObj->RemoveOnStopTowardAnimatedBg(eng::Bind(this, &WrapObjMover::StopMoving));
}

std::vector<eng::Vec3> WrapObjMover::GetTransformOffsetWorld() const {
  std::vector<eng::Vec3> offsets;
  offsets.reserve(_transformToMove.size());
  for (const auto& slot : _transformToMove)
    offsets.push_back(slot ? GetOffsetAsWorld(slot->position()) : eng::Vec3::zero);
  return offsets;
}

eng::Vec3 WrapObjMover::GetOffsetAsWorld(eng::Vec3 point) const {
  const eng::Vec3 local = transform()->InverseTransformPoint(point);
  // The search runs in local space, where the path ends are stored; the result is converted back
  // so the offset is in world space.
  const eng::Vec3 closest = EnvironmentBehaviorToolsSO::GetClosest(local, _startLocal, _finishLocal);
  return point - transform()->TransformPoint(closest);
}

void WrapObjMover::StartMoving() {
  // Without a dispatcher _isMoving stays false, so a later call can still start the movement.
  if (_isMoving || !_updateDispatcherObj) return;
  _isMoving = true;
  _updateDispatcherObj->SubscribeForFixedUpdate(_instanceId, eng::Bind(this, &WrapObjMover::CustomUpdate));
}

void WrapObjMover::StopMoving() {
  if (!_isMoving) return;
  _isMoving = false;
  if (_updateDispatcherObj) _updateDispatcherObj->UnsubscribeFromFixedUpdate(_instanceId);
}

void WrapObjMover::CustomUpdate(float deltaTime) {
  // Ignores a step that still arrives after StopMoving.
  if (!_isMoving) return;
  // Without shared data the speed is zero and the objects stand still.
  const float speed = _playerSharedData ? _playerSharedData->BgMoveSpeed() : 0.f;
  const eng::Vec3 start = transform()->TransformPoint(_startLocal);
  const eng::Vec3 step = _movingAxis * (speed * deltaTime);
  for (std::size_t i = 0; i < _transformToMove.size(); ++i) {
    eng::Transform* t = _transformToMove[i].get();
    if (!t) continue;
    const eng::Vec3 offset = i < _transformOffsetsWorld.size() ? _transformOffsetsWorld[i] : eng::Vec3::zero;
    t->set_localPosition(t->localPosition() - step);
    // Taking off the offset puts the object back on the path line, so an object placed beside the
    // path does not count as farther along.
    const float d = (t->position() - offset - start).magnitude();
    // The excess is carried over. With a path of 10, an object that has travelled against
    // _movingAxis to 10.5 from the start lands 0.5 past it, so spacing between objects survives
    // the wrap.
    if (d > _pathDistance) t->set_position(start - _movingAxis * (d - _pathDistance) + offset);
  }
}

// Only the end point changes in these two; the path length, axis and offsets keep their values
// until the next OnEnable.
void WrapObjMover::ResetStart() { _startLocal = eng::Vec3::zero; }
void WrapObjMover::ResetFinish() { _finishLocal = eng::Vec3::zero; }
