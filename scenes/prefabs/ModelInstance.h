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

// How far off a model's plain pieces are drawn merged (see
// DrawMergedFromAfar), m: well beyond the car the player stands at or drives
// behind and all he can reach, so that those are always drawn piece by
// piece; from here a car's part is a few pixels across, and every draw saved
// is worth more to the software renderer than its triangles.
inline constexpr float kMergedFarDistance = 50.0f;
// How far off the merged stand-in gives way to its coarse copy, m: beyond
// the garage's reach from the road's start, so that a player about the
// garage and the cars never sees it; from here a car is some 25 pixels long
// and its parts' small detail less than a pixel.
inline constexpr float kCoarseFarDistance = 120.0f;

// From `distance` on, the model's plain pieces (content::MergePieces) are
// drawn in one go by the renderer of the first of them; the other merged
// pieces draw nothing from farther on by the merged box's reach, so that
// none goes missing in between (a piece drawn twice there is hidden behind
// itself). `renderers` are AttachModel's, in piece order, on an object that
// already has its scale. A part taken off (its object switched off) takes
// its stand-in with it. A model whose material the game changes later on
// its renderer (a lamp that glows) must not be merged.
// From `coarseDistance` on the host draws the merged pieces' coarse copy.
void DrawMergedFromAfar(const std::vector<engine::MeshRenderer*>& renderers, const content::MergedPieces& merged,
                        float distance = kMergedFarDistance, float coarseDistance = kCoarseFarDistance);

// A box collider's least extent, m. A ray along a flat part's face still
// finds it, and a thin panel dropped on the ground mesh stays on it: Bullet
// keeps a thin box's margin inside the box, and with a margin of a few
// millimetres a tumbling door or trunk lid is pushed through the triangles
// it lands on and falls out of the world.
inline constexpr float kMinColliderThickness = 0.08f;
// The size of the model's box collider: its bounds, no thinner than that.
glm::vec3 ColliderSize(const content::Model& model);
// A box collider around the model's bounds.
engine::BoxCollider& BoundsCollider(engine::SceneObject& object, const content::Model& model, bool trigger);

}  // namespace scenes::prefabs
