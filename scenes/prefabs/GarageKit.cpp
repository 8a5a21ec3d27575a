/*
 * Furnishes the shed with two roll-up doors, loose crates and cones, and a turning wall fan, all
 * parented to the shed and placed in its frame. Each piece follows the same path: a mesh is built
 * from palette materials, turned into a scene object, then given its colliders and behaviour. The
 * returned rig keeps plain pointers to those behaviours.
 */
#include "scenes/prefabs/GarageKit.h"

#include <glm/glm.hpp>
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Curve.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/world/DoorHandle.h"
#include "game/world/RbSleep.h"
#include "game/world/RotateX.h"
#include "scenes/Layers.h"
#include "scenes/content/MeshBuilder.h"
#include "scenes/content/Palette.h"
#include "scenes/prefabs/ModelInstance.h"
#include "scenes/prefabs/WorldPrefabs.h"

namespace scenes::prefabs {

namespace {

// The shed's opening, in the garage's frame: two halves either side of the
// middle post, under the front beam.
constexpr float kHalfWidth = 11.7f;
constexpr float kPanelHeight = 4.2f;
constexpr float kFloorY = 0.1f;
constexpr float kDoorZ = 0.3f;  // just inside the front beam

// Position and scale run over the same time, so the bottom edge rises while the panel shrinks
// towards it, which reads as rolling up. This relies on the door's mesh starting at y = 0: shut,
// it spans 0.1 to 4.3. Closing swaps the end values, so each clip starts at the pose where the
// other ends.
engine::PoseClip Roll(const char* name, bool open) {
  const float down = kFloorY, up = kGarageDoorOpenHeight;
  const float t = kGarageDoorSeconds;
  engine::PoseClip clip;
  clip.name = name;
  clip.tracks.push_back(
      {"", engine::PoseChannel::PositionY, engine::Curve::EaseInOut(0.0f, open ? down : up, t, open ? up : down)});
  clip.tracks.push_back(
      {"", engine::PoseChannel::ScaleY,
       engine::Curve::EaseInOut(0.0f, open ? 1.0f : kGarageDoorOpenScale, t, open ? kGarageDoorOpenScale : 1.0f)});
  return clip;
}

Torvend::DoorHandle& Door(engine::Scene& s, engine::SceneObject& garage, const content::Palette& p, const char* name,
                          float centreX, bool openAtStart) {
  content::ModelBuilder b;
  b.Use(p.corrugated);
  b.Box({0.0f, 0.5f * kPanelHeight, 0.0f}, {kHalfWidth, kPanelHeight, 0.06f});
  // Slats, so the door reads as a roll-up one.
  b.Use(p.shelfMetal);
  // The slats overlap the panel's face by 5 mm and stand 25 mm proud of it: the face is at z =
  // -0.03 and a slat runs from -0.025 to -0.055. Sinking them in leaves no gap or coplanar faces.
  for (float y = 0.35f; y < kPanelHeight; y += 0.35f) b.Box({0.0f, y, -0.04f}, {kHalfWidth - 0.1f, 0.04f, 0.03f});
  b.Box({0.0f, 1.0f, -0.07f}, {0.5f, 0.08f, 0.05f});  // the handle
  engine::SceneObject& door = ModelObject(s, name, &garage, b.Build(), {centreX, kFloorY, kDoorZ});
  door.SetLayer(kDoorLayer);
  // The model's children need the door layer as well as the root. The anchor is created later, so
  // this loop does not touch it.
  for (engine::Transform* child : door.transform().children()) child->sceneObject().SetLayer(kDoorLayer);
  door.SetTag(kConcreteTag);
  door.AddComponent<engine::BoxCollider>(glm::vec3(kHalfWidth, kPanelHeight, 0.08f),
                                         glm::vec3(0.0f, 0.5f * kPanelHeight, 0.0f));
  auto& clips = door.AddComponent<engine::ClipPlayer>();
  clips.AddClip(Roll(Torvend::DoorHandle::kOpenClip, true));
  clips.AddClip(Roll(Torvend::DoorHandle::kCloseClip, false));
  engine::SceneObject& anchor = s.CreateObject("Anchor", &door.transform());
  // Level with the handle and 5 mm in front of its face; as a child of the door it travels with
  // the panel.
  anchor.transform().SetLocalPosition({0.0f, 1.0f, -0.1f});
  auto& handle = door.AddComponent<Torvend::DoorHandle>();
  handle.isGarage = true;
  handle.openStart = openAtStart;
  handle.offsetObj = &anchor.transform();
  return handle;
}

// A prop resting where it stands until bumped.
RbSleep& Prop(engine::Scene& s, engine::SceneObject& garage, const char* name, const content::Model& model,
              const glm::vec3& size, const glm::vec3& at, float mass) {
  engine::SceneObject& o = ModelObject(s, name, &garage, model, at);
  o.SetTag(kWoodTag);
  // Models stand on their origin, so the box is raised by half its height: a 0.6 m crate gets its
  // centre at 0.3, matching its mesh.
  o.AddComponent<engine::BoxCollider>(size, glm::vec3(0.0f, 0.5f * size.y, 0.0f));
  o.AddComponent<engine::RigidBody>().SetMass(mass);
  return o.AddComponent<RbSleep>();
}

}  // namespace

GarageKitRig BuildGarageKit(engine::Scene& s, const GarageRig& garage, const content::Palette& p) {
  GarageKitRig rig;
  engine::SceneObject& shed = *garage.garage;
  // The extra 0.1 leaves room for the middle post: this door is centred at -5.95 and spans -11.8
  // to -0.1, the other mirrors it, and 0.2 m stays free between them.
  rig.muscleDoor = &Door(s, shed, p, "GarageDoorMuscle", -0.5f * kHalfWidth - 0.1f, true);
  rig.suvDoor = &Door(s, shed, p, "GarageDoorSuv", 0.5f * kHalfWidth + 0.1f, true);

  // Crates stacked at the apron's corner, and cones along its edge, out of
  // the way between the cars and the garage.
  content::ModelBuilder crate;
  crate.Use(p.wood);
  crate.Box({0.0f, 0.3f, 0.0f}, {0.6f, 0.6f, 0.6f});
  crate.Use(p.darkWood);
  crate.Box({0.0f, 0.3f, -0.305f}, {0.5f, 0.08f, 0.02f});
  const content::Model crateModel = crate.Build();
  // The third crate straddles the lower two, overlapping each by 0.25 m in z. Its base at 0.71
  // starts 1 cm above their tops at 0.70, so the colliders do not begin interpenetrating.
  const glm::vec3 crates[] = {{-10.6f, kFloorY, -1.4f}, {-10.6f, kFloorY, -2.1f}, {-10.6f, kFloorY + 0.61f, -1.75f}};
  for (std::size_t i = 0; i < std::size(crates); ++i)
    rig.props.push_back(
        &Prop(s, shed, ("Crate" + std::to_string(i)).c_str(), crateModel, glm::vec3(0.6f), crates[i], 12.0f));
  content::ModelBuilder cone;
  cone.Use(p.barrier);
  cone.Frustum({0.0f, 0.02f, 0.0f}, {0.0f, 0.7f, 0.0f}, 0.18f, 0.03f, 12);
  cone.Use(p.roadLine);
  cone.Box({0.0f, 0.01f, 0.0f}, {0.4f, 0.02f, 0.4f});
  const content::Model coneModel = cone.Build();
  for (int i = 0; i < 3; ++i)
    rig.props.push_back(&Prop(s, shed, ("Cone" + std::to_string(i)).c_str(), coneModel, {0.36f, 0.7f, 0.36f},
                              {-6.0f - 2.0f * static_cast<float>(i), 0.04f, -10.6f}, 2.0f));

  // A fan high on the first car's side wall, turning about its axle (x).
  content::ModelBuilder fan;
  fan.Use(p.shelfMetal);
  fan.Cylinder({-0.05f, 0.0f, 0.0f}, {0.05f, 0.0f, 0.0f}, 0.08f, 10);
  fan.Use(p.blackPlastic);
  // Each box passes right through the axle, so four of them at 0, 45, 90 and 135 degrees make
  // eight blades, each reaching 0.35 m.
  for (int i = 0; i < 4; ++i)
    fan.Box({0.0f, 0.0f, 0.0f}, {0.02f, 0.7f, 0.12f},
            glm::angleAxis(glm::radians(45.0f * static_cast<float>(i)), glm::vec3(1, 0, 0)));
  // The mesh is built around the hub at its origin, so turning the object about x spins the fan in
  // place.
  engine::SceneObject& fanObject = ModelObject(s, "WallFan", &shed, fan.Build(), {-11.75f, 3.4f, 5.0f});
  rig.fan = &fanObject.AddComponent<RotateX>();
  rig.fan->speedX = kWallFanSpeed;
  return rig;
}

}  // namespace scenes::prefabs
