#pragma once
// A component with an enabled switch and the lifecycle hooks. Game scripts and
// most engine components derive from it.
//
// Order: Awake (once, when its object is first active in the hierarchy),
// OnEnable (each time it becomes enabled and active), Start (once, at the
// start of the next frame it is enabled and active, before its first
// FixedUpdate or Update), FixedUpdate / Update / LateUpdate / OnGUI every
// frame while started, enabled and active, OnDisable, OnDestroy.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Value.h"

namespace eng {

class Collider;
class Coroutine;
class Routine;

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void set_enabled(bool e);
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnApplicationFocus(bool hasFocus) {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}
  virtual void OnGUI() {}

  // Methods registered with ENG_METHODS can be called by name.
  bool HasMethod(std::string_view name) const;
  bool CallMethod(std::string_view name, const Value& arg = {});

  // Routines (engine/routine): they belong to this behaviour and stop for good
  // when its object becomes inactive or it is destroyed.
  Coroutine* StartCoroutine(Routine&& r);
  void StopCoroutine(Coroutine* c);
  void StopAllCoroutines();

  // Calls a registered method by name after `delaySeconds` of game time. The
  // call survives disabling and deactivation; destroying drops it.
  void Invoke(std::string_view methodName, float delaySeconds);
  void InvokeRepeating(std::string_view methodName, float delaySeconds, float rateSeconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view methodName);
  bool IsInvoking(std::string_view methodName) const;
  bool IsInvoking() const;

  // Lifecycle state, for the engine and for tests.
  bool awakeCalled() const { return awakeCalled_; }
  bool started() const { return started_; }

 protected:
  Behaviour() = default;

 private:
  friend class Runtime;
  friend class GameObject;
  bool enabled_ = true;
  bool awakeCalled_ = false;
  bool enableDelivered_ = false;  // OnEnable delivered, OnDisable not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyDelivered_ = false;
  std::uint64_t createdEpoch_ = 0;
};

}  // namespace eng
