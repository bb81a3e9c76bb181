#pragma once
// What a behaviour asks of the run's routine scheduler: starting and stopping
// its routines and calling its methods by name later. The routine module
// implements it; the frame loop installs the hooks that reach it, so that the
// object core stands below the scheduler it drives.

#include <string_view>

#include "engine/core/Runtime.h"

namespace eng {

class Behaviour;
class Coroutine;
class Routine;

class BehaviourScheduler : public RuntimeService {
 public:
  // Runs the routine at once up to its first wait.
  virtual Coroutine* StartRoutine(Behaviour* owner, Routine&& r) = 0;
  // Stops `c` if it is one of `owner`'s routines.
  virtual void StopRoutine(Behaviour* owner, Coroutine* c) = 0;
  // The owner's routines (not its tasks).
  virtual void StopRoutines(Behaviour* owner) = 0;
  // Routines, tasks and pending calls: the behaviour is going away.
  virtual void DropAll(Behaviour* owner) = 0;
  // `repeatRate` below zero: one call.
  virtual void Invoke(Behaviour* owner, std::string_view method, double delay, double repeatRate) = 0;
  virtual void CancelInvoke(Behaviour* owner, std::string_view method) = 0;  // empty name: all
  virtual bool IsInvoking(const Behaviour* owner, std::string_view method) const = 0;

  // How the run reaches its scheduler: `find` answers the existing one (or
  // null), `get` makes it on first use.
  struct Hooks {
    BehaviourScheduler* (*find)() = nullptr;
    BehaviourScheduler* (*get)() = nullptr;
  };
  static void Install(Hooks hooks);
  // Null when none exists (or none is installed).
  static BehaviourScheduler* Find();
  // Made on first use; null only when no scheduler is installed.
  static BehaviourScheduler* Get();
};

}  // namespace eng
