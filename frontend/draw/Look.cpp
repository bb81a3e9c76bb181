/*
 * Builds the drawing settings from a JSON file laid over built-in defaults. Load starts with a
 * complete Look and hands each key to a reader that checks it and writes the field only if the
 * value passes. Keys are independent, so one bad entry costs a warning and its own default, not
 * the rest of the file.
 */
#include "frontend/draw/Look.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/JsonValue.h"
#include "frontend/Warn.h"

namespace frontend {

namespace {

void ReadNumber(const eng::JsonValue& j, const char* key, float& out, float min, float max) {
  if (!j.contains(key)) return;
  const auto& v = j[key];
  // The type test comes first, so the conversions run only on a number; both bounds are inclusive.
  if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < min || v.get<double>() > max) {
    Warn(std::string("frontend/look.json: '") + key + "' must be a number in [" + std::to_string(min) + ", " +
         std::to_string(max) + "]; the default is kept");
    return;
  }
  out = v.get<float>();
}

void ReadInt(const eng::JsonValue& j, const char* key, int& out, int min, int max) {
  // Seeded with the current value, so a missing or rejected key rounds back to the same integer.
  // An accepted 14.6 becomes 15, and whole-number bounds keep the rounded result in range.
  float f = static_cast<float>(out);
  ReadNumber(j, key, f, static_cast<float>(min), static_cast<float>(max));
  out = static_cast<int>(std::lround(f));
}

void ReadColor(const eng::JsonValue& j, const char* key, eng::Color& out) {
  if (!j.contains(key)) return;
  const auto& v = j[key];
  // Channels need only be finite numbers, with no range applied; three of them give an alpha of 1.
  bool ok = v.is_array() && (v.size() == 3 || v.size() == 4);
  if (ok)
    for (const auto& c : v) ok = ok && c.is_number() && std::isfinite(c.get<double>());
  if (!ok) {
    Warn(std::string("frontend/look.json: '") + key + "' must be [r, g, b] or [r, g, b, a]; the default is kept");
    return;
  }
  out = eng::Color(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.f);
}

}  // namespace

Look Look::Load(const std::string& assetsDir) {
  Look look;
  const std::string path = assetsDir + "/frontend/look.json";
  std::ifstream in(path);
  if (!in) {
    Warn("no " + path + "; the default look is used");
    return look;
  }
  // With exceptions turned off, malformed text yields a discarded value, which is not an object,
  // so the check below handles syntax errors as well as a top-level array or number.
  eng::JsonValue j = eng::JsonValue::parse(in, nullptr, false);
  if (!j.is_object()) {
    Warn(path + " is not a JSON object; the default look is used");
    return look;
  }
  if (j.contains("font")) {
    if (j["font"].is_string())
      look.fontFile = j["font"].get<std::string>();
    else
      Warn(path + ": 'font' must be a file name; the default is kept");
  }
  ReadColor(j, "skyColor", look.skyColor);
  ReadColor(j, "noCameraColor", look.noCameraColor);
  ReadNumber(j, "ambient", look.ambient, 0, 1);
  ReadInt(j, "worldTextMinPixels", look.worldTextMinPixels, 1, 200);
  ReadInt(j, "worldTextMaxPixels", look.worldTextMaxPixels, 1, 4000);
  ReadNumber(j, "worldTextHidePixels", look.worldTextHidePixels, 0, 200);
  ReadNumber(j, "particleMaxPixels", look.particleMaxPixels, 1, 1000);
  ReadNumber(j, "worldTextDepthBias", look.worldTextDepthBias, 0, 100);
  ReadInt(j, "guiDefaultFontPixels", look.guiDefaultFontPixels, 1, 400);
  ReadNumber(j, "indicatorBoxPixels", look.indicatorBoxPixels, 1, 1000);
  ReadNumber(j, "indicatorArrowPixels", look.indicatorArrowPixels, 1, 1000);
  ReadNumber(j, "indicatorEdgeMargin", look.indicatorEdgeMargin, 0, 1000);
  return look;
}

}  // namespace frontend
