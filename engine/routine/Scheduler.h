#pragma once
// Runs routines and calls delayed by method name. Both fire in the frame's
// delayed-work phase, in order of due time, then of scheduling order.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BehaviourScheduler.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/routine/Routine.h"

namespace eng {

class Scheduler final : public BehaviourScheduler {
 public:
  static Scheduler& Get() { return Runtime::Get().Service<Scheduler>(); }
  // Lets behaviours reach this run's scheduler (BehaviourScheduler::Get).
  static void InstallHooks();
  ~Scheduler() override;

  // Runs the routine at once up to its first wait.
  Coroutine* Start(Behaviour* owner, Routine r);
  // Starts a task: it survives deactivation and stops only with its owner.
  Coroutine* StartTask(Behaviour* owner, Routine r);
  void Stop(Coroutine* c);
  // The owner's routines (not its tasks): its object became inactive, or it
  // asked for StopAllCoroutines.
  void StopRoutines(Behaviour* owner) override;
  // Routines and pending calls: the behaviour is being destroyed.
  void DropAll(Behaviour* owner) override;

  void Invoke(Behaviour* owner, std::string_view method, double delay, double repeatRate = -1) override;
  void CancelInvoke(Behaviour* owner, std::string_view method) override;  // empty name: all
  bool IsInvoking(const Behaviour* owner, std::string_view method) const override;

  // BehaviourScheduler.
  Coroutine* StartRoutine(Behaviour* owner, Routine&& r) override { return Start(owner, std::move(r)); }
  void StopRoutine(Behaviour* owner, Coroutine* c) override;

  // Frame phases.
  void RunDue();
  void RunFixed();

  int routineCount() const { return static_cast<int>(routines_.size()); }

 private:
  struct PendingCall {
    Handle owner;
    std::string method;
    double due = 0;
    double rate = -1;
    int scheduledFrame = 0;
    std::uint64_t seq = 0;
    bool cancelled = false;
  };
  Coroutine* Launch(Behaviour* owner, Routine r, bool task);
  void StopOwned(Behaviour* owner, bool withTasks);
  void Resume(Coroutine* c);
  void Park(Coroutine* c);
  void Finish(Coroutine* c);
  bool Ready(const Coroutine* c) const;
  void Fire(PendingCall& call);

  std::vector<Coroutine*> routines_;
  std::vector<PendingCall> calls_;
  std::uint64_t seq_ = 0;
  long long fixedStepsSeen_ = 0;
};

}  // namespace eng
