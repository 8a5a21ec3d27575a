#pragma once
// Putting a content model on a scene object: one renderer per piece, the
// first on the object itself and the rest on children named after their
// material, so that each renderer can be given another material on its own.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "scenes/content/MeshBuilder.h"

namespace engine {
class BoxCollider;
class MeshRenderer;
class SceneObject;
class Scene;
}  // namespace engine

namespace scenes::prefabs {

// The renderers made, in piece order.
std::vector<engine::MeshRenderer*> AttachModel(engine::SceneObject& object, const content::Model& model);

// A child object at a local position carrying a model.
engine::SceneObject& ModelObject(engine::Scene& scene, std::string name, engine::SceneObject* parent,
                                 const content::Model& model, const glm::vec3& localPosition,
                                 std::vector<engine::MeshRenderer*>* renderers = nullptr);

// A box collider around the model's bounds.
engine::BoxCollider& BoundsCollider(engine::SceneObject& object, const content::Model& model, bool trigger);

}  // namespace scenes::prefabs
