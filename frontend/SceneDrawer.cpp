/*
 * Draws the 3D part of the scene with SDL's 2D renderer, which has no depth buffer, by painting
 * from far to near. Draw gathers the scene's drawable components and the camera's values into a
 * Frame, then the Add steps turn them into items: ranges of screen-space vertices in vertices_, or
 * text textures. The items are sorted by depth and Flush paints them in that order. Each item has
 * a single depth, so overlap is settled per triangle, particle or label and not per pixel. Both
 * lists are emptied at the start of every Draw.
 */
#include "frontend/SceneDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/Light.h"
#include "engine/camera/RenderSettings.h"
#include "engine/camera/Renderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/math/Mat4.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/MediaAssets.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiCamera.h"
#include "frontend/SdlColor.h"
#include "frontend/ShapeLibrary.h"

namespace frontend {

using eng::Color;
using eng::Vec3;

// What the Add steps share during one Draw. The camera, planes and pixel scale have no defaults,
// so Draw must fill them before the first Add step runs.
struct SceneDrawer::Frame {
  const eng::Camera* camera;
  eng::CameraView view;  // the camera's pose and lens, read once
  std::vector<eng::Renderer*> renderers;
  std::vector<eng::ParticleSystem*> particleSystems;
  std::vector<eng::TextMesh*> texts;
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

  // Perspective size shrinks with depth: 800 pixels per unit at depth 1 is 80 at depth 10. The
  // floor on depth avoids dividing by zero.
  float PixelsPerUnit(float depth) const {
    return camera->orthographic ? pixelsPerUnitAtOne : pixelsPerUnitAtOne / std::max(depth, 1e-4f);
  }
  Color Fogged(Color c, float depth) const {
    if (!fog) return c;
    const float span = fogEnd - fogStart;
    // The share of the object's own colour that is left: with fog from 20 to 60, depth 30 keeps
    // (60 - 30) / 40 = 0.75. When the end is not beyond the start, the fog becomes a hard step at
    // fogEnd.
    const float keep = span > 0 ? std::clamp((fogEnd - depth) / span, 0.f, 1.f) : (depth < fogEnd ? 1.f : 0.f);
    return Color(fogColor.r + (c.r - fogColor.r) * keep, fogColor.g + (c.g - fogColor.g) * keep,
                 fogColor.b + (c.b - fogColor.b) * keep, c.a);
  }
};

namespace {

// The radius of the unit box under M: a quick test for objects wholly
// behind the camera.
float BoundingRadius(const eng::Mat4& m) {
  float r = 0;
  for (int i = 0; i < 3; ++i) {
    const eng::Vec4 c = m.GetColumn(i);
    r = std::max(r, std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z));
  }
  // Half the diagonal of a unit cube is sqrt(3) / 2, about 0.866; scaling it by the longest axis
  // covers the box whenever the axes are perpendicular.
  return r * 0.8660254f;
}

}  // namespace

// Cuts a convex polygon to the target plus a margin as wide as its longer side: for 540 x 960, x
// runs from -960 to 1500 and y from -960 to 1920. Returns the corner count, 0 when nothing is
// left; `out` needs room for kMaxClipped corners. Each edge can add one corner to a convex shape,
// so the four corners AddTriangle may pass can become eight.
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
      // The side crosses the limit, so a corner is added there. The two ends lie on different
      // sides, which keeps the divisor from being zero: from x -1960 to 40 with limit -960, t is
      // 1000 / 2000 = 0.5. Depth in z is interpolated along with x and y.
      if (inside(p) != inside(q) && m < kMaxClipped) {
        const float t = (limit - p[axis]) / (q[axis] - p[axis]);
        b[m++] = p + (q - p) * t;
      }
    }
    // The result of this edge is the input of the next.
    count = m;
    std::copy(b, b + count, a);
  }
  std::copy(a, a + count, out);
  return count;
}

// Without a camera, or when its view cannot be had, nothing is painted and the counters stay at
// zero.
void SceneDrawer::Draw(SDL_Renderer* r, const ScreenMap& map, const eng::Camera* camera) {
  triangles_ = particles_ = texts_ = 0;
  vertices_.clear();
  items_.clear();
  if (!camera) return;
  Frame f;
  f.camera = camera;
  if (!eng::UiCamera::View(camera, f.view)) return;
  f.map = map;
  f.camPos = camera->transform()->position();
  f.camForward = camera->transform()->forward();
  // Kept above zero so that later perspective work never meets a depth of zero or less.
  f.nearPlane = std::max(camera->nearClipPlane, 1e-3f);
  f.farPlane = camera->farClipPlane;
  const float screenH = static_cast<float>(eng::Screen::height());
  // Screen height over visible world height, then scaled to target pixels. With a height of 1920
  // and scaleY 0.5, orthographic size 5 gives 1920 / 10 * 0.5 = 96, and a 60 degree field of view
  // gives about 831 at depth 1.
  if (camera->orthographic)
    f.pixelsPerUnitAtOne = screenH / (2.f * std::max(camera->orthographicSize, 1e-4f)) * map.scaleY();
  else
    f.pixelsPerUnitAtOne = screenH / (2.f * std::tan(camera->fieldOfView * eng::Mathf::Deg2Rad * 0.5f)) * map.scaleY();
  // One walk over the scene's objects for everything drawn in 3D.
  for (eng::GameObject* go : eng::detail::GameObjectsInOrder(false)) {
    if (!go->activeInHierarchy()) continue;
    for (const auto& c : go->components()) {
      eng::Component* comp = c.get();
      // Sprite renderers land in this list too; AddMeshes skips them and AddSprites picks them
      // out.
      if (auto* rend = dynamic_cast<eng::Renderer*>(comp)) {
        if (rend->enabled()) f.renderers.push_back(rend);
      } else if (auto* ps = dynamic_cast<eng::ParticleSystem*>(comp)) {
        if (ps->enabled()) f.particleSystems.push_back(ps);
      } else if (auto* tm = dynamic_cast<eng::TextMesh*>(comp)) {
        f.texts.push_back(tm);
      } else if (auto* l = dynamic_cast<eng::Light*>(comp)) {
        // The first enabled light in the walk lights the scene; later ones are ignored.
        if (l->enabled() && !f.hasLight) {
          f.hasLight = true;
          f.toLight = -l->transform()->forward().normalized();
          f.lightColor = l->color * l->intensity;
        }
      }
    }
  }
  f.fog = eng::RenderSettings::fog();
  f.fogColor = eng::RenderSettings::fogColor();
  f.fogStart = eng::RenderSettings::fogStartDistance();
  f.fogEnd = eng::RenderSettings::fogEndDistance();

  // The order of these four calls matters at equal depth: what is added later is painted on top,
  // so text covers particles, and particles cover sprites and meshes.
  AddMeshes(f);
  AddSprites(f);
  AddParticles(f);
  AddTexts(f, r);
  // Far to near; equal depths keep the order they were added in.
  for (std::size_t i = 0; i < items_.size(); ++i) items_[i].order = static_cast<int>(i);
  // std::sort is not stable, hence the explicit order number; without it, surfaces of equal depth
  // could swap from frame to frame.
  std::sort(items_.begin(), items_.end(),
            [](const Item& a, const Item& b) { return a.depth != b.depth ? a.depth > b.depth : a.order < b.order; });
  Flush(r);
}

void SceneDrawer::AddMeshes(Frame& f) {
  for (eng::Renderer* rend : f.renderers) {
    if (dynamic_cast<eng::SpriteRenderer*>(rend)) continue;
    auto* filter = rend->gameObject()->GetComponent<eng::MeshFilter>();
    const eng::Mesh* mesh = filter ? filter->sharedMesh.get() : nullptr;
    if (!mesh) continue;
    // The library's shapes are scaled to the mesh's size first and then placed in the world by the
    // object's transform.
    const eng::Mat4 m = rend->transform()->localToWorldMatrix() * eng::Mat4::Scale(mesh->size);
    const Vec3 centre = m.MultiplyPoint3x4(Vec3::zero);
    const float radius = BoundingRadius(m);
    const float centreDepth = Vec3::Dot(centre - f.camPos, f.camForward);
    // Only objects wholly before the near plane or wholly past the far plane are dropped; one that
    // straddles a plane goes on to the per-triangle tests.
    if (centreDepth + radius < f.nearPlane || centreDepth - radius > f.farPlane) continue;
    Color albedo(1, 1, 1, 1);
    const eng::Material* mat = rend->drawnMaterial();
    if (mat) {
      albedo = mat->color;
      if (const eng::Sprite* tex = mat->texture.get()) albedo = albedo * tex->color;
    }
    if (albedo.a <= 0) continue;
    // A mirroring scale, such as -1 on one axis, reverses the winding of the triangles, so
    // AddTriangle has to turn the normal back.
    const bool flipped = m.determinant() < 0;
    auto tris = ShapeLibrary::Triangles(mesh->shape);
    // The rising cut-out: a material with "_Cutout" shows the mesh from the
    // height "_BotPos" up to that share of the way to "_TopPos" (heights of
    // the building, which stands upright on the ground).
    if (mat && mat->HasProperty("_Cutout") && mat->HasProperty("_TopPos")) {
      const float cut = std::clamp(mat->GetFloat("_Cutout"), 0.f, 1.f);
      if (cut <= 0) continue;
      const float bottom = mat->GetFloat("_BotPos");
      // With bottom 2, top 10 and a cut of 0.5, the limit is 2 + 8 * 0.5 = 6.
      const float limit = bottom + (mat->GetFloat("_TopPos") - bottom) * cut;
      auto place = [&](Vec3 p) {
        Vec3 q = m.MultiplyPoint3x4(p);
        // Corners above the limit are pressed down to it and not cut off, so the upper part
        // collapses into a flat lid at that height.
        q.y = std::min(q.y, limit);
        return q;
      };
      for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
        AddTriangle(f, place(tris[i]), place(tris[i + 1]), place(tris[i + 2]), albedo, true, true, flipped);
      continue;
    }
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
      AddTriangle(f, m.MultiplyPoint3x4(tris[i]), m.MultiplyPoint3x4(tris[i + 1]), m.MultiplyPoint3x4(tris[i + 2]),
                  albedo, true, false, flipped);
  }
}

void SceneDrawer::AddSprites(Frame& f) {
  for (eng::Renderer* rend : f.renderers) {
    auto* s = dynamic_cast<eng::SpriteRenderer*>(rend);
    if (!s || !s->sprite) continue;
    const eng::Sprite* sp = s->sprite.get();
    const eng::Mat4 m = s->transform()->localToWorldMatrix() * eng::Mat4::Scale(Vec3(sp->size.x, sp->size.y, 1));
    const Color c = sp->color * s->color;
    if (c.a <= 0) continue;
    // Sprites are unlit and two-sided, so the winding of the quad has no effect and `flipped` can
    // stay false.
    auto quad = ShapeLibrary::Triangles("quad");
    for (std::size_t i = 0; i + 2 < quad.size(); i += 3)
      AddTriangle(f, m.MultiplyPoint3x4(quad[i]), m.MultiplyPoint3x4(quad[i + 1]), m.MultiplyPoint3x4(quad[i + 2]), c,
                  false, true, false);
  }
}

// Takes world-space corners through culling, lighting, the near cut and projection, and ends in
// AddPolygon. The colour is settled once for the whole triangle, which gives flat shading.
void SceneDrawer::AddTriangle(Frame& f, Vec3 a, Vec3 b, Vec3 c, Color albedo, bool lit, bool twoSided, bool flipped) {
  Vec3 n = Vec3::Cross(b - a, c - a);
  if (flipped) n = -n;
  // Negative means the face looks towards the viewer. In perspective the sight line runs from the
  // camera to the corner; in orthographic all sight lines are parallel to the camera's forward. A
  // triangle seen edge-on gives 0 and is dropped unless it is two-sided.
  const float facing = f.camera->orthographic ? Vec3::Dot(n, f.camForward) : Vec3::Dot(n, a - f.camPos);
  if (facing >= 0 && !twoSided) return;
  Color col = albedo;
  if (lit && f.hasLight) {
    const float len = n.magnitude();
    // The normal is not unit length yet, and a triangle without area has length 0, so it gets
    // ambient light only.
    const float lambert = len > 0 ? std::max(0.f, Vec3::Dot(n / len, f.toLight)) : 0.f;
    const float amb = look_.ambient;
    // Ambient is the floor and the light fills the rest: ambient 0.4, lambert 0.5 and a white
    // light of intensity 1 give 0.4 + 0.6 * 0.5 = 0.7 of the albedo. With no light in the scene
    // the albedo is used unchanged.
    col = Color(albedo.r * (amb + (1 - amb) * lambert * f.lightColor.r),
                albedo.g * (amb + (1 - amb) * lambert * f.lightColor.g),
                albedo.b * (amb + (1 - amb) * lambert * f.lightColor.b), albedo.a);
  }
  // Depths along the camera's axis, then the cut at the near plane.
  const Vec3 in[3] = {a, b, c};
  float d[3];
  int behind = 0, beyond = 0;
  for (int i = 0; i < 3; ++i) {
    d[i] = Vec3::Dot(in[i] - f.camPos, f.camForward);
    behind += d[i] < f.nearPlane;
    beyond += d[i] > f.farPlane;
  }
  // The far plane only drops whole triangles; one that crosses it is drawn in full.
  if (behind == 3 || beyond == 3) return;
  Vec3 kept[4];
  float keptDepth[4];
  int n4 = 0;
  // Walks the sides, keeping corners in front of the near plane and adding one where a side
  // crosses it. One corner behind leaves four corners, two behind leave three. This must come
  // before projection, because a perspective divide at or behind the camera gives no usable
  // position.
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3;
    const bool inI = d[i] >= f.nearPlane, inJ = d[j] >= f.nearPlane;
    if (inI) {
      kept[n4] = in[i];
      keptDepth[n4++] = d[i];
    }
    if (inI != inJ) {
      // With the near plane at 0.5 and depths 1 and -1, t is -0.5 / -2 = 0.25, a quarter of the
      // way along the side.
      const float t = (f.nearPlane - d[i]) / (d[j] - d[i]);
      kept[n4] = in[i] + (in[j] - in[i]) * t;
      keptDepth[n4++] = f.nearPlane;
    }
  }
  Vec3 screen[4];
  float depth = 0;
  float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
  for (int i = 0; i < n4; ++i) {
    const Vec3 p = f.view.WorldToScreenPoint(kept[i]);
    const SDL_FPoint t = f.map.ToTarget(p.x, p.y);
    screen[i] = Vec3(t.x, t.y, keptDepth[i]);
    depth += keptDepth[i];
    minX = std::min(minX, t.x);
    maxX = std::max(maxX, t.x);
    minY = std::min(minY, t.y);
    maxY = std::max(maxY, t.y);
  }
  if (maxX < 0 || minY > f.map.targetHeight || minX > f.map.targetWidth || maxY < 0) return;
  // The mean depth of the kept corners serves both the fog and the sorting.
  depth /= static_cast<float>(n4);
  // A triangle cut close to the near plane can reach far outside the
  // target; the rasterizer's fixed-point coordinates would overflow, so the
  // polygon is cut to a band around the target first.
  Vec3 clipped[kMaxClipped];
  const int corners = ClipToBand(screen, n4, f.map.targetWidth, f.map.targetHeight, clipped);
  if (corners < 3) return;
  AddPolygon(clipped, corners, ToSdl(f.Fogged(col, depth)), depth);
}

// Splits the polygon into a fan around corner 0, which needs it to be convex: five corners give
// (0,1,2), (0,2,3) and (0,3,4). Items store an index into vertices_, as a pointer would dangle
// when the vector grows.
void SceneDrawer::AddPolygon(const Vec3* screen, int n, SDL_Color color, float depth) {
  for (int i = 1; i + 1 < n; ++i) {
    Item it{depth, 0, static_cast<int>(vertices_.size()), 3, nullptr, {}, {}};
    for (int k : {0, i, i + 1}) vertices_.push_back(SDL_Vertex{{screen[k].x, screen[k].y}, color, {0, 0}});
    items_.push_back(it);
    ++triangles_;
  }
}

void SceneDrawer::AddParticles(Frame& f) {
  for (eng::ParticleSystem* ps : f.particleSystems) {
    for (const eng::Particle& p : ps->particles()) {
      const float depth = Vec3::Dot(p.position - f.camPos, f.camForward);
      if (depth < f.nearPlane || depth > f.farPlane || p.color.a <= 0) continue;
      const Vec3 s = f.view.WorldToScreenPoint(p.position);
      const SDL_FPoint c = f.map.ToTarget(s.x, s.y);
      // Particles stay small quads: a particle close to the camera does not
      // cover the picture.
      const float half =
          std::clamp(0.5f * p.size * f.PixelsPerUnit(depth), 1.f, std::max(1.f, 0.5f * look_.particleMaxPixels));
      if (c.x + half < 0 || c.y + half < 0 || c.x - half > f.map.targetWidth || c.y - half > f.map.targetHeight)
        continue;
      const SDL_Color col = ToSdl(f.Fogged(p.color, depth));
      Item it{depth, 0, static_cast<int>(vertices_.size()), 6, nullptr, {}, {}};
      const SDL_FPoint q[4] = {
          {c.x - half, c.y - half}, {c.x + half, c.y - half}, {c.x + half, c.y + half}, {c.x - half, c.y + half}};
      // Two triangles that share the diagonal from corner 0 to corner 2, stored as one item of six
      // vertices.
      for (int k : {0, 1, 2, 0, 2, 3}) vertices_.push_back(SDL_Vertex{q[k], col, {0, 0}});
      items_.push_back(it);
      ++particles_;
    }
  }
}

void SceneDrawer::AddTexts(Frame& f, SDL_Renderer* r) {
  for (eng::TextMesh* tm : f.texts) {
    if (tm->text.empty() || tm->color.a <= 0) continue;
    const Vec3 pos = tm->transform()->position();
    const float depth = Vec3::Dot(pos - f.camPos, f.camForward);
    if (depth < f.nearPlane || depth > f.farPlane) continue;
    // A line is characterSize x fontSize / 10 world units high (13 points
    // when the size is left at 0), scaled with the object.
    const float points = tm->fontSize > 0 ? static_cast<float>(tm->fontSize) : 13.f;
    // Character size 0.1 with font size 40 gives 0.1 * 40 * 0.1 = 0.4 units at scale 1, or 40
    // pixels at 100 pixels per unit.
    const float worldHeight = tm->characterSize * points * 0.1f * std::fabs(tm->transform()->lossyScale().y);
    const float wanted = worldHeight * f.PixelsPerUnit(depth);
    // A label passing the camera would fill the picture with a few glyphs.
    if (wanted > static_cast<float>(look_.worldTextMaxPixels)) continue;
    // Far labels too small to read are left out rather than piled up.
    if (wanted < look_.worldTextHidePixels) continue;
    const int pixels = std::max(look_.worldTextMinPixels, static_cast<int>(wanted));
    // The item keeps this raw texture pointer until Flush, so the texture has to stay alive until
    // the end of Draw.
    const TextRenderer::Drawn d = text_.Get(r, tm->text, pixels, 0, eng::AlignmentX(tm->anchor));
    if (!d.texture) continue;
    const Vec3 s = f.view.WorldToScreenPoint(pos);
    const SDL_FPoint c = f.map.ToTarget(s.x, s.y);
    const float w = static_cast<float>(d.width), h = static_cast<float>(d.height);
    // The anchor decides which point of the rectangle sits on the object's position; a share of
    // 0.5 on both axes centres the label there.
    SDL_FRect rect{c.x - w * eng::AlignmentX(tm->anchor), c.y - h * eng::AlignmentFromTop(tm->anchor), w, h};
    items_.push_back(
        Item{depth - look_.worldTextDepthBias, 0, 0, 0, d.texture, rect, ToSdl(f.Fogged(tm->color, depth))});
    ++texts_;
  }
}

void SceneDrawer::Flush(SDL_Renderer* r) {
  // Runs of solid triangles go in one call; opaque runs skip blending, which
  // the software renderer does per pixel.
  batch_.clear();
  bool batchBlends = false;
  auto drawBatch = [&] {
    if (batch_.empty()) return;
    SDL_SetRenderDrawBlendMode(r, batchBlends ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(r, nullptr, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
    batch_.clear();
  };
  for (const Item& it : items_) {
    if (it.texture) {
      // Triangles collected so far are farther away or were added earlier, so they must be painted
      // before the label.
      drawBatch();
      SDL_SetTextureColorMod(it.texture, it.tint.r, it.tint.g, it.tint.b);
      SDL_SetTextureAlphaMod(it.texture, it.tint.a);
      SDL_RenderCopyF(r, it.texture, nullptr, &it.rect);
      continue;
    }
    // The first vertex speaks for the whole item, because AddPolygon and AddParticles give all
    // vertices of an item one colour. Text items have left the loop by now; they own no vertices.
    const bool blends = vertices_[static_cast<std::size_t>(it.first)].color.a < 255;
    if (blends != batchBlends) {
      drawBatch();
      batchBlends = blends;
    }
    batch_.insert(batch_.end(), vertices_.begin() + it.first, vertices_.begin() + it.first + it.count);
  }
  // The last run has no following item to trigger its drawing.
  drawBatch();
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

}  // namespace frontend
