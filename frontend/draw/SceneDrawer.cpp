#include "frontend/draw/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "engine/camera/Camera.h"
#include "engine/camera/Light.h"
#include "engine/camera/RenderSettings.h"
#include "engine/camera/Renderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/math/scalar/Mathf.h"
#include "engine/math/space/Mat4.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/MediaAssets.h"
#include "engine/ui/UiCamera.h"
#include "engine/ui/graphics/TextMesh.h"
#include "frontend/draw/FrameObjects.h"
#include "frontend/draw/SdlColor.h"
#include "frontend/draw/ShapeLibrary.h"

namespace frontend {

using eng::Color;
using eng::Vec3;

struct SceneDrawer::Frame {
  const eng::Camera* camera;
  eng::CameraView view;  // the camera's pose and lens, read once
  const FrameObjects* objects = nullptr;
  ScreenMap map;
  Vec3 camPos, camForward;
  float nearPlane, farPlane;
  float pixelsPerUnitAtOne;  // target pixels per world unit at depth 1 (perspective) or anywhere (orthographic)
  bool hasLight = false;
  Vec3 toLight;  // unit, from a surface towards the light
  Color lightColor;
  bool fog = false;
  Color fogColor;
  float fogStart = 0, fogEnd = 0;

  std::optional<eng::CameraView::Projection> projection;
  Vec3 project(Vec3 world) const { return (*projection)(world); }

  // Whether a ball of the world lies wholly beside, above or below the
  // target (never for one that reaches the near plane). A point of the ball
  // around c (camera space, depth z) lands within r (z + |c.x|) / (z (z - r))
  // of the centre's place, in units of the focal length, and the same with
  // |c.y| upwards.
  bool OutsideTarget(Vec3 centre, float radius) const {
    const Vec3 s = project(centre);
    const SDL_FPoint at = map.ToTarget(s.x, s.y);
    const float focalY = pixelsPerUnitAtOne, focalX = pixelsPerUnitAtOne / map.scaleY() * map.scaleX();
    float rx = radius * focalX, ry = radius * focalY;
    if (!camera->orthographic) {
      const float z = s.z;
      if (z - radius <= nearPlane) return false;
      const float cx = std::fabs(at.x - map.targetWidth * 0.5f) / focalX * z;
      const float cy = std::fabs(at.y - map.targetHeight * 0.5f) / focalY * z;
      rx *= (z + cx) / (z * (z - radius));
      ry *= (z + cy) / (z * (z - radius));
    }
    // A little more for the rounding of the projection.
    rx = rx * 1.01f + 2.f;
    ry = ry * 1.01f + 2.f;
    return at.x + rx < 0 || at.x - rx > map.targetWidth || at.y + ry < 0 || at.y - ry > map.targetHeight;
  }

  float PixelsPerUnit(float depth) const {
    return camera->orthographic ? pixelsPerUnitAtOne : pixelsPerUnitAtOne / std::max(depth, 1e-4f);
  }
  Color Fogged(Color c, float depth) const {
    if (!fog) return c;
    const float span = fogEnd - fogStart;
    const float keep = span > 0 ? std::clamp((fogEnd - depth) / span, 0.f, 1.f) : (depth < fogEnd ? 1.f : 0.f);
    return Color(fogColor.r + (c.r - fogColor.r) * keep, fogColor.g + (c.g - fogColor.g) * keep,
                 fogColor.b + (c.b - fogColor.b) * keep, c.a);
  }
};

namespace {

// Whether [lo, hi], widened by a twentieth of a pixel, holds no multiple of
// a half pixel.
bool CoversNoSample(float lo, float hi) {
  constexpr float kSnap = 0.05f;
  // A span of a pixel or more holds one, whatever the rounding.
  if (hi - lo >= 1.f) return false;
  return std::ceil(2.f * (lo - kSnap)) > std::floor(2.f * (hi + kSnap));
}

// M * Scale(s), with the numbers of that product: for a finite M each entry
// is the one product that is not times zero, and the sum from +0 of it and
// the zeros gives it, a zero always as +0. An M with an entry that is not
// finite takes the full product.
eng::Mat4 TimesScale(const eng::Mat4& m, Vec3 s) {
  float zeros = 0;
  for (const float v : m.e) zeros += v * 0.f;
  if (zeros != 0 || zeros != zeros) return m * eng::Mat4::Scale(s);
  const float k[4] = {s.x, s.y, s.z, 1.f};
  eng::Mat4 r;
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) r.e[col * 4 + row] = m.e[col * 4 + row] * k[col] + 0.f;
  return r;
}

// Whether a box reaches beyond the target.
bool Beyond(const ScreenMap& map, float x0, float y0, float x1, float y1) {
  return !(x0 >= 0 && y0 >= 0 && x1 <= map.targetWidth && y1 <= map.targetHeight);
}

// A ball around the centre of the unit box under M that holds the box
// whatever M is: half the sum of its axes' lengths.
float EnclosingRadius(const eng::Mat4& m) {
  float sum = 0;
  for (int i = 0; i < 3; ++i) {
    const eng::Vec4 c = m.GetColumn(i);
    sum += std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
  }
  return 0.5f * sum;
}

// The radius of the unit box under M: a quick test for objects wholly
// behind the camera.
float BoundingRadius(const eng::Mat4& m) {
  float r = 0;
  for (int i = 0; i < 3; ++i) {
    const eng::Vec4 c = m.GetColumn(i);
    r = std::max(r, std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z));
  }
  return r * 0.8660254f;
}

// Sorts keys given in item order far to near, equal depths in item order:
// the order of the comparison sort below, in four counting passes over the
// depth's bits instead of a comparison sort. False (nothing done) when a
// depth is not a number, which that comparison orders its own way.
template <class Key>
bool SortFarToNear(std::vector<Key>& keys) {
  const std::size_t n = keys.size();
  if (n < 64) return false;
  static std::vector<std::uint32_t> code, codeTmp;
  static std::vector<Key> tmp;
  code.resize(n);
  codeTmp.resize(n);
  tmp.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const float d = keys[i].depth;
    if (d != d) return false;
    std::uint32_t u;
    std::memcpy(&u, &d, sizeof u);
    if (d == 0) u = 0;  // -0 and +0 are equal depths
    // Rising with the depth, then turned round: the farthest first.
    const std::uint32_t rising = (u & 0x80000000u) ? ~u : (u | 0x80000000u);
    code[i] = ~rising;
  }
  std::vector<Key>* from = &keys;
  std::vector<Key>* to = &tmp;
  std::vector<std::uint32_t>* fromCode = &code;
  std::vector<std::uint32_t>* toCode = &codeTmp;
  for (int shift = 0; shift < 32; shift += 8) {
    std::size_t count[257] = {};
    for (std::size_t i = 0; i < n; ++i) ++count[(((*fromCode)[i] >> shift) & 0xFFu) + 1];
    for (int b = 0; b < 256; ++b) count[b + 1] += count[b];
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t at = count[((*fromCode)[i] >> shift) & 0xFFu]++;
      (*to)[at] = (*from)[i];
      (*toCode)[at] = (*fromCode)[i];
    }
    std::swap(from, to);
    std::swap(fromCode, toCode);
  }
  // Four passes: the result is back in `keys`.
  return true;
}

}  // namespace

int SceneDrawer::ClipToBand(const Vec3* in, int n, float width, float height, Vec3* out) {
  const float band = std::max(width, height);
  const float lo[2] = {-band, -band}, hi[2] = {width + band, height + band};
  Vec3 a[kMaxClipped], b[kMaxClipped];
  int count = std::min(n, kMaxClipped);
  std::copy(in, in + count, a);
  // Against each of the four edges in turn (x low, x high, y low, y high).
  for (int edge = 0; edge < 4 && count > 0; ++edge) {
    const int axis = edge / 2;
    const bool low = edge % 2 == 0;
    const float limit = low ? lo[axis] : hi[axis];
    auto inside = [&](const Vec3& p) { return low ? p[axis] >= limit : p[axis] <= limit; };
    int m = 0;
    for (int i = 0; i < count && m < kMaxClipped; ++i) {
      const Vec3& p = a[i];
      const Vec3& q = a[(i + 1) % count];
      if (inside(p)) b[m++] = p;
      if (inside(p) != inside(q) && m < kMaxClipped) {
        const float t = (limit - p[axis]) / (q[axis] - p[axis]);
        b[m++] = p + (q - p) * t;
      }
    }
    count = m;
    std::copy(b, b + count, a);
  }
  std::copy(a, a + count, out);
  return count;
}

void SceneDrawer::Draw(SDL_Renderer* r, const ScreenMap& map, const eng::Camera* camera, const FrameObjects& objects) {
  triangles_ = particles_ = texts_ = drawCalls_ = 0;
  vertices_.clear();
  items_.clear();
  textDraws_.clear();
  if (!camera) return;
  Frame f;
  f.camera = camera;
  if (!eng::UiCamera::View(camera, f.view)) return;
  f.projection.emplace(f.view);
  runs_.Begin(map.targetWidth, map.targetHeight);
  f.map = map;
  f.camPos = camera->transform()->position();
  f.camForward = camera->transform()->forward();
  f.nearPlane = std::max(camera->nearClipPlane, 1e-3f);
  f.farPlane = camera->farClipPlane;
  // The camera's picture height: the screen's, or its target texture's.
  const float screenH = f.view.screenSize.y;
  if (camera->orthographic)
    f.pixelsPerUnitAtOne = screenH / (2.f * std::max(camera->orthographicSize, 1e-4f)) * map.scaleY();
  else
    f.pixelsPerUnitAtOne = screenH / (2.f * std::tan(camera->fieldOfView * eng::Mathf::Deg2Rad * 0.5f)) * map.scaleY();
  f.objects = &objects;
  if (const eng::Light* l = objects.light) {
    f.hasLight = true;
    f.toLight = -l->transform()->forward().normalized();
    f.lightColor = l->color * l->intensity;
  }
  f.fog = eng::RenderSettings::fog();
  f.fogColor = eng::RenderSettings::fogColor();
  f.fogStart = eng::RenderSettings::fogStartDistance();
  f.fogEnd = eng::RenderSettings::fogEndDistance();

  AddMeshes(f);
  AddSprites(f);
  AddParticles(f);
  AddTexts(f, r);
  // Far to near; equal depths keep the order they were added in.
  // The sort moves small keys, not the items.
  drawOrder_.clear();
  drawOrder_.reserve(items_.size());
  for (std::size_t i = 0; i < items_.size(); ++i) drawOrder_.push_back({items_[i].depth, static_cast<int>(i)});
  if (!SortFarToNear(drawOrder_))
    std::sort(drawOrder_.begin(), drawOrder_.end(), [](const SortKey& a, const SortKey& b) {
      return a.depth != b.depth ? a.depth > b.depth : a.item < b.item;
    });
  Flush(r, map);
}

void SceneDrawer::AddMeshes(Frame& f) {
  const FrameObjects& objects = *f.objects;
  for (std::size_t k = 0; k < objects.renderers.size(); ++k) {
    eng::Renderer* rend = objects.renderers[k];
    if (Kinds::Of(rend) & Kinds::kSpriteRenderer) continue;
    const eng::MeshFilter* filter = objects.meshFilters[k];
    const eng::Mesh* mesh = filter ? filter->sharedMesh.get() : nullptr;
    if (!mesh) continue;
    const eng::Mat4 m = TimesScale(rend->transform()->localToWorldMatrix(), mesh->size);
    const Vec3 centre = m.MultiplyPoint3x4(Vec3::zero);
    const float radius = BoundingRadius(m);
    const float centreDepth = Vec3::Dot(centre - f.camPos, f.camForward);
    if (centreDepth + radius < f.nearPlane || centreDepth - radius > f.farPlane) continue;
    if (f.OutsideTarget(centre, EnclosingRadius(m))) continue;
    Color albedo(1, 1, 1, 1);
    const eng::Material* mat = rend->drawnMaterial();
    if (mat) {
      albedo = mat->color;
      if (const eng::Sprite* tex = mat->texture.get()) albedo = albedo * tex->color;
      // A reveal amount (a shield dome fading in and out) scales the alpha.
      if (mat->HasProperty("_Reveal")) albedo.a *= std::clamp(mat->GetFloat("_Reveal"), 0.f, 1.f);
    }
    if (albedo.a <= 0) continue;
    const bool flipped = m.determinant() < 0;
    // The rising cut-out: a material with "_Cutout" shows the mesh from the
    // height "_BotPos" up to that share of the way to "_TopPos" (heights of
    // the building, which stands upright on the ground).
    const bool cutout = mat && mat->HasProperty("_Cutout") && mat->HasProperty("_TopPos");
    float limit = 0;
    if (cutout) {
      const float cut = std::clamp(mat->GetFloat("_Cutout"), 0.f, 1.f);
      if (cut <= 0) continue;
      const float bottom = mat->GetFloat("_BotPos");
      limit = bottom + (mat->GetFloat("_TopPos") - bottom) * cut;
    }
    // Each corner of the shape is placed once, whatever number of its
    // triangles meet there.
    const ShapeLibrary::Indexed& shape = ShapeLibrary::IndexedTriangles(mesh->shape);
    corners_.clear();
    float lowest = limit;
    for (const Vec3& p : shape.points) {
      Vec3 world = m.MultiplyPoint3x4(p);
      lowest = std::min(lowest, world.y);
      if (cutout) world.y = std::min(world.y, limit);
      corners_.push_back(MakeCorner(world));
    }
    if (cutout && lowest >= limit) continue;  // wholly above the cut: not built yet
    // Most triangles face away: they are passed over before anything else
    // is worked out for them.
    const bool twoSided = cutout, orthographic = f.camera->orthographic;
    const std::uint32_t* index = shape.indices.data();
    for (std::size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
      Corner& a = corners_[index[i]];
      Corner& b = corners_[index[i + 1]];
      Corner& c = corners_[index[i + 2]];
      Vec3 n = Vec3::Cross(b.world - a.world, c.world - a.world);
      if (flipped) n = -n;
      if (!twoSided) {
        const float facing = orthographic ? Vec3::Dot(n, f.camForward) : Vec3::Dot(n, a.world - f.camPos);
        if (facing >= 0) continue;
      }
      AddTriangle(f, a, b, c, n, albedo, true);
    }
  }
}

void SceneDrawer::AddSprites(Frame& f) {
  for (eng::Renderer* rend : f.objects->renderers) {
    if (!(Kinds::Of(rend) & Kinds::kSpriteRenderer)) continue;
    auto* s = static_cast<eng::SpriteRenderer*>(rend);
    if (!s->sprite) continue;
    const eng::Sprite* sp = s->sprite.get();
    const eng::Mat4 m = s->transform()->localToWorldMatrix() * eng::Mat4::Scale(Vec3(sp->size.x, sp->size.y, 1));
    const Color c = sp->color * s->color;
    if (c.a <= 0) continue;
    auto quad = ShapeLibrary::Triangles("quad");
    for (std::size_t i = 0; i + 2 < quad.size(); i += 3) {
      Corner a = MakeCorner(m.MultiplyPoint3x4(quad[i]));
      Corner b = MakeCorner(m.MultiplyPoint3x4(quad[i + 1]));
      Corner d = MakeCorner(m.MultiplyPoint3x4(quad[i + 2]));
      AddTriangle(f, a, b, d, Vec3::Cross(b.world - a.world, d.world - a.world), c, false);
    }
  }
}

void SceneDrawer::Place(const Frame& f, Corner& c) {
  c.depth = Vec3::Dot(c.world - f.camPos, f.camForward);
  if (c.depth >= f.nearPlane) {
    const Vec3 p = f.project(c.world);
    c.at = f.map.ToTarget(p.x, p.y);
  }
  c.placed = true;
}

void SceneDrawer::AddTriangle(Frame& f, Corner& ca, Corner& cb, Corner& cc, Vec3 n, Color albedo, bool lit) {
  // Depths along the camera's axis, then the cut at the near plane.
  Corner* in[3] = {&ca, &cb, &cc};
  float d[3];
  int behind = 0, beyond = 0;
  for (int i = 0; i < 3; ++i) {
    if (!in[i]->placed) Place(f, *in[i]);
    d[i] = in[i]->depth;
    behind += d[i] < f.nearPlane;
    beyond += d[i] > f.farPlane;
  }
  if (behind == 3 || beyond == 3) return;
  // The corners in front keep their place on the target; a cut through the
  // near plane makes new ones. Nearly every triangle lies wholly in front.
  SDL_FPoint keptAt[4];
  float keptDepth[4];
  int n4 = 0;
  if (behind == 0) {
    for (int i = 0; i < 3; ++i) {
      keptAt[i] = in[i]->at;
      keptDepth[i] = d[i];
    }
    n4 = 3;
  } else {
    for (int i = 0; i < 3; ++i) {
      const int j = (i + 1) % 3;
      const bool inI = d[i] >= f.nearPlane, inJ = d[j] >= f.nearPlane;
      if (inI) {
        keptAt[n4] = in[i]->at;
        keptDepth[n4++] = d[i];
      }
      if (inI != inJ) {
        const float t = (f.nearPlane - d[i]) / (d[j] - d[i]);
        const Vec3 p = f.project(in[i]->world + (in[j]->world - in[i]->world) * t);
        keptAt[n4] = f.map.ToTarget(p.x, p.y);
        keptDepth[n4++] = f.nearPlane;
      }
    }
  }
  float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
  for (int i = 0; i < n4; ++i) {
    const SDL_FPoint t = keptAt[i];
    minX = std::min(minX, t.x);
    maxX = std::max(maxX, t.x);
    minY = std::min(minY, t.y);
    maxY = std::max(maxY, t.y);
  }
  if (maxX < 0 || minY > f.map.targetHeight || minX > f.map.targetWidth || maxY < 0) return;
  // A triangle whose box holds no point where a rasterizer samples a pixel
  // covers no pixel: SDL's software renderer samples at whole coordinates,
  // OpenGL at pixel centres (halves), so neither may lie in the box, widened
  // by more than the rasterizers' snapping of corners to their grid.
  if (CoversNoSample(minX, maxX) || CoversNoSample(minY, maxY)) return;
  Vec3 screen[4];
  float depth = 0;
  for (int i = 0; i < n4; ++i) {
    screen[i] = Vec3(keptAt[i].x, keptAt[i].y, keptDepth[i]);
    depth += keptDepth[i];
  }
  depth /= static_cast<float>(n4);
  Color col = albedo;
  if (lit && f.hasLight) {
    const float len = n.magnitude();
    const float lambert = len > 0 ? std::max(0.f, Vec3::Dot(n / len, f.toLight)) : 0.f;
    const float amb = look_.ambient;
    col = Color(albedo.r * (amb + (1 - amb) * lambert * f.lightColor.r),
                albedo.g * (amb + (1 - amb) * lambert * f.lightColor.g),
                albedo.b * (amb + (1 - amb) * lambert * f.lightColor.b), albedo.a);
  }
  // A triangle cut close to the near plane can reach far outside the
  // target; the rasterizer's fixed-point coordinates would overflow, so the
  // polygon is cut to a band around the target first.
  // (Nothing to cut when it lies within the band, as nearly all do.)
  // Its tiles: a cut polygon lies within the box of the uncut one.
  const DrawRuns::Area area = runs_.AreaOf(minX, minY, maxX, maxY);
  const bool reachesOut = Beyond(f.map, minX, minY, maxX, maxY);
  const float band = std::max(f.map.targetWidth, f.map.targetHeight);
  if (minX >= -band && minY >= -band && maxX <= f.map.targetWidth + band && maxY <= f.map.targetHeight + band) {
    AddPolygon(screen, n4, ToSdl(f.Fogged(col, depth)), depth, area, reachesOut);
    return;
  }
  Vec3 clipped[kMaxClipped];
  const int corners = ClipToBand(screen, n4, f.map.targetWidth, f.map.targetHeight, clipped);
  if (corners < 3) return;
  AddPolygon(clipped, corners, ToSdl(f.Fogged(col, depth)), depth, area, reachesOut);
}

void SceneDrawer::AddPolygon(const Vec3* screen, int n, SDL_Color color, float depth, DrawRuns::Area area,
                             bool reachesOut) {
  for (int i = 1; i + 1 < n; ++i) {
    Item it{depth, static_cast<int>(vertices_.size()), 3, area, reachesOut};
    for (int k : {0, i, i + 1}) vertices_.push_back(SDL_Vertex{{screen[k].x, screen[k].y}, color, {0, 0}});
    items_.push_back(it);
    ++triangles_;
  }
}

void SceneDrawer::AddParticles(Frame& f) {
  for (eng::ParticleSystem* ps : f.objects->particleSystems) {
    for (const eng::Particle& p : ps->particles()) {
      const float depth = Vec3::Dot(p.position - f.camPos, f.camForward);
      if (depth < f.nearPlane || depth > f.farPlane || p.color.a <= 0) continue;
      const Vec3 s = f.project(p.position);
      const SDL_FPoint c = f.map.ToTarget(s.x, s.y);
      // Particles stay small quads: a particle close to the camera does not
      // cover the picture.
      const float half =
          std::clamp(0.5f * p.size * f.PixelsPerUnit(depth), 1.f, std::max(1.f, 0.5f * look_.particleMaxPixels));
      if (c.x + half < 0 || c.y + half < 0 || c.x - half > f.map.targetWidth || c.y - half > f.map.targetHeight)
        continue;
      const SDL_Color col = ToSdl(f.Fogged(p.color, depth));
      Item it{depth, static_cast<int>(vertices_.size()), 6,
              runs_.AreaOf(c.x - half, c.y - half, c.x + half, c.y + half),
              Beyond(f.map, c.x - half, c.y - half, c.x + half, c.y + half)};
      const SDL_FPoint q[4] = {
          {c.x - half, c.y - half}, {c.x + half, c.y - half}, {c.x + half, c.y + half}, {c.x - half, c.y + half}};
      for (int k : {0, 1, 2, 0, 2, 3}) vertices_.push_back(SDL_Vertex{q[k], col, {0, 0}});
      items_.push_back(it);
      ++particles_;
    }
  }
}

void SceneDrawer::AddTexts(Frame& f, SDL_Renderer* r) {
  for (eng::TextMesh* tm : f.objects->texts) {
    if (tm->text.empty() || tm->color.a <= 0) continue;
    const Vec3 pos = tm->transform()->position();
    const float depth = Vec3::Dot(pos - f.camPos, f.camForward);
    if (depth < f.nearPlane || depth > f.farPlane) continue;
    // A line is characterSize x fontSize / 10 world units high (13 points
    // when the size is left at 0), scaled with the object.
    const float points = tm->fontSize > 0 ? static_cast<float>(tm->fontSize) : 13.f;
    const float worldHeight = tm->characterSize * points * 0.1f * std::fabs(tm->transform()->lossyScale().y);
    const float wanted = worldHeight * f.PixelsPerUnit(depth);
    // A label passing the camera would fill the picture with a few glyphs.
    if (wanted > static_cast<float>(look_.worldTextMaxPixels)) continue;
    // Far labels too small to read are left out rather than piled up.
    if (wanted < look_.worldTextHidePixels) continue;
    const int pixels = std::max(look_.worldTextMinPixels, static_cast<int>(wanted));
    const Vec3 s = f.project(pos);
    const SDL_FPoint c = f.map.ToTarget(s.x, s.y);
    // A text wholly beside, above or below the picture is passed over before
    // it is rendered: its one line is less than two pixel sizes high and
    // less than two pixel sizes wide per byte of the text.
    const float reachX = 2.f * static_cast<float>(pixels) * static_cast<float>(tm->text.size());
    const float reachY = 2.f * static_cast<float>(pixels);
    if (c.x + reachX < 0 || c.x - reachX > f.map.targetWidth || c.y + reachY < 0 || c.y - reachY > f.map.targetHeight)
      continue;
    const TextRenderer::Drawn d = text_.Get(r, tm->text, pixels, 0, eng::AlignmentX(tm->anchor));
    if (!d.texture) continue;
    const float w = static_cast<float>(d.width), h = static_cast<float>(d.height);
    SDL_FRect rect{c.x - w * eng::AlignmentX(tm->anchor), c.y - h * eng::AlignmentFromTop(tm->anchor), w, h};
    items_.push_back(Item{depth - look_.worldTextDepthBias, static_cast<int>(textDraws_.size()), 0,
                          runs_.AreaOf(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h), false});
    textDraws_.push_back(TextDraw{d.texture, rect, ToSdl(f.Fogged(tm->color, depth))});
    ++texts_;
  }
}

void SceneDrawer::Flush(SDL_Renderer* r, const ScreenMap& map) {
  // Runs of solid triangles go in one call; opaque runs skip blending, which
  // the software renderer does per pixel. Draws that share no pixel may go
  // in either order, so each joins the newest run when that is of its kind,
  // else the earliest one of its kind that it may join.
  // Triangles that reach beyond the target have runs of their own: OpenGL
  // cuts every triangle of a call at the picture's edges once one of them
  // needs it, which costs Mesa's software driver far more than a call.
  enum Kind { kOpaque, kSeeThrough, kText, kOpaqueBeyond, kSeeThroughBeyond };
  for (const SortKey& key : drawOrder_) {
    const Item& it = items_[static_cast<std::size_t>(key.item)];
    if (it.count == 0) {
      runs_.Add(it.area, kText, false);
      continue;
    }
    const bool seeThrough = vertices_[static_cast<std::size_t>(it.first)].color.a < 255;
    runs_.Add(it.area,
              it.reachesOut ? (seeThrough ? kSeeThroughBeyond : kOpaqueBeyond) : (seeThrough ? kSeeThrough : kOpaque));
  }
  runs_.Order(runOrder_, runStarts_);
  // The i-th item in drawing order.
  auto ItemAt = [&](int i) -> const Item& {
    const SortKey& key = drawOrder_[static_cast<std::size_t>(runOrder_[static_cast<std::size_t>(i)])];
    return items_[static_cast<std::size_t>(key.item)];
  };
  int previous = -1;  // the kind of the run drawn last
  for (int run = 0; run < runs_.runs(); ++run) {
    const int begin = runStarts_[static_cast<std::size_t>(run)], end = runStarts_[static_cast<std::size_t>(run) + 1];
    if (runs_.kindOf(run) == kText) {
      previous = kText;
      for (int i = begin; i < end; ++i) {
        const TextDraw& t = textDraws_[static_cast<std::size_t>(ItemAt(i).first)];
        SDL_SetTextureColorMod(t.texture, t.tint.r, t.tint.g, t.tint.b);
        SDL_SetTextureAlphaMod(t.texture, t.tint.a);
        SDL_RenderCopyF(r, t.texture, nullptr, &t.rect);
        ++drawCalls_;
      }
      continue;
    }
    batch_.clear();
    for (int i = begin; i < end; ++i) {
      const Item& it = ItemAt(i);
      batch_.insert(batch_.end(), vertices_.begin() + it.first, vertices_.begin() + it.first + it.count);
    }
    const int kind = runs_.kindOf(run);
    const bool blends = kind == kSeeThrough || kind == kSeeThroughBeyond;
    // The renderer joins calls that follow one another with the same
    // blending into one; a run beyond the edges next to one within them
    // is kept apart.
    const bool beyond = kind == kOpaqueBeyond || kind == kSeeThroughBeyond;
    if (previous >= 0 && previous != kText && (previous == kSeeThrough || previous == kSeeThroughBeyond) == blends &&
        (previous == kOpaqueBeyond || previous == kSeeThroughBeyond) != beyond)
      SDL_RenderFlush(r);
    previous = kind;
    SDL_SetRenderDrawBlendMode(r, blends ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(r, nullptr, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
    ++drawCalls_;
  }
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

}  // namespace frontend
