#pragma once
// The screen the game draws on. The headless build has a portrait phone
// screen of 1080 x 1920 pixels; the desktop window sets its own size.

#include "engine/core/reflect/Record.h"

namespace eng {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

struct Screen {
  static int width();
  static int height();
  static float dpi();
  static ScreenOrientation orientation();

  // Sizes below one pixel are refused (the previous size stays).
  static void SetResolution(int width, int height);
  static void set_orientation(ScreenOrientation o);
  static void set_dpi(float dpi);
};

}  // namespace eng

ENG_ENUM(eng::ScreenOrientation, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight)
