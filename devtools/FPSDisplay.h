#pragma once
// The frame time and frame rate, smoothed, in red in the top-left corner of
// the screen, drawn with the immediate-mode label.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/space/Rect.h"
#include "engine/ui/GUI.h"

namespace _Quorvane::_Scripts::Utilities {

class FPSDisplay : public eng::Behaviour {
 public:
  float deltaTime = 0;  // smoothed frame time, seconds

  void Update() override;
  void OnGUI() override;

  // One smoothing step towards the frame time `unscaled`.
  static float Smooth(float smoothed, float unscaled) { return smoothed + (unscaled - smoothed) * 0.1f; }
  // "16.7 ms (60 fps)"; 0 fps while no frame time is known.
  static std::string LabelText(float smoothed);
  static eng::Rect LabelRect(int W, int H) {
    return eng::Rect(0, 0, static_cast<float>(W), static_cast<float>(2 * H / 100));
  }
  static eng::GUIStyle LabelStyle(int H);
};

}  // namespace _Quorvane::_Scripts::Utilities
