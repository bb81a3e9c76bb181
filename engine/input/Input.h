#pragma once
// What the player pressed and touched, as sampled once per frame (frame point
// BeforeUpdate, order 20). Every read in a frame sees that frame's snapshot;
// "Down" and "Up" are true only in the frame the change was sampled.

#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/math/vector/Vec2.h"
#include "engine/math/vector/Vec3.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;  // since the previous frame's sample, in pixels
  TouchPhase phase = TouchPhase::Began;
};

struct Input {
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vec3 mousePosition();  // pixels, origin bottom-left
  // "Mouse X" / "Mouse Y": pointer movement since the last frame in pixels
  // times the axis sensitivity (0.1). Other names log an error and read 0.
  static float GetAxis(std::string_view name);
  static int touchCount();
  static Touch GetTouch(int index);  // in the order the touches began
  static bool GetKey(KeyCode k);
  static bool GetKeyDown(KeyCode k);
  static bool GetKeyUp(KeyCode k);
  // The text typed since the previous frame ('\b' a backspace, '\n' enter);
  // the UI hands it to the focused text field.
  static std::string_view inputString();

  // With it (the default) the first touch also drives mouse button 0 and the
  // mouse position. Belongs to the current run, like the rest of the input.
  struct SimulateMouse {
    operator bool() const;  // NOLINT: reads like the bool it stands for
    SimulateMouse& operator=(bool on);
  };
  static inline SimulateMouse simulateMouseWithTouches;
};

}  // namespace eng
