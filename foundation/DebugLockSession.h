#pragma once
// Whether the developer lock has been passed in this run of the app. The lock
// itself (devtools/DebugModeProtection) opens it; foundation's services and
// the HUD read it to offer their developer shortcuts.

class DebugLockSession {
 public:
  DebugLockSession() = delete;

  static bool IsUnlocked() { return _unlocked; }
  static void Unlock() { _unlocked = true; }
  // Closes the lock again; runs once when the app starts.
  static void Reset() { _unlocked = false; }

 private:
  static inline bool _unlocked = false;
};
