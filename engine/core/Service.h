#pragma once
// A service: one of the engine's systems (input, physics, sound, drawing, ...)
// that plugs into the frame loop without the core knowing what it does.
//
// Every walk of the services in a frame (begin frame, physics step, after the
// frame steps, draw, scene unloading) visits them in ServiceOrder, whoever
// used them first: a wheel's creation step that makes the physics world
// before anything touched input still has input polled first. Teardown runs
// the other way, so a service may lean on any service earlier in the list.

#include <array>
#include <cassert>
#include <cstddef>
#include <memory>
#include <utility>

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

// The runtime's services, one slot per ServiceOrder. Each service type has
// one slot, its S::kServiceOrder; adding a second one of a type replaces
// nothing and returns the first. Two types in one slot is a programming error.
//
// Every walk goes by slot: a service's callback may add another service (its
// first Get()); one added in a later slot takes part in the same walk, one
// in an earlier slot from the next.
class ServiceSlots {
 public:
  ServiceSlots() = default;
  ServiceSlots(const ServiceSlots&) = delete;
  ServiceSlots& operator=(const ServiceSlots&) = delete;
  ~ServiceSlots() { Clear(); }

  template <class S, class... A>
  S& Add(A&&... args) {
    const auto i = static_cast<std::size_t>(S::kServiceOrder);
    if (!slots_[i]) {
      slots_[i] = std::make_unique<S>(std::forward<A>(args)...);
      types_[i] = Tag<S>();
    }
    assert(types_[i] == Tag<S>() && "two service types share one ServiceOrder slot");
    return static_cast<S&>(*slots_[i]);
  }
  template <class S>
  S* Get() const {
    const auto i = static_cast<std::size_t>(S::kServiceOrder);
    return types_[i] == Tag<S>() ? static_cast<S*>(slots_[i].get()) : nullptr;
  }

  void BeginFrame() { for (auto& s : slots_) if (s) s->BeginFrame(); }
  void PhysicsStep(float dt) { for (auto& s : slots_) if (s) s->PhysicsStep(dt); }
  void AfterFrameSteps() { for (auto& s : slots_) if (s) s->AfterFrameSteps(); }
  void Draw() { for (auto& s : slots_) if (s) s->Draw(); }
  void SceneUnloading(Scene& scene) { for (auto& s : slots_) if (s) s->SceneUnloading(scene); }

  // Against the order: later services may lean on earlier ones.
  void Clear() {
    for (std::size_t i = slots_.size(); i-- > 0;) slots_[i].reset();
  }

 private:
  template <class S> static const void* Tag() {
    static const char tag = 0;
    return &tag;
  }

  std::array<std::unique_ptr<Service>, kServiceCount> slots_;
  std::array<const void*, kServiceCount> types_{};
};

}  // namespace engine
