#pragma once
// A dashboard icon button (blinkers, head lamps): colours its icon green
// when on and grey when off. Its button is the one on its own object, found
// when it is created; nothing in the game presses or colours it yet.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Pandrel::Vexa::UI {

class ButtonBase : public engine::Component {
 public:
  static constexpr glm::vec4 kDefaultOnColor{0.0f, 1.0f, 0.0f, 1.0f};    // green
  static constexpr glm::vec4 kDefaultOffColor{0.5f, 0.5f, 0.5f, 1.0f};   // grey

  ButtonBase() = default;

  engine::Image* IconImage() const { return _iconImage.get(); }
  void SetIconImage(engine::Image* image) { _iconImage = image; }
  const glm::vec4& OnColor() const { return _onColor; }
  void SetOnColor(const glm::vec4& c) { _onColor = c; }
  const glm::vec4& OffColor() const { return _offColor; }
  void SetOffColor(const glm::vec4& c) { _offColor = c; }
  engine::Button* Button() const { return _button.get(); }

  // Colours the icon for on or off; nothing without an icon.
  void SetIconColor(bool on);

 protected:
  void OnCreate() override;

 private:
  engine::Ref<engine::Image> _iconImage;
  glm::vec4 _onColor = kDefaultOnColor;
  glm::vec4 _offColor = kDefaultOffColor;
  engine::Ref<engine::Button> _button;
};

}  // namespace Pandrel::Vexa::UI
