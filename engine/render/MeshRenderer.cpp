/*
 * Ties a mesh and its materials to a scene object and answers what drawing asks: which mesh suits
 * a viewpoint, which material a part gets and what box the object fills in the world. materials_
 * and owned_ run in parallel, one flag per slot: a material stays shared until material() replaces
 * it with a private copy. Enabling and disabling the component adds it to the Renderer and removes
 * it.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) : mesh_(std::move(mesh)) {
  if (material) {
    materials_.push_back(std::move(material));
    owned_.push_back(false);
  }
}

// Meshes and materials are shared with the source, and no slot is owned, so the first material()
// call on the copy clones instead of editing the source's material.
MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : Component(o),
      mesh_(o.mesh_),
      far_(o.far_),
      switchDistance_(o.switchDistance_),
      farMaterials_(o.farMaterials_),
      coarse_(o.coarse_),
      coarseDistance_(o.coarseDistance_),
      materials_(o.materials_),
      owned_(o.materials_.size(), false),
      visible_(o.visible_) {}

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
  // The result is a reference, so the empty case needs an object that outlives the call.
  static const std::shared_ptr<Material> none;
  return materials_.empty() ? none : materials_.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
    owned_.push_back(false);
  } else {
    materials_[0] = std::move(m);
    owned_[0] = false;
  }
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  owned_.assign(materials_.size(), false);
}

Material& MeshRenderer::material() {
  if (materials_.empty()) {
    materials_.push_back(std::make_shared<Material>());
    owned_.push_back(true);
  }
  return *material(0);
}

Material* MeshRenderer::material(int index) {
  if (index < 0 || index >= materialCount()) return nullptr;
  const auto i = static_cast<std::size_t>(index);
  if (!owned_[i]) {
    // The clone still points at the same texture. Later calls return this clone until the slot is
    // set again.
    materials_[i] = materials_[i] ? std::make_shared<Material>(*materials_[i]) : std::make_shared<Material>();
    owned_[i] = true;
  }
  return materials_[i].get();
}

const Material* MeshRenderer::MaterialForPart(int submesh) const {
  if (materials_.empty()) return nullptr;
  // Parts beyond the list reuse the last material: with 2 materials, part 5 gets slot 1.
  const int i = submesh < materialCount() ? submesh : materialCount() - 1;
  return materials_[static_cast<std::size_t>(i)].get();
}

void MeshRenderer::SetFarMesh(std::shared_ptr<Mesh> far, float switchDistance,
                              std::vector<std::shared_ptr<Material>> farMaterials) {
  far_ = std::move(far);
  switchDistance_ = std::max(switchDistance, 0.0f);
  farMaterials_ = std::move(farMaterials);
  // This drops any coarse mesh, so SetCoarseMesh has to be called after this method.
  coarse_.reset();
  coarseDistance_ = 0.0f;
  // MeshSeenFrom stays with the near mesh while bounds are missing, so switching needs them.
  if (far_ && mesh_ && !mesh_->hasBounds()) mesh_->RecalculateBounds();
}

void MeshRenderer::SetCoarseMesh(std::shared_ptr<Mesh> coarse, float distance) {
  coarse_ = std::move(coarse);
  // With a switch distance of 50, asking for 30 gives 50.
  coarseDistance_ = std::max(distance, switchDistance_);
}

const Material* MeshRenderer::FarMaterialForPart(int submesh) const {
  if (farMaterials_.empty()) return MaterialForPart(submesh);
  const std::size_t last = farMaterials_.size() - 1;
  return farMaterials_[std::min(static_cast<std::size_t>(std::max(submesh, 0)), last)].get();
}

const Mesh* MeshRenderer::MeshSeenFrom(const glm::vec3& eye) const {
  if (!mesh_ || !mesh_->hasBounds()) return mesh_.get();
  // Measured to the box and not to its centre, so an eye inside it counts as 0 away however large
  // the mesh is.
  return MeshAt(mesh_->bounds().Transformed(transform().localToWorld()).DistanceTo(eye));
}

Bounds MeshRenderer::worldBounds() const {
  const glm::mat4& m = transform().localToWorld();
  if (!mesh_) return {glm::vec3(m[3]), glm::vec3(0.0f)};
  // Fills in the bounds on the shared mesh itself, so other renderers of that mesh see them too.
  if (!mesh_->hasBounds()) mesh_->RecalculateBounds();
  return mesh_->bounds().Transformed(m);
}

void MeshRenderer::OnEnable() { Renderer::Get().Add(*this); }

void MeshRenderer::OnDisable() {
  // Does nothing when the runtime has no Renderer service.
  if (auto* r = sceneObject().scene().runtime().service<Renderer>()) r->Remove(*this);
}

}  // namespace engine
