#pragma once
// Something the equipment throws or shoots: once launched it is on its own.

#include "engine/core/Component.h"

namespace Staltor {

class Projectile : public engine::Component {
 public:
  virtual void Launch() = 0;
};

}  // namespace Staltor
