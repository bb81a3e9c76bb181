/*
 * Runs coroutines and calls by method name, both kept in lists that the frame phases poll. Launch
 * resumes a new routine at once; Resume then either deletes it because it has ended, or has Park
 * note what it waits for and since when. RunDue gathers what is due, sorts it and runs it, while
 * RunFixed serves only waits for a fixed step. Code that runs here may start, stop or destroy
 * other work, so both phases hold handles or indices and resolve them just before use.
 */
#include "engine/routine/Scheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/time/Clock.h"

namespace eng {

// The exception is rethrown only to learn its type, then swallowed once logged. The coroutine goes
// on to its final suspend point, so Resume finishes it like a normal return and a routine that
// joined it carries on.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogException(std::string("Exception in routine: ") + e.what());
  } catch (...) {
    Debug::LogException("Exception in routine");
  }
}

// The child runs up to its first wait inside this call. If it ends there, Start returns null and
// the parent continues without suspending. The child is a routine of its own under the same owner,
// so stopping the parent does not stop it.
Routine::promise_type::Join Routine::promise_type::await_transform(Routine r) {
  Coroutine* child = owner ? Scheduler::Get().Start(owner, std::move(r)) : nullptr;
  return {this, Ref<Coroutine>(child)};
}

Behaviour* Coroutine::owner() const { return owner_.get(); }

Coroutine::~Coroutine() {
  if (h_) h_.destroy();
}

Scheduler::~Scheduler() {
  for (Coroutine* c : routines_) delete c;
  routines_.clear();
}

void Task::Forget(Behaviour* owner) { Scheduler::Get().StartTask(owner, std::move(*this)); }

void Scheduler::InstallHooks() {
  BehaviourScheduler::Install({[]() -> BehaviourScheduler* { return Runtime::Get().FindService<Scheduler>(); },
                               []() -> BehaviourScheduler* { return &Scheduler::Get(); }});
}

void Scheduler::StopRoutine(Behaviour* owner, Coroutine* c) {
  if (c && c->owner() == owner) Stop(c);
}

Coroutine* Scheduler::StartTask(Behaviour* owner, Routine r) { return Launch(owner, std::move(r), true); }

Coroutine* Scheduler::Start(Behaviour* owner, Routine r) { return Launch(owner, std::move(r), false); }

Coroutine* Scheduler::Launch(Behaviour* owner, Routine r, bool task) {
  if (!owner || !r.valid()) return nullptr;
  auto* c = new Coroutine();
  c->task_ = task;
  c->owner_ = owner;
  c->h_ = r.release();
  c->h_.promise().owner = owner;
  // The first run may reach the routine's end and delete c, so the result is looked up by handle
  // and is null in that case.
  Handle h = c->handle();
  routines_.push_back(c);
  Resume(c);
  return static_cast<Coroutine*>(detail::Resolve(h));
}

void Scheduler::Resume(Coroutine* c) {
  c->running_ = true;
  c->h_.promise().wait = {};
  c->h_.resume();
  c->running_ = false;
  if (c->h_.done() || c->stopRequested_)
    Finish(c);
  else
    Park(c);
}

// Due times count from the moment of parking: a wait of 0.5 begun at game time 2.0 is due at 2.5.
// Each park takes a new sequence number, so among equal due times the one parked first goes first.
void Scheduler::Park(Coroutine* c) {
  const Clock& clock = Clock::Get();
  auto& w = c->h_.promise().wait;
  c->seq_ = ++seq_;
  c->scheduledFrame_ = clock.frameCount;
  switch (w.kind) {
    case detail::WaitKind::GameTime: c->due_ = clock.time + w.seconds; break;
    case detail::WaitKind::Realtime: c->due_ = clock.unscaledTime + w.seconds; break;
    // Stores a step count, not a time: parked at count 10, the routine is resumed by RunFixed once
    // the count reaches 11.
    case detail::WaitKind::Fixed: c->due_ = static_cast<double>(clock.fixedStepCount); break;
    default: c->due_ = clock.time; break;
  }
  if (std::find(routines_.begin(), routines_.end(), c) == routines_.end()) routines_.push_back(c);
}

void Scheduler::Finish(Coroutine* c) {
  routines_.erase(std::remove(routines_.begin(), routines_.end(), c), routines_.end());
  delete c;  // destroys the frame; joiners see the handle absent
}

void Scheduler::Stop(Coroutine* c) {
  if (!c) return;
  // A coroutine's frame must not be destroyed while it executes. The flag makes Resume finish it
  // when control comes back.
  if (c->running_) {
    c->stopRequested_ = true;
    return;
  }
  Finish(c);
}

void Scheduler::StopRoutines(Behaviour* owner) { StopOwned(owner, false); }

// Also sweeps up routines whose owner no longer exists. They are gathered first because Stop
// erases from routines_.
void Scheduler::StopOwned(Behaviour* owner, bool withTasks) {
  std::vector<Coroutine*> mine;
  for (Coroutine* c : routines_)
    if ((c->owner_.get() == owner || !c->owner_) && (withTasks || !c->task_)) mine.push_back(c);
  // A routine that is running right now (it deactivated its own object) ends
  // when it next waits.
  for (Coroutine* c : mine) Stop(c);
}

// Calls are flagged, not erased, since RunDue may be in the middle of its loop and holds indices
// into calls_.
void Scheduler::DropAll(Behaviour* owner) {
  StopOwned(owner, true);
  Handle h = owner->handle();
  for (auto& call : calls_)
    if (call.owner == h) call.cancelled = true;
}

bool Scheduler::Ready(const Coroutine* c) const {
  const Clock& clock = Clock::Get();
  // Holds back what was parked in this frame, so even a wait of zero seconds lasts until a later
  // one.
  if (clock.frameCount <= c->scheduledFrame_) return false;
  const auto& w = c->h_.promise().wait;
  switch (w.kind) {
    case detail::WaitKind::GameTime: return clock.time >= c->due_ - Clock::kTolerance;
    case detail::WaitKind::Realtime: return clock.unscaledTime >= c->due_ - Clock::kTolerance;
    case detail::WaitKind::NextFrame:
    case detail::WaitKind::None: return true;
    case detail::WaitKind::Fixed: return false;  // resumed by RunFixed
    case detail::WaitKind::Until: return !w.cond || w.cond();
    case detail::WaitKind::Join: return !w.join;
  }
  return true;
}

void Scheduler::Invoke(Behaviour* owner, std::string_view method, double delay, double repeatRate) {
  if (!owner) return;
  // A name that is not registered is a fault of the caller: it is named here,
  // where the call is made, and again when the call comes due.
  if (!owner->HasMethod(method))
    Debug::LogWarning("Invoke of " + std::string(owner->typeName()) + "." + std::string(method) +
                      ": no method of that name is registered; the call will do nothing.");
  const Clock& clock = Clock::Get();
  PendingCall call;
  call.owner = owner->handle();
  call.method = std::string(method);
  call.due = clock.time + std::max(0.0, delay);
  call.rate = repeatRate;
  call.scheduledFrame = clock.frameCount;
  call.seq = ++seq_;
  calls_.push_back(std::move(call));
}

void Scheduler::CancelInvoke(Behaviour* owner, std::string_view method) {
  Handle h = owner->handle();
  for (auto& call : calls_)
    if (call.owner == h && (method.empty() || call.method == method)) call.cancelled = true;
}

bool Scheduler::IsInvoking(const Behaviour* owner, std::string_view method) const {
  Handle h = owner->handle();
  for (const auto& call : calls_)
    if (!call.cancelled && call.owner == h && (method.empty() || call.method == method)) return true;
  return false;
}

void Scheduler::Fire(PendingCall& call) {
  auto* b = static_cast<Behaviour*>(detail::Resolve(call.owner));
  if (!b) return;
  if (!b->HasMethod(call.method)) {
    Debug::LogWarning("Trying to Invoke method: " + std::string(b->typeName()) + "." + call.method +
                      " couldn't be called.");
    return;
  }
  b->CallMethod(call.method);
}

void Scheduler::RunDue() {
  const Clock& clock = Clock::Get();
  struct Item {
    double key;
    std::uint64_t seq;
    bool isCall;
    Handle routine;
    std::size_t call;
  };
  std::vector<Item> ready;
  for (Coroutine* c : routines_) {
    if (!Ready(c)) continue;
    const auto kind = c->h_.promise().wait.kind;
    // Waits without a game-time due count as due now. At time 2.0 a game-time wait due at 1.98
    // therefore runs before a NextFrame wait, whose key is 2.0.
    double key = kind == detail::WaitKind::GameTime ? c->due_ : clock.time;
    ready.push_back({key, c->seq_, false, c->handle(), 0});
  }
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    const auto& call = calls_[i];
    if (call.cancelled || clock.frameCount <= call.scheduledFrame) continue;
    if (clock.time < call.due - Clock::kTolerance) continue;
    ready.push_back({call.due, call.seq, true, {}, i});
  }
  if (ready.empty()) return;
  std::stable_sort(ready.begin(), ready.end(), [](const Item& a, const Item& b) {
    if (a.key != b.key) return a.key < b.key;
    return a.seq < b.seq;
  });
  // Calls may schedule more calls (growing calls_), so fired ones are copied out
  // and the list is compacted afterwards.
  for (const Item& item : ready) {
    if (item.isCall) {
      PendingCall& stored = calls_[item.call];
      if (stored.cancelled) continue;
      PendingCall call = stored;
      // The repeat is booked before the method runs, so a CancelInvoke made inside it still
      // reaches the stored entry. The next due time builds on the last one, not on the clock, so
      // late frames cause no drift: at rate 0.1, a call due at 1.0 but fired at 1.04 is next due
      // at 1.1. A rate of zero or less means a single call.
      if (call.rate > 0) {
        stored.due += call.rate;
        stored.seq = ++seq_;
        stored.scheduledFrame = clock.frameCount;
      } else {
        stored.cancelled = true;
      }
      Fire(call);
    } else if (auto* c = static_cast<Coroutine*>(detail::Resolve(item.routine))) {
      Resume(c);
    }
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const PendingCall& c) { return c.cancelled; }),
               calls_.end());
}

void Scheduler::RunFixed() {
  const Clock& clock = Clock::Get();
  // Handles are collected first, as a resumed routine may change routines_ or stop another one in
  // this list.
  std::vector<Handle> due;
  for (Coroutine* c : routines_)
    if (c->h_.promise().wait.kind == detail::WaitKind::Fixed && static_cast<double>(clock.fixedStepCount) > c->due_)
      due.push_back(c->handle());
  for (Handle h : due)
    if (auto* c = static_cast<Coroutine*>(detail::Resolve(h))) Resume(c);
}

}  // namespace eng
