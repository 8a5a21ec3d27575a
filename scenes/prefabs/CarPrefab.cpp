/*
 * Assembles a whole car from a tuning record and a set of models. BuildCar makes one root and adds
 * the body, part slots, wheels, controller, cabin, lamps, fillers and bricks, noting each in a
 * CarRig; the game's own components come last and are wired from that rig. The order therefore
 * matters: slots must exist before the wheels and lamps that use them, and fillers and caps before
 * the items and stats that point at them. TuneCarController copies the tuning into the driving
 * model, while RoleOf and OpeningParts say how each part behaves in the game. The rig only points
 * at things the scene holds.
 */
#include "scenes/prefabs/CarPrefab.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/CarManager.h"
#include "game/car/CarWheel.h"
#include "game/car/EngineManager.h"
#include "game/car/LightCar.h"
#include "game/car/LightsManager.h"
#include "game/car/CarPart.h"
#include "game/car/CarSettings.h"
#include "game/car/CarStats.h"
#include "game/interaction/InteractItem.h"
#include "scenes/Layers.h"
#include "scenes/prefabs/ModelInstance.h"
#include "vehicle/physics/AirResistance.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/MagicFormula.h"
#include "vehicle/physics/RoadMaterialDetector.h"
#include "vehicle/physics/RoadMaterialList.h"
#include "vehicle/physics/StopSlidingDownSlope.h"
#include "vehicle/physics/Wheel.h"

namespace scenes::prefabs {

using Pandrel::Vexa::Physics::CarController;
using Pandrel::Vexa::Physics::DriveType;
using Pandrel::Vexa::Physics::Wheel;
using Torvend::CarParts;
using Torvend::TypePart;

// Sorts a part into the role stored on its CarPart. Doors, hood, trunk and lamps fall through to
// NONE, and so does any part added to the enum without a case here.
Torvend::TypePart RoleOf(CarParts part) {
  switch (part) {
    case CarParts::seatBack:
    case CarParts::seatFrontLeft:
    case CarParts::seatFrontRight:
      return TypePart::SEAT;
    case CarParts::engine:
    case CarParts::cooler:
    case CarParts::battery:
    case CarParts::liquid:
      return TypePart::ENGINE;
    case CarParts::wheelBackLeft:
    case CarParts::wheelBackRight:
    case CarParts::wheelFrontLeft:
    case CarParts::wheelFrontRight:
      return TypePart::WHEEL;
    default:
      return TypePart::NONE;
  }
}

// BuildCar reads this list twice: to let the player interact with these parts, and to write their
// opening records. Left and right doors have opposite signs because both turn about the vertical
// axis from mirrored hinges; the flag marks parts that turn about x instead.
std::array<OpeningPart, 6> OpeningParts(const CarTuning& t) {
  // Doors swing out 70 degrees; the hood lifts 55 about its rear edge; a trunk
  // lid lifts 65 about its front edge, a tailgate 80 about its top.
  return {{{CarParts::doorFrontLeft, 70.0f, false},
           {CarParts::doorFrontRight, -70.0f, false},
           {CarParts::doorBackLeft, 70.0f, false},
           {CarParts::doorBackRight, -70.0f, false},
           {CarParts::hood, -55.0f, true},
           {CarParts::trunk, t.shape.tailgate ? 80.0f : 65.0f, true}}};
}

// Writes the tuning into a controller and its parts, and keeps nothing itself. The controller must
// have its subsystems ready, as they are fetched and changed in place.
void TuneCarController(CarController& car, const CarTuning& t) {
  car.SetDriveType(t.driveType);
  car.SetCenterOfMassHeight(t.centerOfMassHeight);
  car.SetMassDistribution(t.massDistribution);
  car.SetShiftUpRPM(t.shiftUpRPM);
  car.SetShiftTime(t.shiftTime);
  car.SetEnableTCS(t.tractionControl);
  car.SetTCSThreshold(t.tcsThreshold);
  car.Steer().SetMaxAngle(t.maxSteerAngle);
  car.BrakeSystem().SetMaxBrakeTorque(t.maxBrakeTorque);
  car.BrakeSystem().SetBrakeBalance(t.brakeBalance);
  car.BrakeSystem().SetHandbrakeTorque(t.handbrakeTorque);
  // Anti-lock braking is on whatever the tuning says, unlike traction control, which the tuning
  // switches.
  car.BrakeSystem().SetEnableABS(true);

  auto& e = car.Engine();
  // The torque curve is given by three points, each a pair of revs and torque: idle, peak and rev
  // limit. Keep the revs rising in that order when tuning.
  e.SetIdleRPM(t.idleRPM);
  e.SetIdleTorque(t.idleTorque);
  e.SetPeakRPM(t.peakRPM);
  e.SetPeakTorque(t.peakTorque);
  e.SetRevLimitRPM(t.revLimitRPM);
  e.SetRevLimitTorque(t.revLimitTorque);
  e.SetMinFrictionTorque(t.minFrictionTorque);
  e.SetMaxFrictionTorque(t.maxFrictionTorque);
  e.SetInertia(t.engineInertia);
  // The engine begins at idle speed, not at zero revs.
  e.SetRPM(t.idleRPM);
  car.Clutch().SetMaxFrictionTorque(t.clutchTorque);

  // Unused places in gearRatios hold zero and are dropped, so 3.5, 2.0, 1.3, 0, 0 gives a box of
  // three gears. A zero between two ratios would move the higher gears down by one.
  std::vector<float> ratios;
  for (float r : t.gearRatios)
    if (r > 0.0f) ratios.push_back(r);
  car.Transmission().SetGearRatios(std::span<const float>(ratios));
  car.Transmission().SetReverseGearRatio(t.reverseRatio);
  // Both axles get the same final drive and the centre differential a ratio of 1, so the final
  // drive counts once on either path: a first gear of 3.5 with a final drive of 4 gives 14 at the
  // front and at the rear.
  car.FrontDifferential().SetGearRatio(t.finalDrive);
  car.RearDifferential().SetGearRatio(t.finalDrive);
  car.CenterDifferential().SetGearRatio(1.0f);
  car.CenterDifferential().SetTorqueSplit(t.centerSplit);

  // One helper for both axles, so a new suspension value is applied to front and rear alike.
  auto setting = [](Pandrel::Vexa::Physics::SuspensionSetting& s, const SuspensionTuning& v) {
    s.SetTravel(v.travel);
    s.SetNaturalFrequency(v.frequency);
    s.SetBumpDampingRatio(v.bumpDamping);
    s.SetReboundDampingRatio(v.reboundDamping);
  };
  setting(car.SuspensionAdjuster().FrontSetting(), t.front);
  setting(car.SuspensionAdjuster().RearSetting(), t.rear);
  car.FrontAntirollbar().SetStiffness(t.frontAntiRoll);
  car.RearAntirollbar().SetStiffness(t.rearAntiRoll);
}

namespace {

// Makes an empty object under a parent and takes over the parent's layer at that moment. A layer
// given to the parent later does not reach it, so set the parent's layer first.
engine::SceneObject& Child(engine::Scene& s, const char* name, engine::SceneObject& parent, glm::vec3 at = {}) {
  engine::SceneObject& o = s.CreateObject(name, &parent.transform());
  o.SetLayer(parent.layer());
  o.transform().SetLocalPosition(at);
  return o;
}

// Places a fitting with its own position and turn. BuildCar later replaces the turn of the rev,
// speed, fuel and heat needles with their rest angles; the oil needle keeps the one set here.
engine::SceneObject& FittingObject(engine::Scene& s, const char* name, engine::SceneObject& parent,
                                   const content::Fitting& f) {
  engine::SceneObject& o = ModelObject(s, name, &parent, f.model, f.position);
  o.transform().SetLocalRotation(f.rotation);
  return o;
}

// The travel set here comes from the same SuspensionTuning as the one TuneCarController gives the
// suspension adjuster; change both together or wheel and adjuster disagree.
void TuneWheel(Wheel& w, const CarTuning& t, const SuspensionTuning& s) {
  w.SetRadius(t.shape.wheelRadius);
  w.SetWidth(t.shape.wheelWidth);
  w.SetInertia(t.wheelInertia);
  w.SetSuspensionTravel(s.travel);
  w.SetLayerMask(kWheelGroundMask);
  // The four values follow the usual order of the tyre formula: stiffness, shape, peak, curvature.
  // All are floats in a row, so a swap would compile.
  w.FrictionModel().SetMagicFormula(
      Pandrel::Vexa::Physics::MagicFormula(t.tyreStiffness, t.tyreShape, t.tyreGrip, t.tyreCurvature));
}

bool IsLamp(CarParts part) {
  return part == CarParts::lightBackLeft || part == CarParts::lightBackRight || part == CarParts::lightFrontLeft ||
         part == CarParts::lightFrontRight;
}

// Wheel order for the whole file: an index below 2 is the front axle and an even index is the left
// side. These two tables, rig.wheels and the bricks all depend on it.
const char* const kWheelNames[4] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
const CarParts kWheelSlots[4] = {CarParts::wheelFrontLeft, CarParts::wheelFrontRight, CarParts::wheelBackLeft,
                                 CarParts::wheelBackRight};

}  // namespace

// The type is stored on the car's manager and on its filler items. A parked car is built in full
// like any other, but its body is kinematic and its controller disabled.
CarRig BuildCar(engine::Scene& s, const CarTuning& t, Torvend::TypeCar type, const content::CarModels& models,
                const content::Palette& palette, const CarPlacement& placement) {
  CarRig rig;
  const content::CarShape& shape = t.shape;
  engine::SceneObject& root = s.CreateObject(std::string(t.name) + "Car");
  // Set before any child is made, because Child copies the layer from its parent.
  root.SetLayer(kCarBodyLayer);
  root.transform().SetPositionAndRotation(placement.position, content::Turn({0.0f, placement.yawDegrees, 0.0f}));
  rig.root = &root;

  auto& body = root.AddComponent<engine::RigidBody>();
  body.SetMass(t.mass);
  // Kinematic keeps forces from moving a parked car. The controller is disabled by the same flag
  // further down, so waking the car means changing both.
  body.SetKinematic(placement.parked);
  rig.body = &body;

  // Two boxes clear of the ground: the lower body and the cabin.
  engine::SceneObject& hull = Child(s, "Body", root);
  hull.SetTag("Player");
  // The lower box starts 0.06 above the sill and ends at the belt line. With a sill at 0.3 and a
  // belt at 1.0 it runs from 0.36 to 1.0: height 0.64, centre 0.68.
  const float lowY0 = shape.sillY + 0.06f;
  hull.AddComponent<engine::BoxCollider>(
      glm::vec3(shape.width - 0.1f, shape.beltY - lowY0, shape.frontZ - shape.rearZ - 0.2f),
      glm::vec3(0.0f, 0.5f * (lowY0 + shape.beltY), 0.5f * (shape.frontZ + shape.rearZ)));
  // The cabin box stands on the lower one, from belt to roof. The inset counts once for each side,
  // and its length runs from the rear of the roof to the rear of the hood.
  hull.AddComponent<engine::BoxCollider>(
      glm::vec3(shape.width - 2.0f * shape.greenhouseInset, shape.roofY - shape.beltY,
                shape.hoodRearZ - shape.roofRearZ),
      glm::vec3(0.0f, 0.5f * (shape.beltY + shape.roofY), 0.5f * (shape.hoodRearZ + shape.roofRearZ)));

  // ModelObject fills this list with the renderers it makes, and they are then passed on together
  // with a merged form of the same model.
  std::vector<engine::MeshRenderer*> shell;
  ModelObject(s, "Shell", &root, models.shell, glm::vec3(0.0f), &shell);
  DrawMergedFromAfar(shell, content::MergePieces(models.shell));

  // The part slots.
  engine::SceneObject& parts = Child(s, "Parts", root);
  // The index is the CarParts value everywhere: in models.parts, rig.slots, rig.anchors and here.
  // The array has 32 places, so models.parts must not hold more than that.
  std::array<Torvend::CarPart*, 32> slotParts{};
  for (std::size_t i = 0; i < models.parts.size(); ++i) {
    const content::PartModel& pm = models.parts[i];
    const auto id = static_cast<CarParts>(i);
    std::vector<engine::MeshRenderer*> renderers;
    engine::SceneObject& slot = ModelObject(s, std::string(Torvend::ToString(id)), &parts, pm.model, pm.pivot, &renderers);
    slot.SetLayer(kPartLayer);
    // A slot's pieces can sit on child objects with a layer of their own, so the part layer is set
    // on each renderer's object as well as on the slot.
    for (engine::MeshRenderer* r : renderers) r->sceneObject().SetLayer(kPartLayer);
    BoundsCollider(slot, pm.model, true);
    // The lamps' glass glows by its renderer's own material: drawn as it is.
    if (!IsLamp(id)) DrawMergedFromAfar(renderers, content::MergePieces(pm.model));
    // Made after the slot's pieces, and after its layer is set, so the anchor is on the part layer
    // too. The search for the lamps' glass further down relies on the pieces coming first among
    // the children.
    engine::SceneObject& anchor = Child(s, "Anchor", slot, pm.anchor);
    rig.slots[i] = &slot;
    rig.anchors[i] = &anchor.transform();

    auto& part = slot.AddComponent<Torvend::CarPart>();
    part.partCar = id;
    part.typePart = RoleOf(id);
    part.offsetObj = &anchor.transform();
    for (engine::MeshRenderer* r : renderers) part.rend.emplace_back(r);
    // At this point only the driver's seat can be used; the loop after this one adds the six parts
    // that open.
    part.canInteract = id == CarParts::seatFrontLeft;
    slotParts[i] = &part;
  }
  for (const OpeningPart& o : OpeningParts(t)) slotParts[static_cast<std::size_t>(o.part)]->canInteract = true;

  // Wheels: the anchors sit at the tops of the suspension, above the hubs.
  for (int i = 0; i < 4; ++i) {
    const bool front = i < 2;
    // Even indices go left and odd ones right, half the track from the middle: a track of 1.6 puts
    // them at -0.8 and 0.8.
    const float x = (i % 2 == 0 ? -0.5f : 0.5f) * shape.track;
    const float z = front ? shape.frontAxleZ : shape.rearAxleZ;
    engine::SceneObject& wo = Child(s, kWheelNames[i], root, {x, t.AnchorHeight(front), z});
    Wheel& w = wo.AddComponent<Wheel>();
    TuneWheel(w, t, front ? t.front : t.rear);
    // The wheel is given the part slot itself as its model, so the wheel the player sees and the
    // part in the game are the same object.
    w.SetModel(&rig.slots[static_cast<std::size_t>(kWheelSlots[i])]->transform());
    wo.AddComponent<Pandrel::Vexa::Physics::RoadMaterialDetector>();
    rig.wheels[static_cast<std::size_t>(i)] = &w;
  }

  auto& car = root.AddComponent<CarController>();
  car.SetWheelFrontLeft(rig.wheels[0]);
  car.SetWheelFrontRight(rig.wheels[1]);
  car.SetWheelRearLeft(rig.wheels[2]);
  car.SetWheelRearRight(rig.wheels[3]);
  TuneCarController(car, t);
  // Disabled only after it has been tuned, so a parked car is ready to drive once it is enabled.
  car.SetEnabled(!placement.parked);
  rig.controller = &car;
  root.AddComponent<Pandrel::Vexa::Physics::StopSlidingDownSlope>();
  root.AddComponent<Pandrel::Vexa::Physics::AirResistance>().SetCoefs(t.dragCoefs);

  // Cabin.
  engine::SceneObject& dash = Child(s, "Dashboard", root);
  rig.rpmNeedle = &FittingObject(s, "RPMNeedle", dash, models.rpmNeedle);
  rig.speedNeedle = &FittingObject(s, "KMHNeedle", dash, models.speedNeedle);
  rig.heatNeedle = &FittingObject(s, "HeatNeedle", dash, models.heatNeedle);
  rig.fuelNeedle = &FittingObject(s, "FuelNeedle", dash, models.fuelNeedle);
  rig.oilNeedle = &FittingObject(s, "OilNeedle", dash, models.oilNeedle);
  // Rest angles: the rev and speed needles start low on the left and sweep
  // clockwise; the fuel needle stands 36 degrees right of upright when full.
  rig.rpmNeedle->transform().SetLocalEulerAngles({0.0f, 0.0f, 125.0f});
  rig.speedNeedle->transform().SetLocalEulerAngles({0.0f, 0.0f, 110.0f});
  rig.fuelNeedle->transform().SetLocalEulerAngles({0.0f, 0.0f, -36.0f});
  rig.heatNeedle->transform().SetLocalEulerAngles({0.0f, 0.0f, 70.0f});
  rig.handbrakeLamp = &FittingObject(s, "HandbrakeLamp", dash, models.handbrakeLamp);
  rig.steeringWheel = &FittingObject(s, "SteeringWheel", root, models.steeringWheel).transform();
  rig.cameraAnchor = &Child(s, "CameraAnchor", root, models.driverEye).transform();
  rig.exitPoint = &Child(s, "ExitPoint", root, models.exitPoint).transform();
  rig.fan = &FittingObject(s, "Fan", root, models.fan).transform();
  rig.lampCovers = &FittingObject(s, "LampCovers", root, models.lampCovers).transform();

  // Head lamps: two spot lights down the road, off until the lights go on.
  // The road takes their light at a grazing angle (about a degree at 40 m
  // from lamps under a metre up), so they must be strong and reach far for
  // its lines to show 40 m ahead; aimed just below level, the beam's wide
  // cone still takes in the verges.
  for (int i = 0; i < 2; ++i) {
    const content::PartModel& lamp = models.part(i == 0 ? CarParts::lightFrontLeft : CarParts::lightFrontRight);
    // Placed 0.1 ahead of the lamp's pivot, so that the light starts in front of the lamp.
    engine::SceneObject& l = Child(s, i == 0 ? "HeadLightL" : "HeadLightR", root, lamp.pivot + glm::vec3(0, 0, 0.1f));
    // Three degrees down: from a lamp 0.7 m up, the beam's axis meets the road after about 13 m,
    // and the road beyond is lit by the upper part of the cone.
    l.transform().SetLocalEulerAngles({3.0f, 0.0f, 0.0f});
    auto& light = l.AddComponent<engine::Light>(engine::LightType::Spot);
    light.SetColor({1.0f, 0.95f, 0.8f});
    light.SetRange(80.0f);
    light.SetSpotAngle(60.0f);
    light.SetIntensity(20.0f);
    // The object is switched off, not the light component, so lighting the lamp means activating
    // the object in rig.headLights.
    l.SetActive(false);
    rig.headLights[static_cast<std::size_t>(i)] = &l;
  }

  // Fillers: a small solid box on the filler layer (the can ray ignores
  // triggers) with its cap, opened by the "capOpen" flag.
  engine::SceneObject& fillers = Child(s, "Fillers", root);
  // Fuel, oil, coolant: the names, the item kinds, rig.fillers, rig.caps and the stats at the end
  // all use this order, so a change here must be made in each of them.
  const content::Fitting* caps[3] = {&models.fuelCap, &models.oilCap, &models.coolantCap};
  const char* fillerNames[3] = {"FillerFuel", "FillerOil", "FillerCoolant"};
  for (int i = 0; i < 3; ++i) {
    const content::Fitting& cap = *caps[i];
    engine::SceneObject& f = Child(s, fillerNames[i], fillers, cap.position);
    // Child has just given it the body's layer; this puts it on the filler layer instead.
    f.SetLayer(kFillerLayer);
    f.AddComponent<engine::BoxCollider>(glm::vec3(0.14f));
    engine::SceneObject& capObj = ModelObject(s, "Cap", &f, cap.model, glm::vec3(0.0f));
    auto& anim = f.AddComponent<engine::Animator>();
    // The cap turns about its own origin: the open pose changes its angle and leaves its offset at
    // zero. The filler's object holds the animator, and the cap is the child it moves.
    anim.BindPose("capOpen", capObj.transform(), engine::AnimPose{}, engine::AnimPose{glm::vec3(0.0f), cap.openEuler},
                  0.3f);
    rig.fillers[static_cast<std::size_t>(i)] = &f;
    rig.caps[static_cast<std::size_t>(i)] = &anim;
  }

  // Bricks under the hubs, shown while a wheel is off.
  engine::SceneObject& bricks = Child(s, "Bricks", root);
  // One stack model serves all four corners, sized from the wheel radius less 0.08: a radius of
  // 0.35 gives 0.27.
  const content::Model stack = content::BuildBrickStack(palette, shape.wheelRadius - 0.08f);
  const char* brickNames[4] = {"BrickFL", "BrickFR", "BrickBL", "BrickBR"};
  for (int i = 0; i < 4; ++i) {
    // Set further in than the wheels so the two don't overlap. With a track of 1.6 and a wheel 0.2
    // wide the stacks stand at 0.65, while the wheel's inner face is at 0.7.
    const float x = (i % 2 == 0 ? -0.5f : 0.5f) * (shape.track - shape.wheelWidth - 0.1f);
    const float z = i < 2 ? shape.frontAxleZ : shape.rearAxleZ;
    engine::SceneObject& b = ModelObject(s, brickNames[i], &bricks, stack, {x, 0.0f, z});
    b.SetActive(false);
    rig.bricks[static_cast<std::size_t>(i)] = &b;
  }

  // The game's side of the car: steering wheel, engine bay, lights, fillers,
  // slots, opening records, condition.
  auto& steering = root.AddComponent<Torvend::CarWheel>();
  steering.steerWheel = rig.steeringWheel;
  rig.steering = &steering;
  auto& bay = root.AddComponent<Torvend::EngineManager>();
  bay.fan.emplace_back(rig.fan);
  // The engine's part slot is what shakes, so the model the player sees moves with it.
  bay.engineShake = &rig.slots[static_cast<std::size_t>(CarParts::engine)]->transform();
  bay.shakeDelta = kEngineShake;
  rig.engineBay = &bay;
  auto& lights = root.AddComponent<Torvend::LightsManager>();
  lights.lightCovers = rig.lampCovers;
  // These are the spot lights' objects; the glass of the lamps is added separately below.
  for (engine::SceneObject* head : rig.headLights) lights.headLight.emplace_back(head);
  // Each lamp's glass is the second piece of its slot, on a child of its own.
  const std::pair<CarParts, ::TypeLight> lamps[] = {{CarParts::lightBackLeft, ::TypeLight::BRAKE},
                                                    {CarParts::lightBackRight, ::TypeLight::BRAKE},
                                                    {CarParts::lightFrontLeft, ::TypeLight::Head},
                                                    {CarParts::lightFrontRight, ::TypeLight::Head}};
  for (const auto& [part, kind] : lamps) {
    engine::Transform& slot = rig.slots[static_cast<std::size_t>(part)]->transform();
    // Having a child is not enough proof of glass, as each slot also has its Anchor. A lamp built
    // as a single piece would have the Anchor first, which has no renderer, and then the slot
    // itself is used.
    engine::SceneObject& glass = slot.childCount() > 0 && slot.GetChild(0)->sceneObject().GetComponent<engine::MeshRenderer>()
                                     ? slot.GetChild(0)->sceneObject()
                                     : slot.sceneObject();
    auto& lamp = glass.AddComponent<Torvend::LightCar>();
    // All four lamps go into the same list, so this value is what tells brake lamps from head
    // lamps.
    lamp.typeLight = kind;
    lamp.maxIntensity = kLampUnlit;
    lamp.minIntensity = kLampLit;
    lights.brakeLights.emplace_back(&lamp);
  }
  rig.lights = &lights;
  const ::TypeInteract fillerKinds[3] = {::TypeInteract::TANK, ::TypeInteract::ENGINE, ::TypeInteract::COOLRANT};
  for (int i = 0; i < 3; ++i) {
    auto& item = rig.fillers[static_cast<std::size_t>(i)]->AddComponent<Torvend::InteractItem>();
    item.typeInt = fillerKinds[i];
    item.typeCar = type;
    item.capOpen = rig.caps[static_cast<std::size_t>(i)];
    // The item's offset point is the filler's own transform, since fillers have no separate anchor
    // as the part slots do.
    item.offsetObj = &rig.fillers[static_cast<std::size_t>(i)]->transform();
    rig.fillerItems[static_cast<std::size_t>(i)] = &item;
  }
  auto& settings = root.AddComponent<Torvend::CarSettings>();
  for (const OpeningPart& o : OpeningParts(t)) {
    Torvend::DynamicPart d;
    d.carPartType = o.part;
    d.carPartTransforms.emplace_back(&rig.slots[static_cast<std::size_t>(o.part)]->transform());
    d.minRotationAngle = 0.0f;
    // The maximum is the end of the swing, not the larger number: the hood runs from 0 to -55.
    // Code that clamps between the two has to allow for that.
    d.maxRotationAngle = o.openAngle;
    d.rotationPlane = o.aboutX ? Torvend::DynamicPart::RotationPlane::x : Torvend::DynamicPart::RotationPlane::y;
    settings.dynamicParts.push_back(std::move(d));
  }
  auto& manager = root.AddComponent<Torvend::CarManager>();
  // Added in CarParts order, so a part's place in the list matches its enum value.
  for (Torvend::CarPart* p : slotParts) manager.carParts.emplace_back(p);
  manager.carType = type;
  manager.getOutPos = rig.exitPoint;
  // Same order as the wheels: front left, front right, rear left, rear right.
  for (std::size_t i = 0; i < 4; ++i) manager.brickGo[i] = rig.bricks[i];
  manager.engineManager = &bay;
  manager.lightManager = &lights;
  rig.manager = &manager;

  auto& stats = root.AddComponent<Torvend::CarStats>();
  stats.RPMNeedle = rig.rpmNeedle;
  stats.KMHNeedle = rig.speedNeedle;
  stats.heatNeedle = rig.heatNeedle;
  stats.fuelNeedle = rig.fuelNeedle;
  stats.oilNeedle = rig.oilNeedle;
  stats.brakeGO = rig.handbrakeLamp;
  // Indices follow the filler order: 0 fuel, 1 oil, 2 coolant.
  stats.capTank = rig.caps[0];
  stats.capOil = rig.caps[1];
  stats.capCoolant = rig.caps[2];
  stats.carWheel = &steering;
  stats.heatEngineNormal = kHeatEngineNormal;
  stats.heatEngineMax = kHeatEngineMax;
  // Runs once the fields above are filled in; a field set after this call would miss it.
  stats.Validate();
  rig.stats = &stats;
  return rig;
}

}  // namespace scenes::prefabs
