#pragma once
// The runner's trace of the fire-mode bar: one line each time the bar slides
// in or out and each time it moves to another percent, stage or phase, so a
// headless run shows the skill score as the player sees it.
//
//   "fire-mode percent=<0..100> stage=<Normal|OnFire> phase=<Flight|BombDrop>"
//   "fire-mode hidden"

#include <string>

namespace bombrun {

class FireModeTrace {
 public:
  // The line for the level HUD's bar as it stands, or "" when nothing
  // changed since the last call.
  std::string Poll();

 private:
  bool shown_ = false;
  std::string last_;
};

}  // namespace bombrun
