#include "scenes/prefabs/ModelInstance.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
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
  if (parent) o.SetLayer(parent->layer());
  o.transform().SetLocalPosition(localPosition);
  std::vector<engine::MeshRenderer*> made = AttachModel(o, model);
  if (renderers) *renderers = std::move(made);
  return o;
}

engine::BoxCollider& BoundsCollider(engine::SceneObject& object, const content::Model& model, bool trigger) {
  // Flat parts still get some depth, so a ray along their face finds them.
  const glm::vec3 size = glm::max(model.bounds.size, glm::vec3(0.05f));
  auto& c = object.AddComponent<engine::BoxCollider>(size, model.bounds.center);
  c.SetTrigger(trigger);
  return c;
}

}  // namespace scenes::prefabs
