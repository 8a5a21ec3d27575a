/*
 * Puts a model's pieces on scene objects, sets what their renderers draw at a distance, and fits a
 * box collider to the bounds. AttachModel returns its renderers in piece order, and
 * DrawMergedFromAfar relies on that order to match them with the merge flags, so the list must not
 * be sorted or filtered in between.
 */
#include "scenes/prefabs/ModelInstance.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace scenes::prefabs {

std::vector<engine::MeshRenderer*> AttachModel(engine::SceneObject& object, const content::Model& model) {
  std::vector<engine::MeshRenderer*> out;
  out.reserve(model.pieces.size());
  for (std::size_t i = 0; i < model.pieces.size(); ++i) {
    const content::Piece& piece = model.pieces[i];
    engine::SceneObject* holder = &object;
    if (i > 0) {
      const std::string name = piece.material && !piece.material->name().empty() ? piece.material->name() : "Piece";
      holder = &object.scene().CreateObject(name, &object.transform());
      // Copied once, here; a later change of the object's layer does not reach the children
      // through this code.
      holder->SetLayer(object.layer());
    }
    out.push_back(&holder->AddComponent<engine::MeshRenderer>(piece.mesh, piece.material));
  }
  return out;
}

engine::SceneObject& ModelObject(engine::Scene& scene, std::string name, engine::SceneObject* parent,
                                 const content::Model& model, const glm::vec3& localPosition,
                                 std::vector<engine::MeshRenderer*>* renderers) {
  engine::SceneObject& o = scene.CreateObject(std::move(name), parent ? &parent->transform() : nullptr);
  // Must come before AttachModel, which hands this layer on to the child pieces.
  if (parent) o.SetLayer(parent->layer());
  o.transform().SetLocalPosition(localPosition);
  std::vector<engine::MeshRenderer*> made = AttachModel(o, model);
  if (renderers) *renderers = std::move(made);
  return o;
}

void DrawMergedFromAfar(const std::vector<engine::MeshRenderer*>& renderers, const content::MergedPieces& merged,
                        float distance, float coarseDistance) {
  // A negative host means there is no piece to carry the merged mesh, so the renderers keep
  // drawing as they are.
  if (merged.host < 0 || static_cast<std::size_t>(merged.host) >= renderers.size()) return;
  // The reach in the world, for an object scaled up (trees).
  const glm::vec3 scale = renderers[static_cast<std::size_t>(merged.host)]->transform().lossyScale();
  // The largest axis scale is used, and never less than 1, so the overlap is not cut short. A
  // reach of 2 on an object scaled by 3 gives 6: the host switches at 50, the other merged pieces
  // go empty at 56.
  const float reach = merged.reach * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z), 1.0f});
  const auto none = std::make_shared<engine::Mesh>();
  for (std::size_t i = 0; i < renderers.size() && i < merged.merged.size(); ++i) {
    // Pieces left out of the merge keep their own mesh at any distance.
    if (!merged.merged[i]) continue;
    if (static_cast<int>(i) == merged.host) {
      renderers[i]->SetFarMesh(merged.mesh, distance, {merged.material});
      if (merged.coarse) renderers[i]->SetCoarseMesh(merged.coarse, coarseDistance);
    } else
      renderers[i]->SetFarMesh(none, distance + reach);
  }
}

glm::vec3 ColliderSize(const content::Model& model) {
  return glm::max(model.bounds.size, glm::vec3(kMinColliderThickness));
}

engine::BoxCollider& BoundsCollider(engine::SceneObject& object, const content::Model& model, bool trigger) {
  // The centre is kept when a thin side is padded, so the extra is shared by both faces: 0.02
  // becomes 0.08 with 0.03 added on each side.
  auto& c = object.AddComponent<engine::BoxCollider>(ColliderSize(model), model.bounds.center);
  c.SetTrigger(trigger);
  return c;
}

}  // namespace scenes::prefabs
