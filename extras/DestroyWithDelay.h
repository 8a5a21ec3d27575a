#pragma once
// Removes the scene object it sits on a set time after the object starts:
// for short-lived effects that should clean up after themselves.
//
// The time is taken once, at start; changing m_Delay afterwards does
// nothing. A delay of 0 or less removes the object at the end of its first
// frame.

#include "engine/core/Component.h"

class DestroyWithDelay : public engine::Component {
 public:
  // Game seconds (they follow the time scale), set in the scene.
  float m_Delay = 0.0f;

 protected:
  void OnStart() override;
};
