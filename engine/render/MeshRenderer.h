#pragma once
// Draws a mesh at its object's transform with one material per part of the
// mesh (the last material serves any parts beyond the list).
//
// sharedMaterial() is the material as given, possibly used by many
// renderers. material() is this renderer's own copy, made on first use, so
// that changing it (a lamp's glow, a part's highlight) touches nothing else.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class Material;

class MeshRenderer final : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
  // A copy shares the original's materials and makes its own copies only
  // when asked, like any renderer.
  MeshRenderer(const MeshRenderer& o);

  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

  const std::shared_ptr<Material>& sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own copy of its first material (made on first call).
  Material& material();

  int materialCount() const { return static_cast<int>(materials_.size()); }
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // This renderer's own copy of material `index` (made on first call); none
  // when there is no such slot.
  Material* material(int index);
  // The material that draws part `submesh`: the last one for parts beyond the list.
  const Material* MaterialForPart(int submesh) const;

  // Hidden renderers draw nothing; the component itself stays on.
  bool visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }

  // The world box around the mesh (the object's position when it has no mesh).
  Bounds worldBounds() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Mesh> mesh_;
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;  // slot i holds this renderer's own copy
  bool visible_ = true;
};

}  // namespace engine
