#pragma once
// Spins its object about its own x axis at speedX degrees per second
// (scene-set).

#include "engine/core/Component.h"

class RotateX : public engine::Component {
 public:
  float speedX = 0.0f;

 protected:
  void OnFrame() override;
};
