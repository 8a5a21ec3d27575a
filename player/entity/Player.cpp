/*
 * Keeps the view as an engine::Ref built from the raw pointer, for Camera() to return.
 */
#include "player/entity/Player.h"

#include "player/view/PlayerCamera.h"

namespace Staltor {

void Player::SetCamera(PlayerCamera* camera) { m_PlayerCamera = engine::Ref<PlayerCamera>(camera); }

}  // namespace Staltor
