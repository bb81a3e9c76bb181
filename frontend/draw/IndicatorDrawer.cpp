/*
 * Marks every enabled target with a box or an arrow. Draw projects the target's position through
 * the camera, Place turns that screen point into a spot and direction in target pixels, and
 * Painter draws the shape there. Place depends on its arguments alone; Draw keeps only the count
 * that drawn() returns.
 */
#include "frontend/draw/IndicatorDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/ui/OffScreenIndicatorTarget.h"
#include "frontend/draw/Painter.h"
#include "frontend/draw/SdlColor.h"

namespace frontend {

IndicatorDrawer::Placement IndicatorDrawer::Place(eng::Vec3 sp, const ScreenMap& map, float margin) {
  Placement p;
  const SDL_FPoint t = map.ToTarget(sp.x, sp.y);
  const float w = map.targetWidth, h = map.targetHeight;
  if (sp.z > 0 && t.x >= 0 && t.x <= w && t.y >= 0 && t.y <= h) {
    p.onScreen = true;
    p.at = t;
    return p;
  }
  float dx = t.x - w / 2, dy = t.y - h / 2;
  if (sp.z <= 0) {  // behind the camera the projection is mirrored
    dx = -dx;
    dy = -dy;
  }
  const float len = std::sqrt(dx * dx + dy * dy);
  // A point at the very centre gives no usable direction, so the arrow points down; the negated
  // test also catches a NaN length.
  if (!(len > 1e-3f)) {
    dx = 0;
    dy = 1;
  } else {
    dx /= len;
    dy /= len;
  }
  const float hw = std::max(0.f, w / 2 - margin), hh = std::max(0.f, h / 2 - margin);
  const float kx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
  const float ky = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
  // The nearer edge of the inset rectangle stops the ray: with an 800x600 target, margin 60 and
  // direction (0.8, 0.6), kx is 425 and ky 400, so the arrow sits at (720, 540).
  const float k = std::min(kx, ky);
  p.at = {w / 2 + dx * k, h / 2 + dy * k};
  p.direction = {dx, dy};
  return p;
}

void IndicatorDrawer::Draw(SDL_Renderer* r, const ScreenMap& map, const eng::Camera* camera,
                           const FrameObjects& objects) {
  // Reset before the camera check, so a frame without a camera counts 0.
  drawn_ = 0;
  if (!camera) return;
  const float scale = map.scaleY();
  for (eng::OffScreenIndicatorTarget* target : objects.indicatorTargets) {
    if (!target->isActiveAndEnabled()) continue;
    const eng::Vec3 sp = camera->WorldToScreenPoint(target->transform()->position());
    const Placement p = Place(sp, map, look_.indicatorEdgeMargin * scale);
    if (p.onScreen) {
      const float h = look_.indicatorBoxPixels * scale / 2;
      const SDL_FPoint box[4] = {
          {p.at.x - h, p.at.y - h}, {p.at.x + h, p.at.y - h}, {p.at.x + h, p.at.y + h}, {p.at.x - h, p.at.y + h}};
      Painter::Outline(r, box, std::max(2.f, 6 * scale), ToSdl(target->boxColor));
    } else {
      const float s = look_.indicatorArrowPixels * scale / 2;
      // n is u turned a quarter: the tip lies s ahead, the base corners s behind and s to either
      // side.
      const SDL_FPoint u = p.direction, n{-u.y, u.x};
      const SDL_FPoint arrow[3] = {{p.at.x + u.x * s, p.at.y + u.y * s},
                                   {p.at.x - u.x * s + n.x * s, p.at.y - u.y * s + n.y * s},
                                   {p.at.x - u.x * s - n.x * s, p.at.y - u.y * s - n.y * s}};
      Painter::Fill(r, arrow, ToSdl(target->arrowColor));
    }
    ++drawn_;
  }
}

}  // namespace frontend
