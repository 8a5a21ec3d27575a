#pragma once
// A canvas: the root of a tree of interface elements drawn over the world,
// covering the whole screen. Canvases draw in order of their sort order
// (lowest first, then in the order they were enabled) and the topmost takes
// the pointer first. A disabled canvas draws nothing and takes no pointer.
//
// Canvas units are pixels divided by the scale factor. With a reference
// resolution the scale follows the screen: matchWidthOrHeight 0 keeps the
// reference width, 1 the reference height, between blends the two.
// A canvas below another canvas is its own root, laid out on the screen.

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas final : public Component {
 public:
  Canvas() = default;
  explicit Canvas(int sortOrder) : sortOrder_(sortOrder) {}
  Canvas(const Canvas& o) = default;

  int sortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }

  void SetReferenceResolution(const glm::vec2& size, float matchWidthOrHeight = 0.5f);
  const glm::vec2& referenceResolution() const { return reference_; }
  // Pixels per canvas unit on the present screen.
  float scaleFactor() const;

  // The canvas's own rectangle: the whole screen, origin bottom-left.
  RectLayout rootLayout() const;
  static RectLayout ScreenLayout(float scaleFactor);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CanvasSystem;
  int sortOrder_ = 0;
  glm::vec2 reference_{0.0f};  // 0: one unit per pixel
  float match_ = 0.5f;
  std::uint64_t enableSerial_ = 0;
};

}  // namespace engine
