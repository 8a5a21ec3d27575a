/*
 * Scales the turn by frame time, so its speed ignores the frame rate.
 */
#include "game/world/RotateX.h"

#include <glm/glm.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/SceneObject.h"

void RotateX::OnFrame() { transform().Rotate(glm::vec3(speedX * engine::Time::delta(), 0.0f, 0.0f)); }
