/*
 * Keeps size, density and orientation in a service of the current Runtime. The getters read it
 * directly, while the setters check their input and silently keep the old value when it is out of
 * range. Orientation and size are independent: changing one does not swap or alter the other.
 */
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
ScreenService& ScreenState() { return Runtime::Get().Service<ScreenService>(); }
}  // namespace

int Screen::width() { return ScreenState().width; }
int Screen::height() { return ScreenState().height; }
float Screen::dpi() { return ScreenState().dpi; }
ScreenOrientation Screen::orientation() { return ScreenState().orientation; }

void Screen::SetResolution(int width, int height) {
  // Both sides are checked before either is written, so a call with (800, 0) leaves the width
  // unchanged as well.
  if (width < 1 || height < 1) return;
  ScreenState().width = width;
  ScreenState().height = height;
}
void Screen::set_orientation(ScreenOrientation o) {
  const int v = static_cast<int>(o);
  // Rejects values cast from outside the enum; LandscapeRight must stay the last enumerator.
  if (v < 0 || v > static_cast<int>(ScreenOrientation::LandscapeRight)) return;
  ScreenState().orientation = o;
}
void Screen::set_dpi(float dpi) {
  // NaN, infinities, zero and negative densities are ignored.
  if (std::isfinite(dpi) && dpi > 0) ScreenState().dpi = dpi;
}

}  // namespace eng
