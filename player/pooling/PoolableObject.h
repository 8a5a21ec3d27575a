#pragma once
// Marks a scene object as belonging to an object pool, and tells listeners
// when it is handed out and when it goes back.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Staltor::Pooling {

class PoolableObject : public engine::Component {
 public:
  PoolableObject() = default;
  // A copy belongs to no pool yet and has no listeners.
  PoolableObject(const PoolableObject& o) : engine::Component(o) {}

  engine::Event<> OnReleasedEvent;
  engine::Event<> OnUseEvent;

  // Once only: a second call logs an error and changes nothing.
  void Init(std::string_view poolId);
  void OnUse() { OnUseEvent.Invoke(); }
  void OnReleased() { OnReleasedEvent.Invoke(); }

  const std::string& PoolId() const { return m_PoolId; }
  bool Initialized() const { return m_Initialized; }

 private:
  bool m_Initialized = false;
  std::string m_PoolId;
};

}  // namespace Staltor::Pooling
