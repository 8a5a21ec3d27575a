#pragma once
// A part of the walking player (see EntityComponent).

#include "player/entity/EntityComponent.h"

namespace Staltor {

class PlayerComponent : public EntityComponent {
 public:
  Staltor::Player* Player() const;

 private:
  mutable engine::Ref<Staltor::Player> m_Player;
};

}  // namespace Staltor
