#pragma once
// Crouching: lowers the first-person view holder to half its height and
// raises it again, 0.525 s each way with the tween's default easing. Every
// request kicks the view (CameraPhysicsHandler::OnSit), whether or not a
// change starts; a request during a change only kicks.
//
// Scene-set: camPhysics (the view motion). It sits on the view holder; the
// full height is the holder's local height at start.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "player/view/CameraPhysicsHandler.h"

namespace Torvend {

class HeightChanger : public engine::Component {
 public:
  static constexpr float kCrouchShare = 0.5f;
  static constexpr float kChangeSeconds = 0.525f;

  float startOffset = 0.0f;
  engine::Ref<Staltor::CameraPhysicsHandler> camPhysics;
  bool isUp = false;  // lowered: the next change raises
  bool isComplete = true;

  // The crouch toggle.
  void ChangeHeight();
  // Back to full height at once (getting into a car): a change under way is
  // stopped first, so it cannot pull the view down afterwards.
  void SetInitHeight();

  bool IsChanging() const { return change_.IsActive(); }

 protected:
  void OnStart() override;

 private:
  engine::Tween change_;
};

}  // namespace Torvend
