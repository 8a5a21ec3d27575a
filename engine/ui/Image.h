#pragma once
// A picture (or a plain colour) filling its rectangle, optionally only in
// part: a bar filled from one side, or a clock face filled round the centre.
//
// Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
// radial 0 bottom, 1 right, 2 top, 3 left, sweeping clockwise unless told.

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image final : public Graphic {
 public:
  Image() = default;
  explicit Image(const glm::vec4& color) { color_ = color; }
  Image(const Image& o) = default;

  const Sprite& sprite() const { return sprite_; }
  void SetSprite(Sprite s) { sprite_ = std::move(s); }

  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool cw) { fillClockwise_ = cw; }

  void Paint(CanvasPainter& painter, const RectLayout& layout, float alpha) const override;

 private:
  void PaintRadial(CanvasPainter& painter, const RectLayout& layout, const glm::vec4& color) const;

  Sprite sprite_;
  FillMethod fillMethod_ = FillMethod::None;
  float fillAmount_ = 1.0f;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
};

}  // namespace engine
