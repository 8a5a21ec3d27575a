#include "extras/ai/SkidTrailAI.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

void SkidTrailAI::OnStart() { StartRoutine(WatchParent()); }

engine::Routine SkidTrailAI::WatchParent() {
  co_await engine::NextFrame{};
  for (;;) {
    const engine::Transform* parent = transform().parent();
    // The earliest deadline stands: asking again does not put it off.
    if (!parent || !parent->parent()) engine::Destroy(sceneObject(), persistTime);
    co_await engine::NextFrame{};
  }
}
