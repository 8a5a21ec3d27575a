/*
 * Makes each pool's copies up front and then deals them out in rotation. CreatePool has to run
 * before the first GetObjPool, because until then a pool has no holder and the request returns
 * null. The holder's children are the pool itself: no separate list of copies is kept, and curID
 * is an index into those children. A controller created while no pool hook is set also becomes
 * that hook.
 */
#include "game/world/ObjectController.h"

#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Torvend {

ObjectController::~ObjectController() = default;

void ObjectController::OnCreate() {
  // The first pools made register; the game controller's fitting effect and
  // the road's houses come from them.
  if (!PoolHook::Instance()) PoolHook::SetInstance(this);
}

std::optional<std::string> ObjectController::ValidationError() const {
  // A count of zero passes even without a template, so a pool slot can be left empty without
  // shifting the numbers of the others.
  for (std::size_t i = 0; i < objectsPool.size(); ++i) {
    const ObjPull& pool = objectsPool[i];
    const std::string where = "ObjectController on '" + name() + "': pool " + std::to_string(i);
    if (pool.poolCount < 0) return where + " asks for " + std::to_string(pool.poolCount) + " copies";
    if (pool.poolCount > 0 && !pool.prefab) return where + " asks for copies but has no template";
  }
  return std::nullopt;
}

void ObjectController::Validate() const {
  if (std::optional<std::string> error = ValidationError()) throw std::invalid_argument(*error);
}

void ObjectController::CreatePool() {
  if (created_) return;
  created_ = true;
  for (std::size_t i = 0; i < objectsPool.size(); ++i) {
    ObjPull& pool = objectsPool[i];
    engine::SceneObject& holder = sceneObject().scene().CreateObject(kHolderPrefix + std::to_string(i), &transform());
    pool.parent = &holder.transform();
    pool.curID = 0;
    const engine::SceneObject* prefab = pool.prefab.get();
    // The holder already exists by now, so GetObjPool finds it childless and returns null for this
    // pool.
    if (!prefab) continue;
    for (int n = 0; n < pool.poolCount; ++n) {
      engine::SceneObject& copy =
          engine::Copy(*prefab, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &holder.transform());
      copy.SetActive(false);
    }
  }
}

engine::SceneObject* ObjectController::GetObjPool(int id) {
  if (id < 0 || static_cast<std::size_t>(id) >= objectsPool.size()) return nullptr;
  ObjPull& pool = objectsPool[static_cast<std::size_t>(id)];
  engine::Transform* holder = pool.parent.get();
  if (!holder || holder->childCount() == 0) return nullptr;
  // A copy destroyed meanwhile leaves fewer children than copies made.
  if (pool.curID >= holder->childCount()) pool.curID = 0;
  engine::SceneObject& next = holder->GetChild(pool.curID)->sceneObject();
  next.transform().SetPosition(glm::vec3(0.0f));
  next.SetActive(true);
  pool.curID += 1;
  // With three copies curID runs 0, 1, 2 and then 0 again.
  if (pool.curID >= pool.poolCount) pool.curID = 0;
  return &next;
}

}  // namespace Torvend
