/*
 * Builds a self-contained Bullet world with a static triangle ground and a one-box car on four
 * ray-cast wheels, then steps it and reads back the result. The constructor wires everything in
 * dependency order: ground, chassis, then the vehicle, which is registered as an action so that
 * each world step also runs its suspension. Step advances that world, and the two getters read the
 * state it left. Bullet holds raw pointers to shapes, bodies and mesh arrays, so World owns them
 * all for as long as the simulation lives.
 */
#include "bench/reference/BulletVehicle.h"

#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

namespace bench {

namespace {
btVector3 V(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
}  // namespace

struct BulletVehicle::World {
  // The ground's triangles, kept for the mesh that reads them.
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;
  // Holds pointers into the two vectors above, not copies, so they must not be resized or
  // reassigned once the mesh is added.
  btTriangleIndexVertexArray triangles;
  std::unique_ptr<btBvhTriangleMeshShape> groundShape;

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  // Static, but a rigid body: the raycast vehicle's caster only stands on
  // rigid bodies.
  std::unique_ptr<btRigidBody> ground;
  std::unique_ptr<btBoxShape> shell;
  btCompoundShape chassisShape;
  std::unique_ptr<btRigidBody> chassis;
  std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;

  // The vehicle and both bodies are declared after the world and so are destroyed before it;
  // unless removed here, the world's own destructor would find dangling pointers.
  ~World() {
    world.removeAction(vehicle.get());
    world.removeRigidBody(chassis.get());
    world.removeRigidBody(ground.get());
  }
};

BulletVehicle::BulletVehicle(std::span<const glm::vec3> groundVertices, std::span<const std::uint32_t> groundIndices,
                             const ReferenceCarSetup& car)
    : world_(std::make_unique<World>()) {
  World& w = *world_;
  w.world.setGravity(btVector3(0.0f, -car.gravity, 0.0f));

  w.vertices.assign(groundVertices.begin(), groundVertices.end());
  w.indices.assign(groundIndices.begin(), groundIndices.end());
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(w.indices.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(w.indices.data());
  part.m_triangleIndexStride = static_cast<int>(3 * sizeof(std::uint32_t));
  part.m_numVertices = static_cast<int>(w.vertices.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(w.vertices.data());
  part.m_vertexStride = static_cast<int>(sizeof(glm::vec3));
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  w.triangles.addIndexedMesh(part, PHY_INTEGER);
  // The shape builds its bounding tree in this constructor, so the mesh part has to be in the
  // array already.
  w.groundShape = std::make_unique<btBvhTriangleMeshShape>(&w.triangles, true);
  // Zero mass is what makes a Bullet body static.
  w.ground = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, w.groundShape.get()));
  w.world.addRigidBody(w.ground.get());

  // The shell placed about the centre of mass, as a compound, like ours.
  w.shell = std::make_unique<btBoxShape>(V(0.5f * car.shellSize));
  btTransform child;
  child.setIdentity();
  // A body's origin is its centre of mass, so positions given in the car's frame are shifted by
  // it, here and for the wheel anchors.
  child.setOrigin(V(car.shellCenter - car.centerOfMass));
  w.chassisShape.addChildShape(child, w.shell.get());
  btVector3 inertia;
  w.shell->calculateLocalInertia(car.mass, inertia);
  btTransform start;
  start.setIdentity();
  start.setOrigin(V(car.start + car.centerOfMass));
  w.chassis = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(car.mass, nullptr, &w.chassisShape, inertia));
  w.chassis->setWorldTransform(start);
  // A chassis at rest would otherwise be put to sleep and drop out of the simulation.
  w.chassis->setActivationState(DISABLE_DEACTIVATION);
  w.world.addRigidBody(w.chassis.get());

  // The same springs and dampers: the raycast vehicle takes them per
  // kilogram of the whole chassis.
  btRaycastVehicle::btVehicleTuning tuning;
  // With the default setup, 36383 N/m over 1200 kg gives about 30.3.
  tuning.m_suspensionStiffness = car.springRate / car.mass;
  tuning.m_suspensionCompression = car.compressionDamping / car.mass;
  tuning.m_suspensionDamping = car.reboundDamping / car.mass;
  // Bullet wants centimetres here: 0.125 m becomes 12.5.
  tuning.m_maxSuspensionTravelCm = car.travel * 100.0f;
  tuning.m_frictionSlip = car.frictionSlip;
  w.raycaster = std::make_unique<btDefaultVehicleRaycaster>(&w.world);
  w.vehicle = std::make_unique<btRaycastVehicle>(tuning, w.chassis.get(), w.raycaster.get());
  // Axis indices for right, up and forward: x, y, z.
  w.vehicle->setCoordinateSystem(0, 1, 2);
  for (std::size_t i = 0; i < car.anchors.size(); ++i)
    w.vehicle->addWheel(V(car.anchors[i] - car.centerOfMass), btVector3(0, -1, 0), btVector3(-1, 0, 0), car.travel,
                        car.wheelRadius, tuning, i < 2);
  w.world.addAction(w.vehicle.get());
}

// Defined here because unique_ptr needs the complete World to delete it.
BulletVehicle::~BulletVehicle() = default;

void BulletVehicle::Step(float dt) { world_->world.stepSimulation(dt, 1, dt); }

float BulletVehicle::chassisHeight() const { return world_->chassis->getCenterOfMassPosition().y(); }

int BulletVehicle::wheelsOnGround() const {
  int n = 0;
  for (int i = 0; i < world_->vehicle->getNumWheels(); ++i) n += world_->vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact;
  return n;
}

}  // namespace bench
