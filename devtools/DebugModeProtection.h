#pragma once
// The debug lock on the common canvas. Once passed, the lock stays open for
// the rest of the run of the app (`IsSessionUnlocked`).
//
// This form holds the session state and the once-per-lock initialisation that
// the common canvas relies on; the password panel and the corner tap sequence
// that pass the lock are added with the developer tools.

#include <functional>

#include "engine/core/Behaviour.h"
#include "foundation/DebugLockSession.h"

class DebugModeProtection : public eng::Behaviour {
 public:
  // True once the lock has been passed in this run of the app.
  static bool IsSessionUnlocked() { return DebugLockSession::IsUnlocked(); }
  // Clears the session state; runs once when the app starts.
  static void ResetSessionState() { DebugLockSession::Reset(); }

  // Runs once per lock (later calls do nothing). When the lock was already
  // passed in this run, calls `protectionPassed` with true at once; otherwise
  // keeps it for the moment the lock is passed.
  void InitializeDebugProtection(std::function<void(bool)> protectionPassed);

  // The password panel's report: a pass opens the lock for the session; the
  // caller's callback hears the outcome.
  void PasswordProtectionClosed(bool passed);

 private:
  std::function<void(bool)> _onProtectionPassed;
  bool _initialized = false;
  int _currentStepIndex = 0;
  int _currentTapCount = 0;
};
