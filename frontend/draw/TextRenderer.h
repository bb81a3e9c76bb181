#pragma once
// Texts through SDL2_ttf: fonts opened once per pixel size, each text drawn
// white into a texture (tinted when copied) and kept while it is used; a text
// not drawn for a while is freed.

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace frontend {

class TextRenderer {
 public:
  explicit TextRenderer(std::string fontFile);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  bool ok() const { return ok_; }

  struct Drawn {
    SDL_Texture* texture = nullptr;  // owned by the renderer's cache
    int width = 0, height = 0;
  };
  // The text at a pixel size, wrapped at `wrapWidth` pixels (0: no wrap),
  // lines aligned by alignX (0 left, 0.5 centre, 1 right).
  Drawn Get(SDL_Renderer* r, const std::string& text, int pixels, int wrapWidth, float alignX);
  // Width and height of one unwrapped line at a pixel size.
  SDL_Point Measure(const std::string& text, int pixels);
  // Frees the textures not used in the last frames; call once per frame.
  void EndFrame();
  // Drops every texture (the renderer they belong to goes away).
  void Clear();

  static constexpr int kMinPixels = 4, kMaxPixels = 300;

 private:
  TTF_Font* Font(int pixels);
  std::string fontFile_;
  bool ok_ = false;
  bool ttfStarted_ = false;
  std::map<int, TTF_Font*> fonts_;
  struct Entry {
    Drawn drawn;
    long long lastUsed = 0;
  };
  // Found by a key that views the text, so a look-up copies no string.
  std::map<std::tuple<std::string, int, int, int>, Entry, std::less<>> cache_;
  long long frame_ = 0;
};

// The visible text of a rich text: the markup tags (<b>, <color=...>,
// <size=...>, closing tags) removed.
std::string StripRichText(const std::string& text);

}  // namespace frontend
