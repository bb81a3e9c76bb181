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
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Value.h"

namespace eng {

class Collider;
class Coroutine;
class Routine;

// The callbacks the frame loop walks a list of implementers for: a behaviour
// is in the list of a callback only when its class overrides it.
enum class FrameCallback : std::uint8_t {
  FixedUpdate,
  Update,
  LateUpdate,
  OnGUI,
  OnApplicationFocus,
  OnApplicationPause,
  OnApplicationQuit,
  Count
};

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  using CallbackMask = std::uint16_t;
  static constexpr CallbackMask kEveryCallback = (1u << static_cast<int>(FrameCallback::Count)) - 1;
  static constexpr CallbackMask Bit(FrameCallback c) { return CallbackMask(1u << static_cast<int>(c)); }
  // The frame callbacks class T overrides. A name the check cannot see (an
  // override that is private, an overload set) counts as overridden, so the
  // lists may hold a behaviour too many, never one too few.
  template <class T>
  static constexpr CallbackMask CallbacksOf();
  // Records the callbacks of the behaviour's own class (T); done by
  // AddComponent and the type registry's factories before the behaviour is
  // attached. A behaviour made any other way is in every list.
  template <class T>
  static void NoteCallbacks(T* b) {
    if constexpr (std::is_base_of_v<Behaviour, T>) b->callbacks_ = CallbacksOf<T>();
  }
  CallbackMask callbacks() const { return callbacks_; }
  Behaviour* AsBehaviour() final { return this; }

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
  CallbackMask callbacks_ = kEveryCallback;
  std::uint64_t createdEpoch_ = 0;
};

#define ENG_CALLBACK_OVERRIDDEN_(T, fn)                                   \
  [] {                                                                    \
    if constexpr (requires { &T::fn; })                                   \
      return !std::is_same_v<decltype(&T::fn), decltype(&Behaviour::fn)>; \
    else                                                                  \
      return true;                                                        \
  }()

template <class T>
constexpr Behaviour::CallbackMask Behaviour::CallbacksOf() {
  CallbackMask m = 0;
  if (ENG_CALLBACK_OVERRIDDEN_(T, FixedUpdate)) m |= Bit(FrameCallback::FixedUpdate);
  if (ENG_CALLBACK_OVERRIDDEN_(T, Update)) m |= Bit(FrameCallback::Update);
  if (ENG_CALLBACK_OVERRIDDEN_(T, LateUpdate)) m |= Bit(FrameCallback::LateUpdate);
  if (ENG_CALLBACK_OVERRIDDEN_(T, OnGUI)) m |= Bit(FrameCallback::OnGUI);
  if (ENG_CALLBACK_OVERRIDDEN_(T, OnApplicationFocus)) m |= Bit(FrameCallback::OnApplicationFocus);
  if (ENG_CALLBACK_OVERRIDDEN_(T, OnApplicationPause)) m |= Bit(FrameCallback::OnApplicationPause);
  if (ENG_CALLBACK_OVERRIDDEN_(T, OnApplicationQuit)) m |= Bit(FrameCallback::OnApplicationQuit);
  return m;
}

#undef ENG_CALLBACK_OVERRIDDEN_

namespace detail {
template <class T>
void NoteCallbacks(T* made) {
  Behaviour::NoteCallbacks(made);
}
}  // namespace detail

}  // namespace eng
