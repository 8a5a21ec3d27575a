#pragma once
// The death screen's buttons: restart loads the game scene afresh at once,
// quit loads the menu at once, and continue asks for the rewarded
// advertisement. The revive (the game controller's ContinueRew, which fills
// food and health and closes the screen) is that advertisement's reward,
// given as soon as the advertising service takes the request, as the second
// car's offer gives its car; before the service is ready the request only
// asks it to load one, and the screen stays up with the game held.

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

 private:
  // The continue button's step: the advertisement asked for, the revive on its reward.
  void Continue();
};

}  // namespace Torvend
