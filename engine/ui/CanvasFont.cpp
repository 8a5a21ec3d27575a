#include "engine/ui/CanvasFont.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kBakedSize = 40.0f;
// Any address that no texture has: the atlas's id in draw lists.
char fontTextureTag;

}  // namespace

CanvasFont& CanvasFont::Shared() {
  static CanvasFont font;
  return font;
}

void* CanvasFont::TextureId() { return &fontTextureTag; }

CanvasFont::CanvasFont() {
  atlas_ = IM_NEW(ImFontAtlas)();
  // The ranges must outlive the atlas's build; the atlas lives for the process.
  static ImVector<ImWchar> ranges;
  ImFontGlyphRangesBuilder b;
  b.AddRanges(atlas_->GetGlyphRangesDefault());   // Latin and Latin-1
  b.AddRanges(atlas_->GetGlyphRangesCyrillic());  // Russian and its neighbours
  // Cyrillic ranges stop short of the punctuation that Russian texts use:
  // dashes, typographic quotes, the ellipsis, the number sign, the rouble.
  static const ImWchar extra[] = {0x2010, 0x2027, 0x2030, 0x203A, 0x2116, 0x2116, 0x20BD, 0x20BD, 0x2212, 0x2212, 0};
  b.AddRanges(extra);
  b.BuildRanges(&ranges);
  ImFontConfig cfg;
  cfg.OversampleH = 2;
  cfg.OversampleV = 1;
  font_ = atlas_->AddFontFromFileTTF(GAME_FONT_PATH, kBakedSize, &cfg, ranges.Data);
  if (!font_) {
    LogError(std::string("cannot read the font ") + GAME_FONT_PATH + "; texts fall back to a font without Cyrillic");
    ImFontConfig fallback;
    fallback.SizePixels = kBakedSize;
    font_ = atlas_->AddFontDefault(&fallback);
  }
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  atlas_->GetTexDataAsRGBA32(&pixels, &w, &h);
  atlas_->SetTexID(TextureId());
}

float CanvasFont::bakedSize() const { return font_->FontSize; }

void CanvasFont::Pixels(const std::uint8_t*& rgba, int& width, int& height) const {
  unsigned char* p = nullptr;
  atlas_->GetTexDataAsRGBA32(&p, &width, &height);
  rgba = p;
}

bool CanvasFont::CanDraw(std::string_view text) const {
  const char* s = text.data();
  const char* end = s + text.size();
  while (s < end) {
    unsigned int c = 0;
    const int n = ImTextCharFromUtf8(&c, s, end);
    s += n > 0 ? n : 1;
    if (c < 0x20) continue;  // line breaks and tabs draw nothing
    if (c > 0xFFFF || !font_->FindGlyphNoFallback(static_cast<ImWchar>(c))) return false;
  }
  return true;
}

glm::vec2 CanvasFont::Measure(std::string_view text, float size, float wrapWidth) const {
  const char* s = text.data();
  const char* end = s + text.size();
  const char* lineEnd = nullptr;
  float width = 0, widest = 0;
  int lines = 0;
  while (NextLine(s, end, size, wrapWidth, lineEnd, width)) {
    ++lines;
    if (width > widest) widest = width;
  }
  return {widest, static_cast<float>(lines) * size};
}

bool CanvasFont::NextLine(const char*& begin, const char* end, float size, float wrapWidth, const char*& lineEnd,
                          float& width) const {
  if (begin >= end) return false;
  const char* s = begin;
  const auto* found = static_cast<const char*>(std::memchr(s, '\n', static_cast<std::size_t>(end - s)));
  const char* newline = found ? found : end;
  const char* stop = newline;
  bool wrapped = false;
  if (wrapWidth > 0) {
    const float scale = size / font_->FontSize;
    const char* w = font_->CalcWordWrapPositionA(scale, s, newline, wrapWidth);
    if (w <= s) {
      // A single character wider than the line: it gets the line to itself.
      unsigned int c = 0;
      const int n = ImTextCharFromUtf8(&c, s, newline);
      w = s + (n > 0 ? n : 1);
    }
    if (w < newline) {
      stop = w;
      wrapped = true;
    }
  }
  lineEnd = stop;
  width = font_->CalcTextSizeA(size, FLT_MAX, 0.0f, s, stop).x;
  const char* next = stop;
  if (wrapped) {
    while (next < newline && (*next == ' ' || *next == '\t')) ++next;
  }
  if (next < end && *next == '\n' && (next == newline)) ++next;
  begin = next;
  return true;
}

}  // namespace engine
