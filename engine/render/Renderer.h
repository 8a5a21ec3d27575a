#pragma once
// The drawing service: each frame, after the game's steps, it draws the
// world through the drawing camera, then the overlays (canvases), and shows
// the frame in the open Window. Without a window it draws nothing, and
// everything else (cameras, rays, meshes, particles) still works.
//
// A frame: clear to the sky colour; solid meshes (each renderer's far mesh
// where it is far enough away); transparent meshes far to near; particles;
// overlays. Lit by the sun and ambient light of
// RenderSettings plus up to eight Lights, with exponential-squared fog.

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleEmitter;
class RenderOverlay;
struct RenderSettings;

class Renderer final : public Service {
 public:
  static constexpr ServiceOrder kServiceOrder = ServiceOrder::Renderer;
  // The renderer of the current runtime (made on first use).
  static Renderer& Get();
  Renderer();
  ~Renderer() override;

  void Draw() override;

  // Pixels of the picture: the window's, or the size set for runs without one
  // (1280 x 720 unless set).
  glm::ivec2 screenSize() const;
  void SetScreenSize(glm::ivec2 size);
  // The same for the current runtime, without making a renderer (safe to
  // ask from inside another service's step).
  static glm::ivec2 CurrentScreenSize();

  // The drawing camera, or none.
  Camera* camera() const;

  void AddOverlay(RenderOverlay& overlay);
  void RemoveOverlay(RenderOverlay& overlay);

  struct Stats {
    int drawCalls = 0;
    int triangles = 0;
    int culled = 0;     // renderers outside the view
    int farMeshes = 0;  // renderers drawn with their far mesh
    int particles = 0;
  };
  // What the last frame drew.
  const Stats& stats() const { return stats_; }

 private:
  // Registration, from the components' enable and disable steps.
  friend class MeshRenderer;
  friend class Light;
  friend class Camera;
  friend class ParticleEmitter;
  void Add(MeshRenderer& r);
  void Remove(MeshRenderer& r);
  void Add(Light& l);
  void Remove(Light& l);
  void Add(Camera& c);
  void Remove(Camera& c);
  void Add(ParticleEmitter& e);
  void Remove(ParticleEmitter& e);

  struct Gpu;
  struct Item;

  void DrawWorld(const Camera& cam, glm::ivec2 size);
  void DrawParticles(const Camera& cam);

  RenderSettings* settings_ = nullptr;
  glm::ivec2 virtualSize_{1280, 720};
  std::vector<MeshRenderer*> renderers_;
  std::vector<Light*> lights_;
  std::vector<Camera*> cameras_;  // in the order they were enabled
  std::vector<ParticleEmitter*> emitters_;
  std::vector<RenderOverlay*> overlays_;
  std::vector<Item> opaque_;
  std::vector<Item> transparent_;
  std::unique_ptr<Gpu> gpu_;
  Stats stats_;
};

}  // namespace engine
