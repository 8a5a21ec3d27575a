#pragma once
// The canvas's one font: DejaVu Sans with Latin, Cyrillic and the
// punctuation our texts use (dashes, quotes, the ellipsis, the number sign),
// baked once per process into a glyph atlas. It lives in memory, so texts
// can be measured and checked without a window.

#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>

struct ImFont;
struct ImFontAtlas;

namespace engine {

class CanvasFont {
 public:
  // The font, baked on first use.
  static CanvasFont& Shared();

  ImFont& font() const { return *font_; }
  ImFontAtlas& atlas() const { return *atlas_; }
  // Pixel height the glyphs were baked at; other sizes scale from it.
  float bakedSize() const;
  // The atlas as RGBA pixels, for the GPU.
  void Pixels(const std::uint8_t*& rgba, int& width, int& height) const;
  // The texture id draw lists carry for the atlas.
  static void* TextureId();

  // Whether every character of a UTF-8 text has a glyph.
  bool CanDraw(std::string_view text) const;
  // Size of a text at a size (canvas units), wrapped at wrapWidth when above 0.
  glm::vec2 Measure(std::string_view text, float size, float wrapWidth = 0.0f) const;

  // Steps through lines: from `begin`, the line that ends at `lineEnd`
  // (breaking at '\n' and, when wrapWidth > 0, between words), its width,
  // and where the next line begins. False at the end of the text.
  bool NextLine(const char*& begin, const char* end, float size, float wrapWidth, const char*& lineEnd,
                float& width) const;

 private:
  CanvasFont();
  ImFontAtlas* atlas_ = nullptr;
  ImFont* font_ = nullptr;
};

}  // namespace engine
