/*
 * Objects move between two lists: GetObject takes one from the available list, makes one or reuses
 * a busy one, TryPoolObject moves it back, and Update destroys spares. m_CurrentSize counts the
 * entries of both lists together, so each step that adds or drops an entry must adjust it. The
 * pool runs no timers itself: GetObject queues a timed release in PoolingManager, which comes back
 * through TryPoolObject.
 */
#include "player/pooling/ObjectPool.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "player/entity/GameTime.h"
#include "player/pooling/PoolingManager.h"

namespace Staltor::Pooling {

ObjectPool::ObjectPool(std::string id, engine::SceneObject* templateObject, std::int32_t minSize, std::int32_t maxSize,
                       bool autoShrink, float autoReleaseDelay, engine::Transform* parent)
    : m_Parent(parent), m_Id(std::move(id)) {
  if (!templateObject) {
    engine::LogError("You want to create an object pool for an object that is null!!");
    return;
  }
  // Later objects are made from this private copy, so the pool no longer needs the caller's
  // object. The copy is not counted in m_CurrentSize.
  engine::SceneObject& copy = engine::Copy(*templateObject, parent);
  copy.SetActive(false);
  m_Template = engine::Ref<engine::SceneObject>(&copy);
  // Sizes are corrected, not refused: -3 and 5 give 0..5, while 10 and 4 give 10..10.
  m_MinSize = std::max<std::int32_t>(minSize, 0);
  m_MaxSize = std::max(maxSize, m_MinSize);
  m_CurrentSize = m_MinSize;
  // Room for the whole pool now, so hand-outs and returns never grow the lists.
  m_AvailableObjects.reserve(static_cast<std::size_t>(m_MaxSize));
  m_InUseObjects.reserve(static_cast<std::size_t>(m_MaxSize));
  for (std::int32_t i = 0; i < m_MinSize; ++i) {
    PoolableObject* obj = MakeObject();
    obj->sceneObject().SetActive(false);
    m_AvailableObjects.emplace_back(obj);
  }
  m_AutoReleaseDelay = autoReleaseDelay;
  m_AutoShrink = autoShrink;
  m_Initialized = true;
}

// Neither lists nor counts the new object; the caller must do both.
PoolableObject* ObjectPool::MakeObject() {
  engine::SceneObject& made = engine::Copy(*m_Template, m_Parent.get());
  PoolableObject* poolable = made.GetComponent<PoolableObject>();
  if (!poolable) poolable = &made.AddComponent<PoolableObject>();
  poolable->Init(m_Id);
  return poolable;
}

bool ObjectPool::IsInUse(const PoolableObject* obj) const {
  return std::any_of(m_InUseObjects.begin(), m_InUseObjects.end(),
                     [obj](const engine::Ref<PoolableObject>& r) { return r.get() == obj; });
}

PoolableObject* ObjectPool::GetObject() {
  if (!m_Initialized || !m_Template) return nullptr;
  // Objects destroyed behind the pool's back no longer count.
  auto gone = [](const engine::Ref<PoolableObject>& r) { return !r; };
  // Lost objects free their places: at 30 of 30 with two destroyed, the size drops to 28 and two
  // new ones may be made.
  if (const auto lost = std::erase_if(m_AvailableObjects, gone) + std::erase_if(m_InUseObjects, gone); lost > 0)
    m_CurrentSize -= static_cast<std::int32_t>(lost);

  PoolableObject* obj = nullptr;
  if (!m_AvailableObjects.empty()) {
    obj = m_AvailableObjects.back().get();
    m_AvailableObjects.pop_back();
    m_InUseObjects.emplace_back(obj);
  } else if (m_CurrentSize < m_MaxSize) {
    obj = MakeObject();
    ++m_CurrentSize;
    m_InUseObjects.emplace_back(obj);
  } else if (!m_InUseObjects.empty()) {
    // Full: the first busy object goes out again and becomes the last.
    std::swap(m_InUseObjects.front(), m_InUseObjects.back());
    // With A, B, C busy, the swap leaves C, B, A and hands out A. It was not released in between,
    // so OnUse runs again without an OnReleased.
    obj = m_InUseObjects.back().get();
  } else {
    return nullptr;  // a pool of size 0
  }

  m_LastObjectGetTime = GameTime();
  ++m_HandOutCount;
  obj->sceneObject().SetActive(true);
  obj->OnUse();
  if (!std::isinf(m_AutoReleaseDelay))
    if (PoolingManager* manager = PoolingManager::Instance()) manager->QueueObjectRelease(obj, m_AutoReleaseDelay);
  return obj;
}

bool ObjectPool::TryPoolObject(PoolableObject* obj) {
  if (!m_Initialized || !obj || obj->PoolId() != m_Id) return false;
  // Only an object that is out can come back; a second return of the same
  // object would list it as available twice and hand it out twice.
  auto it = std::find_if(m_InUseObjects.begin(), m_InUseObjects.end(),
                         [obj](const engine::Ref<PoolableObject>& r) { return r.get() == obj; });
  if (it == m_InUseObjects.end()) return false;
  m_InUseObjects.erase(it);
  m_AvailableObjects.emplace_back(obj);
  // Listeners run while the object is still active and under its current parent, but already
  // listed as available.
  obj->OnReleased();
  obj->transform().SetParent(m_Parent.get());
  obj->sceneObject().SetActive(false);
  return true;
}

void ObjectPool::Update() {
  // Spares count here, not the total: with a minimum of 10, 12 available and 5 in use, two can go
  // and 15 remain.
  if (!m_AutoShrink || static_cast<std::int32_t>(m_AvailableObjects.size()) <= m_MinSize) return;
  const float now = GameTime();
  if (now - m_LastObjectGetTime <= kShrinkAfterIdle || now <= m_NextShrinkTime) return;
  engine::Ref<PoolableObject> last = m_AvailableObjects.back();
  m_AvailableObjects.pop_back();
  if (last) engine::Destroy(last->sceneObject());
  // Counts down even if the object was already destroyed, because its entry was still counted.
  --m_CurrentSize;
  m_NextShrinkTime = now + kShrinkInterval;
}

}  // namespace Staltor::Pooling
