/*
 * Resolves the owning record for the three component bases, each through its own cache. The lookup
 * needs the complete record types, which EntityComponent.h only forward-declares.
 */
#include "player/entity/EntityComponent.h"

#include "player/entity/Entity.h"
#include "player/entity/Humanoid.h"
#include "player/entity/HumanoidComponent.h"
#include "player/entity/Player.h"
#include "player/entity/PlayerComponent.h"

namespace Staltor {

Entity* EntityComponent::Entity() const { return detail::FindOwner(*this, m_Entity); }

Humanoid* HumanoidComponent::Humanoid() const { return detail::FindOwner(*this, m_Humanoid); }

Player* PlayerComponent::Player() const { return detail::FindOwner(*this, m_Player); }

}  // namespace Staltor
