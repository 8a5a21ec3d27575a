/*
 * Measures and draws a label by handing its string, size and wrap setting to the shared font or
 * the painter; no layout is kept between calls.
 */
#include "engine/ui/Text.h"

#include "engine/ui/CanvasFont.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

glm::vec2 AlignOf(TextAlign a) {
  // The enum runs row by row, three to a row: Right is 5, so column 2, row 1, giving (1.0, 0.5),
  // with y at 1 for the top row.
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace

Text::Text() { raycastTarget_ = false; }

Text::Text(std::string_view text, float size) : text_(text), fontSize_(size) { raycastTarget_ = false; }

glm::vec2 Text::preferredSize() {
  const float wrapWidth = wrap_ ? rectTransform().size().x : 0.0f;
  return CanvasFont::Shared().Measure(text_, fontSize_, wrapWidth);
}

void Text::Paint(CanvasPainter& painter, const RectLayout& layout, float alpha) const {
  painter.Text(layout, text_, fontSize_, AlignOf(alignment_), wrap_, DrawColor(alpha));
}

}  // namespace engine
