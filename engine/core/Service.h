#pragma once
// A service: one of the engine's systems (input, physics, sound, drawing, ...)
// that plugs into the frame loop without the core knowing what it does.
//
// Every walk of the services in a frame (begin frame, physics step, after the
// frame steps, draw, scene unloading) visits them in ServiceOrder, whoever
// used them first: a wheel's creation step that makes the physics world
// before anything touched input still has input polled first. Teardown runs
// the other way, so a service may lean on any service earlier in the list.

#include <cstddef>

namespace engine {

class Scene;

enum class ServiceOrder : int {
  Input,           // devices polled and actions updated before any step reads them
  Physics,         // steps after the components' physics steps; contacts then go out
  Ads,             // answers of the advertising stand-in, due this frame
  Tweens,          // after frame steps and routines, before the cameras' after-frame steps
  SavedState,      // the key-value store: no per-frame work
  RenderSettings,  // sun, fog and sky colour: no per-frame work, read by the renderer
  Renderer,        // draws the world
  Canvas,          // the canvases, drawn over the world by the renderer
  Audio,           // last: sources and the listener follow where everything ended up
  Count
};
inline constexpr std::size_t kServiceCount = static_cast<std::size_t>(ServiceOrder::Count);

// Each service class names its place: static constexpr ServiceOrder kServiceOrder.
class Service {
 public:
  virtual ~Service() = default;
  virtual void BeginFrame() {}
  virtual void PhysicsStep(float /*dt*/) {}
  virtual void AfterFrameSteps() {}
  virtual void Draw() {}
  // The active scene is about to be unloaded.
  virtual void SceneUnloading(Scene&) {}
};

}  // namespace engine
