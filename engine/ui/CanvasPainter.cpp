/*
 * Writes canvas shapes and texts into an ImGui draw list, carrying points from a rectangle's local
 * space to the screen and flipping y on the way. Rect hands its corners to Polygon, which writes
 * vertices itself, while Text lets ImGui place the glyphs and then moves their vertices.
 */
#include "engine/ui/CanvasPainter.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/ui/CanvasFont.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

ImU32 Pack(const glm::vec4& c) {
  // The added 0.5 rounds instead of truncating: 0.5 becomes 127.5 + 0.5 = 128, and 1.0 becomes
  // 255.5, cut to 255.
  const glm::vec4 k = glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f)) * 255.0f + 0.5f;
  return IM_COL32(static_cast<int>(k.r), static_cast<int>(k.g), static_cast<int>(k.b), static_cast<int>(k.a));
}

// The backend casts this id back to a Texture when it draws, so the texture has to live until
// then.
ImTextureID IdOf(const Texture* t) { return const_cast<Texture*>(t); }

}  // namespace

glm::vec2 CanvasPainter::ToList(const RectLayout& layout, glm::vec2 local) const {
  // Draw lists count y down from the top of the screen.
  const glm::vec2 s = layout.ToScreen(local);
  return {s.x, screenHeight_ - s.y};
}

void CanvasPainter::Rect(const RectLayout& layout, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                         const glm::vec4& color, const Texture* texture) {
  const glm::vec2 corners[4] = {{min.x, min.y}, {min.x, max.y}, {max.x, max.y}, {max.x, min.y}};
  Polygon(layout, corners, 4, min, max, uvMin, uvMax, color, texture);
}

void CanvasPainter::Polygon(const RectLayout& layout, const glm::vec2* points, int count, glm::vec2 areaMin,
                            glm::vec2 areaMax, glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& color,
                            const Texture* texture) {
  if (count < 3 || color.a <= 0.0f) return;
  const ImU32 col = Pack(color);
  if (texture) list_.PushTextureID(IdOf(texture));
  const ImVec2 white = list_._Data->TexUvWhitePixel;
  const glm::vec2 span = glm::max(areaMax - areaMin, glm::vec2(1e-6f));
  list_.PrimReserve((count - 2) * 3, count);
  // Read after PrimReserve, which may start a new vertex offset and set the index back to 0.
  const auto base = static_cast<ImDrawIdx>(list_._VtxCurrentIdx);
  for (int i = 0; i < count; ++i) {
    const glm::vec2 p = ToList(layout, points[i]);
    ImVec2 uv = white;
    if (texture) {
      // Local y runs up, texture v runs down from the top.
      const glm::vec2 t = (points[i] - areaMin) / span;
      uv = ImVec2(uvMin.x + (uvMax.x - uvMin.x) * t.x, uvMax.y + (uvMin.y - uvMax.y) * t.y);
    }
    list_.PrimWriteVtx(ImVec2(p.x, p.y), uv, col);
  }
  // A fan from the first point, which fills convex outlines. Four points give 0 1 2 and 0 2 3, the
  // (4 - 2) * 3 = 6 indices reserved above.
  for (int i = 1; i + 1 < count; ++i) {
    list_.PrimWriteIdx(base);
    list_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
    list_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
  }
  if (texture) list_.PopTextureID();
}

void CanvasPainter::Text(const RectLayout& layout, std::string_view text, float size, glm::vec2 align, bool wrap,
                         const glm::vec4& color) {
  if (text.empty() || size <= 0 || color.a <= 0.0f) return;
  const CanvasFont& font = CanvasFont::Shared();
  const ImU32 col = Pack(color);
  const glm::vec2 box = layout.size();
  const float wrapWidth = wrap ? std::max(box.x, 1.0f) : 0.0f;
  const char* begin = text.data();
  const char* end = begin + text.size();

  // Lines are laid out top down from the rectangle's top-left, as draw lists
  // expect, then every new vertex is carried onto the screen.
  const float height = font.Measure(text, size, wrapWidth).y;
  // align.y 1 is the top and 0 the bottom: a 40 high text in a 100 high box starts at 0 or 60, and
  // at 30 for 0.5.
  float y = (box.y - height) * (1.0f - align.y);
  // Earlier vertices are already in screen coordinates and must not be carried over a second time.
  const int firstVertex = list_.VtxBuffer.Size;
  const char* next = begin;
  const char* lineEnd = nullptr;
  float width = 0;
  for (const char* line = next; font.NextLine(next, end, size, wrapWidth, lineEnd, width); line = next) {
    const float x = (box.x - width) * align.x;
    // An empty line adds no glyphs but still takes up its height.
    if (lineEnd > line) list_.AddText(&font_, size, ImVec2(x, y), col, line, lineEnd);
    y += size;
  }
  const float h = screenHeight_;
  for (int i = firstVertex; i < list_.VtxBuffer.Size; ++i) {
    ImDrawVert& v = list_.VtxBuffer[i];
    const glm::vec2 local(layout.min.x + v.pos.x, layout.max.y - v.pos.y);
    const glm::vec2 screen = layout.ToScreen(local);
    v.pos = ImVec2(screen.x, h - screen.y);
  }
}

}  // namespace engine
