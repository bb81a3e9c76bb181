/*
 * Stores the sky material and fog settings in a runtime service and exposes them through static
 * accessors. Each getter and setter goes through State, so the values belong to the current
 * runtime rather than to static variables.
 */
#include "engine/camera/RenderSettings.h"

#include <cmath>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/scene/MediaAssets.h"

namespace eng {

namespace {
// The initial values here are what the getters return until something is set: no fog, mid grey,
// from 0 to 300.
class RenderSettingsService final : public RuntimeService {
 public:
  Ref<Material> skybox;
  bool fog = false;
  Color fogColor = Color(0.5f, 0.5f, 0.5f, 1);
  float fogStart = 0;
  float fogEnd = 300;
};
RenderSettingsService& State() { return Runtime::Get().Service<RenderSettingsService>(); }
}  // namespace

Material* RenderSettings::skybox() { return State().skybox.get(); }
void RenderSettings::set_skybox(Material* m) { State().skybox = m; }
bool RenderSettings::fog() { return State().fog; }
void RenderSettings::set_fog(bool on) { State().fog = on; }
Color RenderSettings::fogColor() { return State().fogColor; }
void RenderSettings::set_fogColor(Color c) { State().fogColor = c; }
float RenderSettings::fogStartDistance() { return State().fogStart; }
void RenderSettings::set_fogStartDistance(float d) {
  // NaN or infinity leaves the previous distance in place.
  if (std::isfinite(d)) State().fogStart = d;
}
float RenderSettings::fogEndDistance() { return State().fogEnd; }
void RenderSettings::set_fogEndDistance(float d) {
  if (std::isfinite(d)) State().fogEnd = d;
}

}  // namespace eng
