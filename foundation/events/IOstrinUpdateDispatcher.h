#pragma once
// Per-frame, physics-step and late-frame callbacks under an integer key.
// Subscribers use their own object's instance id as the key; subscribing
// again under a key replaces the earlier callback. Each callback gets the
// frame time (per frame, late frame) or the physics step time.

#include "engine/core/Delegate.h"

class IOstrinUpdateDispatcher {
 public:
  virtual ~IOstrinUpdateDispatcher() = default;

  virtual void SubscribeForUpdate(int key, eng::Listener<float> callback) = 0;
  virtual void UnsubscribeFromUpdate(int key) = 0;
  virtual void SubscribeForFixedUpdate(int key, eng::Listener<float> callback) = 0;
  virtual void UnsubscribeFromFixedUpdate(int key) = 0;
  virtual void SubscribeForLateUpdate(int key, eng::Listener<float> callback) = 0;
  virtual void UnsubscribeFromLateUpdate(int key) = 0;
};
