#pragma once
// The two cars' shapes, built from parts: a shell that never comes off (floor,
// sills, pillars, rear quarters, windscreen, dashboard) and one model per part
// slot (doors, hood, trunk, bumpers, engine-bay parts, lamps, seats, wheels,
// suspension, fenders, rear panel, roof), plus the small moving things of the
// cabin and the fillers: steering wheel, needles, filler caps.
//
// The car's frame: origin on the ground midway between the axles with the car
// at its ride height, x right, y up, z forward. A part's model is given in its
// own frame, whose origin is the part's pivot (a door's hinge line, the hood's
// rear edge, a wheel's centre), so that turning the part's object swings it.

#include <array>

#include <glm/glm.hpp>

#include "game/hooks/GameTypes.h"
#include "scenes/content/MeshBuilder.h"
#include "scenes/content/Palette.h"

namespace scenes::content {

// Outline of a car body, in metres in the car's frame.
struct CarShape {
  float width = 1.9f;
  float frontZ = 2.4f, rearZ = -2.4f;            // bumper faces
  float frontAxleZ = 1.4f, rearAxleZ = -1.4f;
  float track = 1.58f;                           // between the tyre centres
  float wheelRadius = 0.34f, wheelWidth = 0.26f;
  float archRadius = 0.42f;                      // wheel arch opening
  float sillY = 0.24f;                           // bottom of the body sides
  float beltY = 0.92f;                           // top of doors, fenders, hood and trunk lid
  float roofY = 1.34f;
  float hoodRearZ = 0.7f;                        // windscreen base
  float roofFrontZ = 0.05f, roofRearZ = -0.85f;  // roof panel
  float rearGlassBaseZ = -1.55f;                 // rear glass foot: the trunk lid's front edge
  float frontDoorZ = 0.85f;                      // front edge of the front doors
  float doorSplitZ = -0.12f;                     // B pillar
  float rearDoorRearZ = -0.88f;                  // rear edge of the rear doors
  float greenhouseInset = 0.14f;                 // the cabin is this much narrower at the roof, each side
  float bumperY = 0.36f, bumperHeight = 0.14f;   // bumper centre line and height
  bool roundHeadlamps = true;
  bool hoodScoop = true;
  bool tailgate = false;  // an upright tailgate hinged at the roof instead of a trunk lid
  bool roofRack = false;
  bool vEngine = true;    // a V engine with two valve covers, else an inline one
  bool chromeBumpers = true;

  float halfWidth() const { return width * 0.5f; }
};

// One part slot's model and where it sits.
struct PartModel {
  Torvend::CarParts id = Torvend::CarParts::None;
  Model model;                 // in the part's own frame
  glm::vec3 pivot{0.0f};       // the part object's position in the car's frame
  glm::vec3 anchor{0.0f};      // the look-at anchor in the part's frame
};

// A small moving thing of the car: where it sits and how it is turned.
struct Fitting {
  Model model;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  // The local Euler angles (degrees) of its other pose: a cap open, covers up.
  glm::vec3 openEuler{0.0f};
};

struct CarModels {
  Model shell;
  std::array<PartModel, 32> parts;  // indexed by CarParts
  // Turned about its local y axis, the steering column.
  Fitting steeringWheel;
  // Dashboard needles, turned about their local z axis (the gauge's axis);
  // each model points along local +y.
  Fitting rpmNeedle, speedNeedle, heatNeedle, fuelNeedle, oilNeedle;
  Fitting handbrakeLamp;
  // Filler caps, each hinged at its own origin; their filler necks are part
  // of the shell.
  Fitting fuelCap, oilCap, coolantCap;
  // The headlamp covers, hinged along their top edge (local x axis).
  Fitting lampCovers;
  // The fan blades in the engine bay, turned about their local z axis.
  Fitting fan;
  // Where the driver's eyes are, the exit point and the in-car camera.
  glm::vec3 driverEye{0.0f};
  glm::vec3 exitPoint{0.0f};

  const PartModel& part(Torvend::CarParts id) const { return parts[static_cast<std::size_t>(id)]; }
};

CarModels BuildCarModels(const CarShape& shape, const Palette& palette, const CarMaterials& paint);

// A house brick, standing under a wheel hub when the wheel is off.
Model BuildBrickStack(const Palette& palette, float height);

}  // namespace scenes::content
