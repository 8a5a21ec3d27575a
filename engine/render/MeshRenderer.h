#pragma once
// Draws a mesh at its object's transform with one material per part of the
// mesh (the last material serves any parts beyond the list).
//
// sharedMaterial() is the material as given, possibly used by many
// renderers. material() is this renderer's own copy, made on first use, so
// that changing it (a lamp's glow, a part's highlight) touches nothing else.
//
// Level of detail: a renderer may also hold a far mesh, a coarse stand-in
// drawn instead of the mesh once the drawing camera is at least the switch
// distance from the nearest point of the mesh's world box, so that every
// part of it that shows is at least that far. The choice is made for the
// drawing camera every frame, without allocating. The far mesh is drawn with
// the same materials, part for part, unless it comes with materials of its
// own, and should keep the mesh's outline (its edge vertices where it meets
// its neighbours: see CoarseGridTriangles) so that pieces side by side meet
// without a crack whichever of the two each draws. The choice goes by the
// mesh's box; once chosen, a far mesh that has bounds is culled and lit by
// its own box (a stand-in may cover more than the mesh: the merged pieces of
// a whole model). A coarser stand-in still may follow the far mesh farther
// off. Everything else (bounds, rays) goes by the mesh itself.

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

  // The coarse stand-in and the distance in metres from which it is drawn:
  // none draws the mesh at every distance, an empty one draws nothing from
  // there on (the inside of a house from afar). The mesh needs bounds for
  // the choice: they are computed here when it has none. Without materials
  // of its own the far mesh is drawn with the renderer's.
  void SetFarMesh(std::shared_ptr<Mesh> far, float switchDistance,
                  std::vector<std::shared_ptr<Material>> farMaterials = {});
  const std::shared_ptr<Mesh>& farMesh() const { return far_; }
  float switchDistance() const { return switchDistance_; }
  const std::vector<std::shared_ptr<Material>>& farMaterials() const { return farMaterials_; }
  // The material that draws part `submesh` of the far mesh.
  const Material* FarMaterialForPart(int submesh) const;
  // A still coarser stand-in for farther off, drawn from `distance` on (no
  // nearer than the far mesh's switch distance) with the far mesh's
  // materials; only with a far mesh. Setting the far mesh drops it.
  void SetCoarseMesh(std::shared_ptr<Mesh> coarse, float distance);
  const std::shared_ptr<Mesh>& coarseMesh() const { return coarse_; }
  float coarseDistance() const { return coarseDistance_; }
  // The mesh drawn when the nearest point of the world box is `distance`
  // metres from the camera.
  const Mesh* MeshAt(float distance) const {
    if (!far_ || distance < switchDistance_) return mesh_.get();
    return coarse_ && distance >= coarseDistance_ ? coarse_.get() : far_.get();
  }
  // The mesh drawn for a camera at `eye` (world space).
  const Mesh* MeshSeenFrom(const glm::vec3& eye) const;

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
  std::shared_ptr<Mesh> far_;
  float switchDistance_ = 0.0f;
  std::vector<std::shared_ptr<Material>> farMaterials_;
  std::shared_ptr<Mesh> coarse_;
  float coarseDistance_ = 0.0f;
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;  // slot i holds this renderer's own copy
  bool visible_ = true;
};

}  // namespace engine
