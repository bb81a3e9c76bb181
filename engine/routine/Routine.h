#pragma once
// Routines: C++20 coroutines that wait across frames, owned by a behaviour.
//
//   eng::Routine Foo::Blink() {
//     co_await eng::Wait{0.5f};          // game time (scaled)
//     co_await eng::WaitRealtime{1};     // unscaled time
//     co_await eng::NextFrame{};         // the next frame
//     co_await eng::WaitUntil{[&] { return ready; }};
//     co_await Other();                  // runs another routine and waits for it
//   }
//   StartCoroutine(Blink());
//
// Every wait resumes in the delayed-work phase of a later frame, never in the
// frame it began. A routine stops for good when its behaviour's object becomes
// inactive, when the behaviour is destroyed, or on StopCoroutine.

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace eng {

class Behaviour;
class Coroutine;

struct Wait {
  float seconds = 0;
};
struct WaitRealtime {
  float seconds = 0;
};
struct NextFrame {};
struct WaitFixed {};
struct WaitUntil {
  std::function<bool()> cond;
};
struct WaitWhile {
  std::function<bool()> cond;
};

namespace detail {
enum class WaitKind { None, GameTime, Realtime, NextFrame, Fixed, Until, Join };
struct PendingWait {
  WaitKind kind = WaitKind::None;
  double seconds = 0;
  std::function<bool()> cond;
  Ref<Coroutine> join;
};
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    detail::PendingWait wait;
    Behaviour* owner = nullptr;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct Suspend {
      promise_type* p;
      detail::PendingWait w;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) { p->wait = std::move(w); }
      void await_resume() const noexcept {}
    };
    struct Join {
      promise_type* p;
      Ref<Coroutine> c;
      bool await_ready() const noexcept { return !c; }
      void await_suspend(std::coroutine_handle<>) {
        p->wait = detail::PendingWait{};
        p->wait.kind = detail::WaitKind::Join;
        p->wait.join = c;
      }
      void await_resume() const noexcept {}
    };

    Suspend await_transform(Wait w) {
      return {this, {detail::WaitKind::GameTime, static_cast<double>(w.seconds), {}, {}}};
    }
    Suspend await_transform(WaitRealtime w) {
      return {this, {detail::WaitKind::Realtime, static_cast<double>(w.seconds), {}, {}}};
    }
    Suspend await_transform(NextFrame) { return {this, {detail::WaitKind::NextFrame, 0, {}, {}}}; }
    Suspend await_transform(WaitFixed) { return {this, {detail::WaitKind::Fixed, 0, {}, {}}}; }
    Suspend await_transform(WaitUntil w) { return {this, {detail::WaitKind::Until, 0, std::move(w.cond), {}}}; }
    Suspend await_transform(WaitWhile w) {
      auto c = std::move(w.cond);
      return {this, {detail::WaitKind::Until, 0, [c] { return !c(); }, {}}};
    }
    Join await_transform(Coroutine* c) { return {this, Ref<Coroutine>(c)}; }
    Join await_transform(const Ref<Coroutine>& c) { return {this, c}; }
    Join await_transform(Routine r);
    // Anything that can say when it is done (a tween handle, say).
    template <class T>
    requires requires(const T& t) {
      { t.AsWait() } -> std::convertible_to<WaitUntil>;
    }
    Suspend await_transform(const T& t) { return await_transform(WaitUntil(t.AsWait())); }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  bool valid() const { return static_cast<bool>(h_); }
  std::coroutine_handle<promise_type> release() { return std::exchange(h_, {}); }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
  std::coroutine_handle<promise_type> h_;
};

// An async task: a routine that is fired and forgotten. It yields once per
// frame with `co_await eng::NextFrame{}` (or any other wait) and runs until it
// returns or its owning component is destroyed; unlike a routine it goes on
// while the owner is disabled or its object inactive.
//
//   eng::Task Poll() { for (;;) { Check(); co_await eng::NextFrame{}; } }
//   Poll().Forget(this);
class Task : public Routine {
 public:
  using promise_type = Routine::promise_type;
  Task(Routine&& r) : Routine(std::move(r)) {}  // NOLINT: the coroutine's return object
  void Forget(Behaviour* owner);
};

// A running routine. Hold it as Ref<Coroutine>: it reads as absent once the
// routine has ended or been stopped.
class Coroutine final : public Object {
 public:
  ~Coroutine() override;
  Behaviour* owner() const;

 private:
  friend class Scheduler;
  Coroutine() = default;
  Ref<Behaviour> owner_;
  std::coroutine_handle<Routine::promise_type> h_;
  std::uint64_t seq_ = 0;
  int scheduledFrame_ = 0;
  double due_ = 0;
  bool running_ = false;
  bool stopRequested_ = false;
  bool task_ = false;  // a fire-and-forget task: only its owner's destruction stops it
};

}  // namespace eng
