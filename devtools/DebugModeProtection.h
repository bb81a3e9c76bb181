#pragma once
// The debug lock on the common canvas: a sequence of taps in the screen's
// corners opens the password panel, and the right password opens the lock
// for the rest of the run of the app (`IsSessionUnlocked`). The rule of one
// tap is `CheckTap`; the component feeds it the frame's taps.

#include <functional>
#include <map>

#include "devtools/DebugModeSecurityInformationSo.h"
#include "devtools/PasswordCodeSecurity.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/space/Rect.h"
#include "engine/math/vector/Vec2.h"
#include "foundation/DebugLockSession.h"

class DebugModeProtection : public eng::Behaviour {
 public:
  using TapType = DebugModeSecurity::ProtectionTapType;
  using Zones = std::map<TapType, eng::Rect>;
  struct Progress {
    int stepIndex = 0;
    int tapCount = 0;
    float lastTapTime = 0;
  };
  enum class TapResult { Ignored, Reset, Counted, StepDone, SequenceDone };

  eng::Ref<DebugModeSecurity::PasswordCodeSecurity> _passwordCodeSecurity;
  eng::Ref<DebugModeSecurity::DebugModeSecurityInformationSo> _debugModeSecurityInformation;

  // True once the lock has been passed in this run of the app.
  static bool IsSessionUnlocked() { return DebugLockSession::IsUnlocked(); }
  // Clears the session state; runs once when the app starts.
  static void ResetSessionState() { DebugLockSession::Reset(); }

  // Runs once per lock (later calls do nothing). When the lock was already
  // passed in this run, calls `protectionPassed` with true at once;
  // otherwise wires the password panel, computes the corner zones and starts
  // watching the taps.
  void InitializeDebugProtection(std::function<void(bool)> protectionPassed);
  // The password panel's report: a pass opens the lock for the session; the
  // caller's callback hears the outcome.
  void PasswordProtectionClosed(bool passed);
  void Update() override;

  // The four corner zones of a W x H screen (pixels from the bottom-left),
  // each a wide by b high.
  static Zones ComputeZones(float W, float H, float a, float b);
  // left <= x < left + width and bottom <= y < bottom + height.
  static bool Inside(const eng::Rect& zone, eng::Vec2 p);
  // One tap at `p` at unscaled time `now` against the sequence.
  static TapResult CheckTap(const DebugModeSecurity::DebugModeSecurityInformationSo& info, const Zones& zones,
                            Progress& progress, eng::Vec2 p, float now);

  const Progress& progress() const { return _progress; }

 private:
  void Tap(eng::Vec2 p);
  std::function<void(bool)> _onProtectionPassed;
  Zones _tapZones;
  Progress _progress;
  bool _initialized = false;
  bool _watching = false;
};
