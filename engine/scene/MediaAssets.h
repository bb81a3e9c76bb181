#pragma once
// Placeholders for media: enough for the headless engine (names, sizes,
// colours, lengths) and for a generic renderer to draw something.

#include <string>

#include "engine/core/Record.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Asset.h"

namespace eng {

class Mesh final : public Asset {
 public:
  std::string shape = "cube";  // cube, sphere, cylinder, capsule, quad, plane
  Vec3 size = Vec3::one;
};

class Sprite final : public Asset {
 public:
  Vec2 size = Vec2(1, 1);
  Color color = Color(1, 1, 1, 1);
  std::string label;
};

class Material final : public Asset {
 public:
  Color color = Color(1, 1, 1, 1);
  Ref<Sprite> texture;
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
