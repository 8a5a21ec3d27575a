#pragma once
// What each piece of the physics service keeps in Bullet. Only the service's
// own sources include this; its public headers name none of it.

#include <memory>

#include <btBulletDynamicsCommon.h>

namespace engine {
class CollisionMesh;
}  // namespace engine

namespace engine::internal {

// A Bullet object's user index says what its user pointer is.
constexpr int kOwnCollider = 1;  // a Collider that stands on its own
constexpr int kBodyObject = 2;   // a RigidBody; its colliders are its compound's children, in order

// A collider's shape and, when it stands on its own, its object. A collider
// that is part of a body lends its shape to the body's compound instead.
struct BulletCollider {
  // Declared first so it goes last: the shape reads these triangles.
  std::shared_ptr<const CollisionMesh> mesh;
  std::unique_ptr<btCollisionShape> ownShape;
  btCollisionShape* shape = nullptr;  // ownShape, or a mesh's shared tree
  std::unique_ptr<btCollisionObject> object;
};

// A rigid body with the compound of its colliders about the centre of mass.
class BulletBody final : public btRigidBody {
 public:
  using btRigidBody::btRigidBody;
  std::unique_ptr<btCompoundShape> compound;
};

// The bare capsule a character controller sweeps, and an object that carries
// it for overlap tests.
struct BulletController {
  std::unique_ptr<btConvexShape> shape;
  std::unique_ptr<btCollisionObject> probe;
};

// A collision mesh's triangles as Bullet reads them, and the tree over them.
struct BulletMesh {
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> tree;
};

struct BulletQueryShape {
  std::unique_ptr<btConvexShape> shape;
};

}  // namespace engine::internal
