/*
 * Paints live particles as flat two-tone discs on the target and decides whether an object's
 * emitters belong to the canvases. FrameObjects::Collect asks the same question to leave those
 * emitters out of its list, so both sides must keep using OnCanvas.
 */
#include "frontend/draw/CanvasParticles.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "frontend/draw/FrameObjects.h"
#include "frontend/draw/Painter.h"
#include "frontend/draw/SdlColor.h"

namespace frontend {

namespace {
constexpr int kSides = 12;

void Disc(SDL_Renderer* r, SDL_FPoint c, float radius, SDL_Color color) {
  std::array<SDL_FPoint, kSides> ring;
  for (int i = 0; i < kSides; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSides;
    ring[static_cast<std::size_t>(i)] = {c.x + radius * std::cos(a), c.y + radius * std::sin(a)};
  }
  Painter::Fill(r, ring, color);
}
}  // namespace

bool CanvasParticles::OnCanvas(const eng::GameObject* go) {
  return go && (go->layer() == kUiLayer || Kinds::First<const eng::Component>(go, Kinds::kUIParticle));
}

int CanvasParticles::Draw(SDL_Renderer* r, const ScreenMap& map, const eng::ParticleSystem& ps) {
  int drawn = 0;
  for (const eng::Particle& p : ps.particles()) {
    const SDL_Color c = ToSdl(p.color);
    if (c.a == 0) continue;
    const SDL_FPoint at = map.ToTarget(p.position.x, p.position.y);
    // The size is a diameter: size 20 at a vertical scale of 0.5 gives radius 5. Tiny particles
    // keep a radius of one pixel.
    const float radius = std::max(1.f, 0.5f * p.size * map.scaleY());
    const SDL_Color rim{static_cast<Uint8>(c.r * 3 / 4), static_cast<Uint8>(c.g * 3 / 4), static_cast<Uint8>(c.b / 2),
                        c.a};
    // The rim is a whole disc, so it goes first; the body then leaves its outer quarter showing.
    Disc(r, at, radius, rim);
    Disc(r, at, radius * 0.75f, c);
    ++drawn;
  }
  return drawn;
}

}  // namespace frontend
