#include "devtools/DebugModeProtection.h"

#include <utility>

#include "engine/scene/Reflection.h"

ENG_COMPONENT(DebugModeProtection, eng::Behaviour)

void DebugModeProtection::InitializeDebugProtection(std::function<void(bool)> protectionPassed) {
  if (_initialized) return;
  _initialized = true;
  _onProtectionPassed = std::move(protectionPassed);
  if (DebugLockSession::IsUnlocked()) {
    if (_onProtectionPassed) _onProtectionPassed(true);
    return;
  }
  _currentStepIndex = 0;
  _currentTapCount = 0;
}

void DebugModeProtection::PasswordProtectionClosed(bool passed) {
  if (passed) DebugLockSession::Unlock();
  _currentStepIndex = 0;
  _currentTapCount = 0;
  if (_onProtectionPassed) _onProtectionPassed(passed || DebugLockSession::IsUnlocked());
}
