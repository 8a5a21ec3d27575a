#pragma once
// Clears away a skid trail that a computer-driven car has finished with.
//
// A running trail hangs under a wheel collider, two levels below the car; a
// finished one is let go to the top of the scene. From its second frame on,
// the trail checks every frame whether it has no parent or a parent with no
// parent of its own, and from the first frame that holds it is destroyed
// persistTime seconds later.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class SkidTrailAI : public engine::Component {
 public:
  // Seconds a finished trail stays on the road.
  float persistTime = 0.0f;

 protected:
  void OnStart() override;

 private:
  engine::Routine WatchParent();
};
