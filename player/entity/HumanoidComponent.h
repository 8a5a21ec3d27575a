#pragma once
// A part of a character with a body (see EntityComponent).

#include "player/entity/EntityComponent.h"

namespace Staltor {

class HumanoidComponent : public EntityComponent {
 public:
  Staltor::Humanoid* Humanoid() const;

 private:
  mutable engine::Ref<Staltor::Humanoid> m_Humanoid;
};

}  // namespace Staltor
