/*
 * Shifts a group of objects back by one shared offset and tweens them forward to where they were
 * authored. Awake measures the offset and stores each start point in local space; OnEnable turns
 * these into world positions, places the objects and listens for the signal. StartMoving builds
 * the tween sequence, and both its completion and OnDisable end in StopMoving, which makes the
 * next start possible.
 */
#include "foundation/environment/ObjPopUpMover.h"

#include <algorithm>

#include "engine/scene/Reflection.h"
#include "engine/tween/Tweens.h"
#include "foundation/remoteconfig/ABmanager.h"

ENG_COMPONENT(ObjPopUpMover, eng::Behaviour)
ENG_FIELDS(ObjPopUpMover, _startOnAwake, _time, _transformToMove, _startLocal, _environmentBehaviouSignalsObj,
           _gizmoColor, _gizmoRadius, _gizmoArrowSize)
ENG_METHODS(ObjPopUpMover, StartMoving, StopMoving, CalculateMovementBounds, MoveToStartPosition)

void ObjPopUpMover::Awake() {
  active_ = ABmanager::ex_plane_fly();
  // active_ stays false here, so OnEnable and OnDisable return early and never use the data that
  // is set up below.
  if (!active_) {
    set_enabled(false);
    return;
  }
  // The offset runs from the start point to this component's origin. Unrotated and unscaled,
  // _startLocal = (0,-5,0) gives (0,5,0), so an object authored at (2,1,0) starts at (2,-4,0).
  _segmentWorld = transform()->position() - transform()->TransformPoint(_startLocal);
  // Empty slots keep a zero entry so that indexes match _transformToMove.
  _transformToMoveInitPositionLocal.assign(_transformToMove.size(), eng::Vec3::zero);
  for (std::size_t i = 0; i < _transformToMove.size(); ++i)
    if (eng::Transform* t = _transformToMove[i].get())
      _transformToMoveInitPositionLocal[i] = transform()->InverseTransformPoint(t->position() - _segmentWorld);
}

void ObjPopUpMover::OnEnable() {
  if (!active_) return;
  CalculateMovementBounds();
  // Without _startOnAwake the objects wait here, displaced, until the signal arrives.
  MoveToStartPosition();
  if (_environmentBehaviouSignalsObj)
    _environmentBehaviouSignalsObj->AddOnStartPopUpBg(eng::Bind(this, &ObjPopUpMover::StartMoving));
  if (_startOnAwake) StartMoving();
}

void ObjPopUpMover::OnDisable() {
  if (!active_) return;
  StopMoving();
  if (_environmentBehaviouSignalsObj)
    _environmentBehaviouSignalsObj->RemoveOnStartPopUpBg(eng::Bind(this, &ObjPopUpMover::StartMoving));
}

void ObjPopUpMover::CalculateMovementBounds() {
  const std::size_t n = _transformToMoveInitPositionLocal.size();
  _transformToMoveInitPositionWorld.resize(n);
  _transformToMoveFinishPositionWorld.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Converting from local space again lets the start points follow this component if it has
    // moved since Awake.
    _transformToMoveInitPositionWorld[i] = transform()->TransformPoint(_transformToMoveInitPositionLocal[i]);
    _transformToMoveFinishPositionWorld[i] = _transformToMoveInitPositionWorld[i] + _segmentWorld;
  }
}

void ObjPopUpMover::MoveToStartPosition() {
  const std::size_t n = std::min(_transformToMove.size(), _transformToMoveInitPositionWorld.size());
  for (std::size_t i = 0; i < n; ++i)
    if (eng::Transform* t = _transformToMove[i].get()) t->set_position(_transformToMoveInitPositionWorld[i]);
}

void ObjPopUpMover::StartMoving() {
  // A signal during a running pop-up is ignored rather than snapping the objects back.
  if (_isMoving) return;
  CalculateMovementBounds();
  MoveToStartPosition();
  _isMoving = true;
  eng::tw::Sequence& seq = eng::tw::NewSequence();
  seq.SetUpdate(eng::tw::UpdateType::Fixed).SetEase(eng::tw::Ease::OutBack);
  const float duration = std::max(0.f, _time);
  const std::size_t n = std::min(_transformToMove.size(), _transformToMoveFinishPositionWorld.size());
  for (std::size_t i = 0; i < n; ++i)
    if (eng::Transform* t = _transformToMove[i].get())
      seq.Join(eng::tw::Move(t, _transformToMoveFinishPositionWorld[i], duration).SetEase(eng::tw::Ease::OutBack));
  // The callback goes through a checked Ref instead of a raw this, since it runs later.
  eng::Ref<ObjPopUpMover> self = this;
  seq.OnComplete([self] {
    if (self) self->StopMoving();
  });
  seq.SetLink(gameObject());
  _moveSequence = seq.handle();
}

void ObjPopUpMover::StopMoving() {
  if (!_isMoving) return;
  // Cleared first, so a repeated call returns at the guard above.
  _isMoving = false;
  _moveSequence.Kill(false);
  _moveSequence.reset();
}
