/*
 * Binds an object to one pool by id; ObjectPool::TryPoolObject compares that id before it takes
 * the object back.
 */
#include "player/pooling/PoolableObject.h"

#include "engine/core/Log.h"

namespace Staltor::Pooling {

void PoolableObject::Init(std::string_view poolId) {
  if (m_Initialized) {
    engine::LogError("You are attempting to initialize a poolable object, but it's already initialized!!");
    return;
  }
  m_PoolId = std::string(poolId);
  m_Initialized = true;
}

}  // namespace Staltor::Pooling
