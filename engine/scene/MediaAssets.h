#pragma once
// Placeholders for media: enough for the headless engine (names, sizes,
// colours, lengths) and for a generic renderer to draw something.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/reflect/Record.h"
#include "engine/math/color/Color.h"
#include "engine/math/vector/Vec2.h"
#include "engine/math/vector/Vec3.h"

namespace eng {

class Mesh final : public Asset {
 public:
  std::string shape = "cube";  // cube, sphere, cylinder, capsule, quad, plane
  Vec3 size = Vec3::one;
};

// A sprite's look for a renderer without pictures: its colour and a simple
// shape drawn in the image's rectangle ("" a plain rectangle, else one of
// `kShapes`), with `detailColor` for the shape's inner marks.
class Sprite final : public Asset {
 public:
  static constexpr std::string_view kShapes[] = {"rect",   "round", "circle", "coin",  "star",  "burst", "video",
                                                 "ticket", "crate", "ring",   "brick", "noads", "card",  "bomb",
                                                 "heart",  "bolt",  "bullet", "plane", "gun"};
  static bool IsKnownShape(std::string_view shape) {
    for (std::string_view s : kShapes)
      if (s == shape) return true;
    return false;
  }

  Vec2 size = Vec2(1, 1);
  Color color = Color(1, 1, 1, 1);
  std::string label;
  std::string shape;
  Color detailColor = Color(1, 1, 1, 1);
};

class Material final : public Asset {
 public:
  Color color = Color(1, 1, 1, 1);
  Ref<Sprite> texture;  // the main texture
  Ref<Sprite> mainTexture() const { return texture; }
  void set_mainTexture(Sprite* s) { texture = s; }

  // Shader properties by name ("_DissolveAmount"); state only, the renderer
  // reads them. An unset property reads 0.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  bool HasProperty(std::string_view name) const;
  // A copy with the same colour, texture and properties (per-renderer
  // instances), named "<name> (Instance)".
  std::unique_ptr<Material> Clone() const;

 private:
  std::map<std::string, float, std::less<>> floats_;
};

class Font final : public Asset {
 public:
  float size = 32;
};

class TextAsset final : public Asset {
 public:
  std::string text;
};

}  // namespace eng
