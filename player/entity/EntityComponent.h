#pragma once
// Bases of the components that belong to a first-person record.
//
// A part finds its record itself: on its own object first, then on its
// ancestors, nearest first. The answer is cached, and asked again on every
// access while there is none (a record added later, or one destroyed, is then
// picked up).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Staltor {

class Entity;
class Humanoid;
class Player;

namespace detail {
template <class T>
T* FindOwner(const engine::Component& self, engine::Ref<T>& cache) {
  if (T* cached = cache.get()) return cached;
  T* found = self.sceneObject().GetComponent<T>();
  if (!found) found = self.sceneObject().GetComponentInParent<T>(true);
  cache = engine::Ref<T>(found);
  return found;
}
}  // namespace detail

class EntityComponent : public engine::Component {
 public:
  // The owning record, or none.
  Staltor::Entity* Entity() const;
  // Called once by the record when it starts.
  virtual void OnEntityStart() {}

 private:
  mutable engine::Ref<Staltor::Entity> m_Entity;
};

}  // namespace Staltor
