#pragma once
// The death screen's buttons: restart loads the game scene afresh at once,
// quit loads the menu at once, and continue only clicks (the revive that
// closes the screen is the game controller's, reached some other way).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace Torvend {

class GameOverCanvas : public engine::Component {
 public:
  engine::Ref<engine::Button> btnRestart;
  engine::Ref<engine::Button> btnContinue;
  engine::Ref<engine::Button> btnQuit;

 protected:
  void OnStart() override;
};

}  // namespace Torvend
