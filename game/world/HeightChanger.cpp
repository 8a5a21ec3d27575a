/*
 * Toggles the transform's local height between startOffset and a share of it with a tween.
 * isComplete is the gate: ChangeHeight clears it on starting a tween, and the tween's completion
 * or SetInitHeight sets it again.
 */
#include "game/world/HeightChanger.h"

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/core/SceneObject.h"
#include "player/view/CameraPhysicsHandler.h"

namespace Torvend {

void HeightChanger::OnStart() {
  isUp = false;
  isComplete = true;
  startOffset = transform().localPosition().y;
}

void HeightChanger::ChangeHeight() {
  if (isComplete) {
    const float to = isUp ? startOffset : startOffset * kCrouchShare;
    // The callback goes through a checked Ref, since the component may be gone when the tween
    // ends.
    change_ = engine::Tweens::Get()
                  .LocalMoveY(transform(), to, kChangeSeconds)
                  .OnComplete([self = engine::Ref<HeightChanger>(this)] {
                    if (HeightChanger* h = self.get()) h->isComplete = true;
                  });
    isComplete = false;
    isUp = !isUp;
  }
  if (Staltor::CameraPhysicsHandler* view = camPhysics.get()) view->OnSit();
}

void HeightChanger::SetInitHeight() {
  if (change_.IsActive()) change_.Kill();
  isUp = false;
  isComplete = true;
  // Local x and z are set to zero as well, not kept.
  transform().SetLocalPosition(glm::vec3(0.0f, startOffset, 0.0f));
}

}  // namespace Torvend
