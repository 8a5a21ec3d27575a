#pragma once
// A text label: UTF-8 (English and Russian), in the canvas font, at a size
// in canvas units, placed in its rectangle by alignment, optionally wrapped
// at the rectangle's width. Labels do not catch the pointer unless told to.

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Text final : public Graphic {
 public:
  Text();
  explicit Text(std::string_view text, float size = 24.0f);
  Text(const Text& o) = default;

  const std::string& text() const { return text_; }
  // Reuses the label's storage, so a text rebuilt every frame does not allocate.
  void SetText(std::string_view text) { text_.assign(text.data(), text.size()); }
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size > 0 ? size : 0.0f; }
  TextAlign alignment() const { return alignment_; }
  void SetAlignment(TextAlign a) { alignment_ = a; }
  bool wrap() const { return wrap_; }
  void SetWrap(bool w) { wrap_ = w; }

  // The size the text takes, in canvas units (wrapped at the rectangle's width when set).
  glm::vec2 preferredSize();

  void Paint(CanvasPainter& painter, const RectLayout& layout, float alpha) const override;

 private:
  std::string text_;
  float fontSize_ = 24.0f;
  TextAlign alignment_ = TextAlign::TopLeft;
  bool wrap_ = false;
};

}  // namespace engine
