/*
 * Turns content models into scene objects that can be picked up, and works out where to set them
 * down. Loose parts and cans share ItemObject, which gives them a solid box, a rigid body and an
 * anchor and fills the rig handed back; BuildLoosePart and BuildCan then add a CarItem saying what
 * the thing is. Food takes a separate path, with a trigger box, no body and an InteractItem.
 * LayOutParts measures parts with LaidSize, which uses the same LayFlat turn that BuildLoosePart
 * applies, so its points and yaws can be passed on to that builder as they are.
 */
#include "scenes/prefabs/LooseItems.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/CarItem.h"
#include "game/interaction/InteractItem.h"
#include "scenes/Layers.h"
#include "scenes/content/WorldModels.h"
#include "scenes/prefabs/CarPrefab.h"
#include "scenes/prefabs/ModelInstance.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace scenes::prefabs {

using Torvend::CarParts;

// No ground is lower than the tiles' flat floor (hills only rise from it);
// an item two metres under it has fallen out of the world.
constexpr float kLostBelowY = content::kTileY - 2.0f;

float LoosePartMass(CarParts part) {
  switch (part) {
    case CarParts::engine: return 120.0f;
    case CarParts::wheelBackLeft:
    case CarParts::wheelBackRight:
    case CarParts::wheelFrontLeft:
    case CarParts::wheelFrontRight: return 20.0f;
    case CarParts::doorFrontLeft:
    case CarParts::doorFrontRight:
    case CarParts::doorBackLeft:
    case CarParts::doorBackRight: return 25.0f;
    case CarParts::seatBack: return 20.0f;
    case CarParts::hood:
    case CarParts::trunk:
    case CarParts::Roof:
    case CarParts::battery:
    case CarParts::seatFrontLeft:
    case CarParts::seatFrontRight: return 15.0f;
    case CarParts::lightBackLeft:
    case CarParts::lightBackRight:
    case CarParts::lightFrontLeft:
    case CarParts::lightFrontRight:
    case CarParts::liquid: return 2.0f;
    // Parts not named above weigh 9 kg, so a part added to the enum gets that mass until it has a
    // case of its own.
    default: return 9.0f;
  }
}

// On a tie between x and z the x branch wins, being tested first. A model already thinnest along
// y, or a cube after the x test has failed, needs no turn.
glm::quat LayFlat(const content::Model& model) {
  const glm::vec3 s = model.bounds.size;
  // The thinnest extent goes upright; a wheel lies on its side.
  if (s.x <= s.y && s.x <= s.z) return content::Turn({0.0f, 0.0f, 90.0f});
  if (s.z <= s.y && s.z <= s.x) return content::Turn({90.0f, 0.0f, 0.0f});
  return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// A quarter turn moves an extent to another axis but may make it negative, hence the abs. A panel
// of 0.1 x 1.0 x 1.2 is turned about z and comes out as 1.0 x 0.1 x 1.2, so its height is 0.1.
glm::vec3 LaidSize(const content::Model& model) {
  const glm::vec3 r = glm::abs(glm::mat3_cast(LayFlat(model)) * model.bounds.size);
  return r;
}

namespace {

// Sets the item layer before the model is attached, because AttachModel copies the object's layer
// to the pieces it creates. The parent may be null, which leaves the object at the scene's root.
engine::SceneObject& ItemObject(engine::Scene& s, std::string name, engine::SceneObject* parent,
                                const content::Model& model, const glm::quat& turn, const glm::vec3& floorPoint,
                                float mass, LooseItemRig& rig) {
  engine::SceneObject& o = s.CreateObject(std::move(name), parent ? &parent->transform() : nullptr);
  o.SetLayer(kItemLayer);
  // Uses the padded collider size, not the bare bounds, since the box is what touches the floor.
  // Only the height is read from this, and yaw does not change it. A panel 0.02 thick is padded to
  // 0.08, so its centre sits 0.04 + 0.01 = 0.05 over the floor.
  const glm::vec3 laid = glm::abs(glm::mat3_cast(turn) * ColliderSize(model));
  // The laid collider rests on the floor a centimetre up, centred on the point.
  const glm::vec3 centre = floorPoint + glm::vec3(0.0f, 0.5f * laid.y + 0.01f, 0.0f);
  // The model's origin need not be the middle of its bounds, so the turned offset is taken off to
  // bring the box's centre, not the origin, to the wanted point.
  o.transform().SetPositionAndRotation(centre - turn * model.bounds.center, turn);
  DrawMergedFromAfar(AttachModel(o, model), content::MergePieces(model));
  for (engine::Transform* child : o.transform().children()) child->sceneObject().SetLayer(kItemLayer);
  BoundsCollider(o, model, false);
  auto& body = o.AddComponent<engine::RigidBody>();
  body.SetMass(mass);
  body.SetAngularDrag(0.5f);
  engine::SceneObject& anchor = s.CreateObject("Anchor", &o.transform());
  anchor.SetLayer(kItemLayer);
  // In the object's own space, so the anchor stays at the middle of the bounds however the item
  // rolls.
  anchor.transform().SetLocalPosition(model.bounds.center);
  rig.object = &o;
  rig.body = &body;
  rig.anchor = &anchor.transform();
  return o;
}

}  // namespace

LooseItemRig BuildLoosePart(engine::Scene& s, engine::SceneObject& parent, const content::PartModel& part,
                            Torvend::TypeCar car, const glm::vec3& floorPoint, float yawDegrees) {
  LooseItemRig rig;
  // The right-hand turn applies first: the part is laid flat, then spun about the vertical. The
  // other order would yaw it before tipping it over, and the heading would be lost.
  const glm::quat turn = content::Turn({0.0f, yawDegrees, 0.0f}) * LayFlat(part.model);
  engine::SceneObject& o = ItemObject(s, std::string(Torvend::ToString(part.id)), &parent, part.model, turn,
                                      floorPoint, LoosePartMass(part.id), rig);
  auto& item = o.AddComponent<Torvend::CarItem>();
  item.lostBelowY = kLostBelowY;
  item.carPart = part.id;
  // A loose engine part is a part: ENGINE on a loose item is the oil can.
  const Torvend::TypePart role = RoleOf(part.id);
  item.typePart = role == Torvend::TypePart::ENGINE ? Torvend::TypePart::NONE : role;
  item.carType = car;
  item.offSetObj = rig.anchor;
  return rig;
}

const char* CanName(content::CanKind kind) {
  switch (kind) {
    case content::CanKind::Petrol: return "CanPetrol";
    case content::CanKind::Oil: return "CanOil";
    case content::CanKind::Coolant: return "CanCoolant";
  }
  // Reached only by a value outside the enumerators; the switch has no default, so compilers can
  // warn when a new kind lacks a case.
  return "Can";
}

Torvend::TypePart CanRole(content::CanKind kind) {
  switch (kind) {
    case content::CanKind::Petrol: return Torvend::TypePart::CANISTER;
    case content::CanKind::Oil: return Torvend::TypePart::ENGINE;
    case content::CanKind::Coolant: return Torvend::TypePart::COOLRANT;
  }
  return Torvend::TypePart::NONE;
}

// Takes a yaw only and skips LayFlat, so a can stays upright as modelled.
LooseItemRig BuildCan(engine::Scene& s, engine::SceneObject* parent, content::CanKind kind, Torvend::TypeCar car,
                      const content::Palette& palette, const glm::vec3& floorPoint, float yawDegrees) {
  LooseItemRig rig;
  const content::Model model = content::BuildCan(kind, palette);
  engine::SceneObject& o =
      ItemObject(s, CanName(kind), parent, model, content::Turn({0.0f, yawDegrees, 0.0f}), floorPoint, kCanMass, rig);
  auto& item = o.AddComponent<Torvend::CarItem>();
  item.lostBelowY = kLostBelowY;
  // A can is no part of the car; its typePart alone tells which fluid it carries.
  item.carPart = Torvend::CarParts::None;
  item.typePart = CanRole(kind);
  item.carType = car;
  item.offSetObj = rig.anchor;
  item.rotatePos = kCanCarryEuler;
  return rig;
}

float FoodRestore(content::FoodKind kind) {
  switch (kind) {
    case content::FoodKind::Tin: return 15.0f;
    case content::FoodKind::Bread: return 12.0f;
    case content::FoodKind::Apple: return 6.0f;
    case content::FoodKind::Water: return 4.0f;
  }
  return 5.0f;
}

engine::SceneObject& BuildFood(engine::Scene& s, engine::SceneObject& parent, content::FoodKind kind,
                               const content::Palette& palette, const glm::vec3& localPosition) {
  // Indexed by the enum's numeric value, so the order must match FoodKind, and a new kind needs a
  // name here or the lookup runs past the end.
  static const char* const kNames[] = {"FoodTin", "FoodBread", "FoodApple", "FoodWater"};
  const content::Model model = content::BuildFood(kind, palette);
  std::vector<engine::MeshRenderer*> renderers;
  engine::SceneObject& o = ModelObject(s, kNames[static_cast<int>(kind)], &parent, model, localPosition, &renderers);
  // Food stands in a house: from where the house is drawn without its
  // furniture, nothing inside is seen through the windows and the door.
  const auto none = std::make_shared<engine::Mesh>();
  for (engine::MeshRenderer* r : renderers) r->SetFarMesh(none, content::kHouseFarDistance);
  o.SetLayer(kItemLayer);
  // A trigger with no rigid body: the food stays where it is put and pushes nothing, yet has a
  // shape on the item layer.
  BoundsCollider(o, model, true);
  engine::SceneObject& anchor = s.CreateObject("Anchor", &o.transform());
  anchor.transform().SetLocalPosition(model.bounds.center + glm::vec3(0.0f, 0.1f, 0.0f));
  auto& item = o.AddComponent<Torvend::InteractItem>();
  item.typeInt = ::TypeInteract::FOOD;
  item.hpRestore = FoodRestore(kind);
  item.offsetObj = &anchor.transform();
  return o;
}

// Fills rows along x and steps them along z. Parts are visited biggest footprint first, but
// results are stored under their input index, so out[i] belongs to models[i]. Only the right-hand
// limit is tested; the caller must allow enough depth in z. No pointer in the list may be null.
std::vector<LaidOut> LayOutParts(const std::vector<const content::Model*>& models, const glm::vec4& area, float floorY) {
  constexpr float kGap = 0.4f;  // room to walk between the parts
  std::vector<std::size_t> order(models.size());
  std::iota(order.begin(), order.end(), 0);
  auto footprint = [&](std::size_t i) {
    const glm::vec3 s = LaidSize(*models[i]);
    return s.x * s.z;
  };
  // Stable, so parts of equal footprint keep their input order and the layout is the same on every
  // run.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return footprint(a) > footprint(b); });
  std::vector<LaidOut> out(models.size());
  float x = area.x, z = area.y, rowDepth = 0.0f;
  for (std::size_t i : order) {
    glm::vec3 s = LaidSize(*models[i]);
    float yaw = 0.0f;
    // Long things lie across the row.
    if (s.z > s.x) {
      std::swap(s.x, s.z);
      yaw = 90.0f;
    }
    // The second test keeps a part wider than the whole area from starting a new row when its row
    // is still empty. With x from 0 to 3, parts of 2.0 x 1.0 and 1.5 x 0.8 do not share a row: 2.4
    // + 1.5 passes 3, so the second starts at z = 1.4 and is centred on (0.75, 1.8).
    if (x + s.x > area.z && x > area.x) {
      x = area.x;
      z += rowDepth + kGap;
      rowDepth = 0.0f;
    }
    out[i] = {{x + 0.5f * s.x, floorY, z + 0.5f * s.z}, yaw};
    x += s.x + kGap;
    // Sorting is by area, not depth, so a later part can be the deepest: 0.9 x 0.9 follows 2.0 x
    // 0.5. The next row must clear the deepest one.
    rowDepth = std::max(rowDepth, s.z);
  }
  return out;
}

}  // namespace scenes::prefabs
