#pragma once
// Draws the 3D scene as the main camera sees it: every enabled mesh renderer
// with a mesh filter (its placeholder shape, the material's colour, flat
// Lambert shading from the first enabled light), sprite renderers as flat
// quads, particles as small squares and 3D texts facing the camera. Without
// a depth buffer, every triangle, particle and text is sorted far to near
// (painter's order); triangles are cut at the near plane and faded into the
// fog colour by their distance when fog is on.

#include <SDL.h>

#include <vector>

#include "engine/math/color/Color.h"
#include "engine/math/vector/Vec3.h"
#include "frontend/draw/DrawRuns.h"
#include "frontend/draw/FrameObjects.h"
#include "frontend/draw/Look.h"
#include "frontend/draw/ScreenMap.h"
#include "frontend/draw/TextRenderer.h"

namespace eng {
class Camera;
}

namespace frontend {

class SceneDrawer {
 public:
  SceneDrawer(const Look& look, TextRenderer& text) : look_(look), text_(text) {}

  // Draws what `camera` sees of the frame's objects onto the target; nothing
  // without a camera. Objects wholly outside the picture are passed over
  // before their triangles are made.
  void Draw(SDL_Renderer* r, const ScreenMap& map, const eng::Camera* camera, const FrameObjects& objects);

  // Cuts a convex polygon of target coordinates (z: depth) to the band that
  // reaches one target size beyond each edge; answers the corner count of
  // the result in `out` (room for kMaxClipped).
  static constexpr int kMaxClipped = 8;
  static int ClipToBand(const eng::Vec3* in, int n, float width, float height, eng::Vec3* out);

  // What the last Draw drew (for tests and the benchmark).
  int trianglesDrawn() const { return triangles_; }
  int particlesDrawn() const { return particles_; }
  int textsDrawn() const { return texts_; }
  // The renderer's calls the last Draw made for them.
  int drawCalls() const { return drawCalls_; }

 private:
  struct Item {
    float depth;
    int first, count;     // vertices of solid triangles, or (count 0) the text texts_[first]
    DrawRuns::Area area;  // its tiles on the target
    bool reachesOut;      // beyond the target's edges
  };
  struct TextDraw {
    SDL_Texture* texture;
    SDL_FRect rect;
    SDL_Color tint;
  };
  struct Frame;

  void AddMeshes(Frame& f);
  void AddSprites(Frame& f);
  void AddParticles(Frame& f);
  void AddTexts(Frame& f, SDL_Renderer* r);
  // A corner of a world triangle: its depth along the camera's axis and,
  // when it lies before the near plane, its place on the target, worked
  // out when a triangle that faces the camera first needs them.
  struct Corner {
    eng::Vec3 world;
    float depth;
    SDL_FPoint at;
    bool placed;
  };
  static Corner MakeCorner(eng::Vec3 world) { return Corner{world, 0, {0, 0}, false}; }
  static void Place(const Frame& f, Corner& c);
  // One world triangle that is to be drawn if it shows (its normal `n`
  // out of the shape): shaded, cut at the near plane, projected.
  void AddTriangle(Frame& f, Corner& a, Corner& b, Corner& c, eng::Vec3 n, eng::Color albedo, bool lit);
  void AddPolygon(const eng::Vec3* screen, int n, SDL_Color color, float depth, DrawRuns::Area area, bool reachesOut);
  void Flush(SDL_Renderer* r, const ScreenMap& map);

  const Look& look_;
  TextRenderer& text_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<Item> items_;
  std::vector<TextDraw> textDraws_;
  struct SortKey {
    float depth;
    int item;  // its index in items_, the order it was added in: the tie-break
  };
  std::vector<SortKey> drawOrder_;
  std::vector<SDL_Vertex> batch_;
  std::vector<Corner> corners_;  // of the mesh being added
  DrawRuns runs_;
  std::vector<int> runOrder_, runStarts_;
  int triangles_ = 0, particles_ = 0, texts_ = 0, drawCalls_ = 0;
};

}  // namespace frontend
