#pragma once
// How the front end draws what the engine leaves to the renderer: the font,
// the sky when the scene has no sky material, the light's ambient share and
// the sizes of texts and indicators. Read from <data>/frontend/look.json; a
// missing file or a bad value keeps the default and says so on stderr.

#include <string>

#include "engine/math/color/Color.h"

namespace frontend {

struct Look {
  std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  eng::Color skyColor{0.47f, 0.69f, 0.9f, 1};
  eng::Color noCameraColor{0.1f, 0.1f, 0.12f, 1};
  float ambient = 0.4f;           // share of a surface's colour lit when facing away from the light
  int worldTextMinPixels = 14;    // 3D texts never drawn smaller than this
  int worldTextMaxPixels = 240;   // nor larger: a nearer text is not drawn
  float worldTextHidePixels = 0;  // a text that would be smaller than this is not drawn
  // 3D texts are sorted this many world units nearer than their anchor, so
  // a label stays in front of the panel it is written on.
  float worldTextDepthBias = 1;
  float particleMaxPixels = 24;     // a particle's square is never drawn wider than this
  int guiDefaultFontPixels = 28;    // immediate-mode labels of size 0, in screen pixels
  float indicatorBoxPixels = 64;    // the box over an on-screen target, in screen pixels
  float indicatorArrowPixels = 44;  // the arrow at the edge for an off-screen target
  float indicatorEdgeMargin = 60;   // distance of the arrow from the screen edge

  static Look Load(const std::string& assetsDir);
};

}  // namespace frontend
