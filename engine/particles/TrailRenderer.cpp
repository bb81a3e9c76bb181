/*
 * Drops old trail points and adds the current position on each Simulate call.
 */
#include "engine/particles/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/particles/ParticleService.h"

namespace eng {

void TrailRenderer::OnEnable() { ParticleService::Add(ParticleService::Get().trails, this); }
void TrailRenderer::OnDisable() { ParticleService::Remove(ParticleService::Get().trails, this); }

void TrailRenderer::Simulate(double now) {
  double keep = time;
  // The test is strict: with time 5, a point born at 10 stays at now 15.
  std::erase_if(points_, [&](const Point& p) { return now - p.born > keep; });
  if (emitting && time > 0) points_.push_back({transform()->position(), now});
}

}  // namespace eng
