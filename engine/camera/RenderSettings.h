#pragma once
// Scene-wide drawing settings: the sky material and distance fog. State only
// in the headless build; the renderer reads them. They belong to the run.

#include "engine/math/color/Color.h"

namespace eng {

class Material;

struct RenderSettings {
  static Material* skybox();
  static void set_skybox(Material* m);
  static bool fog();
  static void set_fog(bool on);
  static Color fogColor();
  static void set_fogColor(Color c);
  static float fogStartDistance();
  static void set_fogStartDistance(float d);  // non-finite values are refused
  static float fogEndDistance();
  static void set_fogEndDistance(float d);
};

}  // namespace eng
