#pragma once
// The pause screen's close button: the click, then the pause screen closes
// (the game goes on unless another screen still holds it). Saving is the
// display's own save button; SaveBtn does nothing.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

class PauseCanvas : public engine::Component {
 public:
  engine::Ref<engine::Button> btnClose;

  void SaveBtn() {}

 protected:
  void OnStart() override;
};
