/*
 * Routes requests to pools by id and returns objects to them when their time is up. A template
 * request turns the template's address into an id, makes the pool if needed and then goes the same
 * way as a request by id. Timed releases wait in one sorted list shared by all pools; OnFrame
 * takes the first due entry and passes it to ReleaseObject, the same path as a manual release.
 */
#include "player/pooling/PoolingManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "player/entity/GameTime.h"

namespace Staltor::Pooling {
namespace {

// A template's pool id: its identity as decimal text.
std::string_view TemplateId(const engine::SceneObject* t, std::array<char, 24>& buf) {
  // A 64-bit address has at most 20 decimal digits, so 24 chars hold it and the error code can be
  // ignored. The returned view points into buf and is valid only as long as buf is.
  const auto id = reinterpret_cast<std::uintptr_t>(t);
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), id);
  (void)ec;
  return std::string_view(buf.data(), static_cast<std::size_t>(end - buf.data()));
}

}  // namespace

// Reserved room, not a limit: further entries make the vector grow.
PoolingManager::PoolingManager() { m_ObjectsToRelease.reserve(kReleaseRoom); }

ObjectPool* PoolingManager::CreatePool(engine::SceneObject* templateObject, std::int32_t minSize, std::int32_t maxSize,
                                       bool autoShrink, std::string_view poolId, float autoReleaseDelay) {
  if (ObjectPool* existing = FindPool(poolId)) return existing;
  auto pool = std::make_unique<ObjectPool>(std::string(poolId), templateObject, minSize, maxSize, autoShrink,
                                           autoReleaseDelay, &transform());
  ObjectPool* made = pool.get();
  // The map owns the pool through a pointer, so the address returned here stays valid when more
  // pools are added.
  m_Pools.emplace(std::string(poolId), std::move(pool));
  return made;
}

ObjectPool* PoolingManager::FindPool(std::string_view poolId) const {
  // The map's std::less<> lets a string_view be looked up without building a std::string.
  auto it = m_Pools.find(poolId);
  return it == m_Pools.end() ? nullptr : it->second.get();
}

PoolableObject* PoolingManager::GetObject(std::string_view poolId) {
  ObjectPool* pool = FindPool(poolId);
  return pool ? pool->GetObject() : nullptr;
}

PoolableObject* PoolingManager::GetObject(std::string_view poolId, const glm::vec3& position,
                                          const glm::quat& rotation) {
  PoolableObject* obj = GetObject(poolId);
  // The pool has already activated the object and raised OnUse, so its listeners run before this
  // placement.
  if (obj) obj->transform().SetPositionAndRotation(position, rotation);
  return obj;
}

PoolableObject* PoolingManager::GetObject(std::string_view poolId, const glm::vec3& position, const glm::quat& rotation,
                                          engine::Transform* parent) {
  PoolableObject* obj = GetObject(poolId, position, rotation);
  // This parent stays until TryPoolObject moves the object back under the pool's own parent, or
  // until another call replaces it.
  if (obj) obj->transform().SetParent(parent);
  return obj;
}

PoolableObject* PoolingManager::GetObject(engine::SceneObject* templateObject, const glm::vec3& position,
                                          const glm::quat& rotation) {
  if (!templateObject) return nullptr;
  std::array<char, 24> buf;
  const std::string_view id = TemplateId(templateObject, buf);
  // The same template gives the same id, so later calls find this pool and CreatePool runs once
  // for it.
  if (!FindPool(id)) CreatePool(templateObject, kTemplatePoolMinSize, kTemplatePoolMaxSize, true, id);
  return GetObject(id, position, rotation);
}

PoolableObject* PoolingManager::GetObject(engine::SceneObject* templateObject, const glm::vec3& position,
                                          const glm::quat& rotation, engine::Transform* parent) {
  PoolableObject* obj = GetObject(templateObject, position, rotation);
  if (obj) obj->transform().SetParent(parent);
  return obj;
}

bool PoolingManager::ReleaseObject(PoolableObject* obj) {
  if (!obj) return false;
  ObjectPool* pool = FindPool(obj->PoolId());
  if (!pool) {
    engine::LogWarning("key not found: " + obj->PoolId());
    return false;
  }
  // A refused object keeps its pending timer; only a successful return goes on to cancel it.
  if (!pool->TryPoolObject(obj)) return false;
  // Back early: its timer must not catch it after the next hand-out.
  CancelRelease(obj);
  return true;
}

bool PoolingManager::CancelRelease(const PoolableObject* obj) {
  auto it = std::find_if(m_ObjectsToRelease.begin(), m_ObjectsToRelease.end(),
                         [obj](const Release& r) { return r.second.get() == obj; });
  if (it == m_ObjectsToRelease.end()) return false;
  // Erasing one entry keeps the rest sorted, which the binary searches in QueueObjectRelease rely
  // on.
  m_ObjectsToRelease.erase(it);
  return true;
}

// The time includes any nudge, so it can be later than the delay that was asked for.
float PoolingManager::PendingReleaseTime(const PoolableObject* obj) const {
  for (const Release& r : m_ObjectsToRelease)
    if (r.second.get() == obj) return r.first;
  return -1.0f;
}

void PoolingManager::QueueObjectRelease(PoolableObject* obj, float delay) {
  if (!obj) return;
  // One pending release per object: a re-used object goes back at its latest
  // timer, and only once.
  CancelRelease(obj);
  // At time 10 a delay of 2 gives key 12. If 12 is taken, a nudge of 0.3 makes it 12.3, which is
  // checked again before use.
  float key = GameTime() + delay;
  auto taken = [this](float k) {
    auto it = std::lower_bound(m_ObjectsToRelease.begin(), m_ObjectsToRelease.end(), k,
                               [](const Release& r, float t) { return r.first < t; });
    return it != m_ObjectsToRelease.end() && it->first == k;
  };
  // Times are keys: nudge until free.
  while (taken(key)) {
    // At 1048576 seconds neighbouring floats are 0.125 apart, so a nudge of 0.05 rounds back to
    // the same key; nextafter then moves it on by one step.
    const float nudged = key + engine::Random::Global().Range(kReleaseNudgeMin, kReleaseNudgeMax);
    // Late in a long session a nudge can be below the float's step there.
    key = nudged > key ? nudged : std::nextafter(key, std::numeric_limits<float>::infinity());
  }
  auto at = std::lower_bound(m_ObjectsToRelease.begin(), m_ObjectsToRelease.end(), key,
                             [](const Release& r, float t) { return r.first < t; });
  m_ObjectsToRelease.insert(at, Release(key, engine::Ref<PoolableObject>(obj)));
}

void PoolingManager::OnFrame() {
  if (m_ObjectsToRelease.empty()) return;
  if (!(GameTime() > m_ObjectsToRelease.front().first)) return;
  engine::Ref<PoolableObject> obj = std::move(m_ObjectsToRelease.front().second);
  // The entry leaves the list before the release, because listeners run by ReleaseObject may queue
  // or cancel releases themselves. If the object was destroyed meanwhile, its entry is simply
  // dropped.
  m_ObjectsToRelease.erase(m_ObjectsToRelease.begin());
  if (obj) ReleaseObject(obj.get());
}

}  // namespace Staltor::Pooling
