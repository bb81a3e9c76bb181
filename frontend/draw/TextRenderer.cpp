/*
 * Renders texts into white textures and keeps both fonts and textures for reuse. Get looks in the
 * cache first and only on a miss opens the font, renders a surface and uploads it; EndFrame
 * advances the frame count by which unused entries age. If the library or the font cannot be
 * started, ok_ stays false and Get and Measure answer empty results. StripRichText stands apart
 * and works on strings alone.
 */
#include "frontend/draw/TextRenderer.h"

#include <algorithm>

#include "frontend/Warn.h"

namespace frontend {

TextRenderer::TextRenderer(std::string fontFile) : fontFile_(std::move(fontFile)) {
  // TTF_Quit must match only our own TTF_Init, so ttfStarted_ stays false when the library was
  // already running.
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) {
      Warn(std::string("cannot start SDL2_ttf: ") + TTF_GetError() + "; texts are not drawn");
      return;
    }
    ttfStarted_ = true;
  }
  // Opening one size early shows whether the file is usable; the font is kept as the first entry
  // of fonts_.
  TTF_Font* probe = TTF_OpenFont(fontFile_.c_str(), 16);
  if (!probe) {
    Warn("cannot open the font " + fontFile_ + ": " + TTF_GetError() + "; texts are not drawn");
    return;
  }
  fonts_[16] = probe;
  ok_ = true;
}

TextRenderer::~TextRenderer() {
  // Fonts must be closed before TTF_Quit shuts the library down.
  Clear();
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
  fonts_.clear();
  if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextRenderer::Font(int pixels) {
  pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
  auto it = fonts_.find(pixels);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fontFile_.c_str(), pixels);
  // A failed open is stored as null too, so that size is not tried again; callers test for null.
  fonts_[pixels] = f;
  return f;
}

SDL_Point TextRenderer::Measure(const std::string& text, int pixels) {
  SDL_Point p{0, 0};
  if (!ok_) return p;
  if (TTF_Font* f = Font(pixels)) TTF_SizeUTF8(f, text.c_str(), &p.x, &p.y);
  return p;
}

TextRenderer::Drawn TextRenderer::Get(SDL_Renderer* r, const std::string& text, int pixels, int wrapWidth,
                                      float alignX) {
  if (!ok_ || text.empty()) return {};
  // Clamped before the key is made, so sizes 2 and 4 share one entry.
  pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
  const int align = alignX < 0.25f ? 0 : alignX < 0.75f ? 1 : 2;
  const int wrap = std::max(0, wrapWidth);
  auto it = cache_.find(std::make_tuple(std::string_view(text), pixels, wrap, align));
  if (it != cache_.end()) {
    it->second.lastUsed = frame_;
    return it->second.drawn;
  }
  TTF_Font* f = Font(pixels);
  if (!f) return {};
  // Alignment is a setting of the font, which all texts of this size share, so it is set again
  // before each rendering.
  TTF_SetFontWrappedAlign(f, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                             : align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                          : TTF_WRAPPED_ALIGN_RIGHT);
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = wrapWidth > 0
                       ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrapWidth))
                       : TTF_RenderUTF8_Blended(f, text.c_str(), white);
  if (!s) return {};
  Drawn d;
  // The texture belongs to `r`, but the key does not name the renderer: use one renderer until
  // Clear.
  d.texture = SDL_CreateTextureFromSurface(r, s);
  d.width = s->w;
  d.height = s->h;
  SDL_FreeSurface(s);
  // Failures are not cached, so the next call tries again.
  if (!d.texture) return {};
  SDL_SetTextureBlendMode(d.texture, SDL_BLENDMODE_BLEND);
  cache_.emplace(std::make_tuple(text, pixels, wrap, align), Entry{d, frame_});
  return d;
}

void TextRenderer::EndFrame() {
  ++frame_;
  constexpr long long kKeepFrames = 30;
  for (auto it = cache_.begin(); it != cache_.end();) {
    // A text last used in frame 10 is freed when frame_ reaches 41.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(it->second.drawn.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextRenderer::Clear() {
  for (auto& [key, e] : cache_) SDL_DestroyTexture(e.drawn.texture);
  cache_.clear();
}

std::string StripRichText(const std::string& text) {
  static const char* const kTags[] = {"b", "i", "color", "size", "material", "quad"};
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      const std::size_t close = text.find('>', i);
      if (close != std::string::npos) {
        std::string tag = text.substr(i + 1, close - i - 1);
        if (!tag.empty() && tag[0] == '/') tag.erase(0, 1);
        // Both "color=red" and "/color" come down to "color" here. Names are case-sensitive.
        tag = tag.substr(0, tag.find('='));
        bool known = false;
        for (const char* k : kTags) known = known || tag == k;
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    // An unknown tag or a lone '<' stays visible. Only one character is copied, so a tag right
    // behind it is still found: "<<b>" gives "<".
    out += text[i++];
  }
  return out;
}

}  // namespace frontend
