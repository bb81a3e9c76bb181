#include "engine/device/Screen.h"

#include <cmath>

#include "engine/core/Runtime.h"

namespace eng {

namespace {
class ScreenService final : public RuntimeService {
 public:
  int width = 1080;
  int height = 1920;
  float dpi = 420;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
};
ScreenService& State() { return Runtime::Get().Service<ScreenService>(); }
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }
ScreenOrientation Screen::orientation() { return State().orientation; }

void Screen::SetResolution(int width, int height) {
  if (width < 1 || height < 1) return;
  State().width = width;
  State().height = height;
}
void Screen::set_orientation(ScreenOrientation o) {
  const int v = static_cast<int>(o);
  if (v < 0 || v > static_cast<int>(ScreenOrientation::LandscapeRight)) return;
  State().orientation = o;
}
void Screen::set_dpi(float dpi) {
  if (std::isfinite(dpi) && dpi > 0) State().dpi = dpi;
}

}  // namespace eng
