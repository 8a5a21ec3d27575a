/*
 * Creates the scene objects behind the cars' skid marks, squeals, smoke, engine sound, exhaust
 * flames and indicators. AddRoadEffects serves the whole scene: it makes the skid-mark ring, then
 * turns rows of kSurfaces into template objects and hands them to the road materials of the same
 * name. AddCarEffects serves one car: it hangs the sound, pipes and lamps on the car's root and
 * puts three managers on each wheel, so the CarRig must already hold its root and wheels. Both
 * return plain pointers to parts that live on scene objects; the rigs own nothing.
 */
#include "scenes/prefabs/CarEffects.h"

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "scenes/content/MeshBuilder.h"
#include "scenes/prefabs/CarPrefab.h"
#include "scenes/prefabs/CarTuning.h"
#include "vehicle/effects/AfterFire.h"
#include "vehicle/effects/CarLight.h"
#include "vehicle/effects/EngineSound.h"
#include "vehicle/effects/SkidSoundManager.h"
#include "vehicle/effects/SkidmarkManager.h"
#include "vehicle/effects/SkidmarkMesh.h"
#include "vehicle/effects/WheelSmokeManager.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/RoadMaterialList.h"
#include "vehicle/physics/Wheel.h"

namespace scenes::prefabs {

namespace {

using namespace Pandrel::Vexa::Effect;
using Pandrel::Vexa::Physics::RoadMaterial;

// How each road material marks, squeals and smokes.
struct SurfaceEffects {
  // Compared with the road material's name, and also the first half of the template objects'
  // names, such as "GrassSkidmark".
  const char* material;
  glm::vec4 markColour;
  // Upper limit of the mark's opacity, kept apart from the colour's own alpha, which is 1 in each
  // row.
  float markOpacity;
  bool squeal;
  glm::vec4 smokeStart;  // alpha 0: no smoke
  float smokeRate;       // particles a second at full slip
  float minSlip;         // soft ground marks from a smaller slide
};
// A road material without a row here is left as it was, with no templates set. The names must stay
// distinct, because the search in AddRoadEffects runs to the end and a later row would win over an
// earlier one.
const SurfaceEffects kSurfaces[] = {
    // Rubber on asphalt and concrete: black marks, a squeal, white smoke.
    {"Asphalt", {0.0f, 0.0f, 0.0f, 1.0f}, 0.5f, true, {0.85f, 0.85f, 0.83f, 0.6f}, 20.0f, 0.2f},
    {"Concrete", {0.0f, 0.0f, 0.0f, 1.0f}, 0.45f, true, {0.85f, 0.85f, 0.83f, 0.55f}, 20.0f, 0.2f},
    // Torn turf and ruts: dark, quiet, a little dust.
    {"Grass", {0.12f, 0.1f, 0.04f, 1.0f}, 0.4f, false, {0.45f, 0.4f, 0.3f, 0.3f}, 10.0f, 0.15f},
    {"Dirt", {0.2f, 0.14f, 0.08f, 1.0f}, 0.45f, false, {0.55f, 0.45f, 0.32f, 0.45f}, 20.0f, 0.15f},
};

// The effect's object faces back and up from the contact, so smoke and dust
// roll out behind the wheel.
const glm::vec3 kSmokeTurn{-35.0f, 180.0f, 0.0f};

// Takes the shared base class so that a material's marks and smoke begin at the same slip, for
// example 0.2 on asphalt and 0.15 on grass. The squeal template doesn't pass through here and
// keeps its own threshold.
void TuneSlip(WheelEffectBase& e, const SurfaceEffects& s) { e.SetMinSlip(s.minSlip); }

}  // namespace

RoadEffectsRig AddRoadEffects(engine::Scene& s, Pandrel::Vexa::Physics::RoadMaterialList& list,
                              const content::EffectLooks& looks, const content::CarSounds& sounds) {
  RoadEffectsRig rig;
  engine::SceneObject& ring = s.CreateObject("Skidmarks");
  ring.AddComponent<engine::MeshRenderer>().SetSharedMaterial(looks.skidmark);
  rig.skidmarks = &ring.AddComponent<SkidmarkMesh>();

  engine::SceneObject& templates = s.CreateObject("WheelEffectTemplates");
  rig.templates = &templates;
  // The templates are set on the entries of this local vector, so nothing counts until
  // SetMaterials hands the vector back after the loop.
  std::vector<RoadMaterial> materials = list.Materials();
  for (RoadMaterial& m : materials) {
    const SurfaceEffects* fx = nullptr;
    for (const SurfaceEffects& e : kSurfaces)
      if (m.Name() == e.material) fx = &e;
    if (!fx) continue;
    const std::string name(fx->material);

    engine::SceneObject& mark = s.CreateObject(name + "Skidmark", &templates.transform());
    auto& skid = mark.AddComponent<Skidmark>();
    skid.SetColor(fx->markColour);
    skid.SetMaxOpacity(fx->markOpacity);
    TuneSlip(skid, *fx);
    m.SetSkidmarkTemplate(&mark);

    // Without a squeal the material's sound template isn't set at all, so grass and dirt get none,
    // not a silent one.
    if (fx->squeal) {
      engine::SceneObject& squeal = s.CreateObject(name + "SkidSound", &templates.transform());
      auto& sound = squeal.AddComponent<SkidSound>();
      sound.SetClip(sounds.squeal);
      m.SetSkidSoundTemplate(&squeal);
    }
    if (fx->smokeStart.a > 0.0f) {
      engine::SceneObject& smoke = s.CreateObject(name + "WheelSmoke", &templates.transform());
      smoke.transform().SetLocalEulerAngles(kSmokeTurn);
      // Starts from a copy of the shared smoke look; only the colours and the rate change per
      // material, and looks.smoke stays as it was for the next one.
      engine::ParticleSettings ps = looks.smoke;
      ps.startColor = fx->smokeStart;
      // Smoke brightens by a tenth while it fades out: asphalt goes from 0.85, 0.85, 0.83 at alpha
      // 0.6 to about 0.935, 0.935, 0.913 at alpha 0. A start colour above 0.9 would pass 1 here.
      ps.endColor = glm::vec4(glm::vec3(fx->smokeStart) * 1.1f, 0.0f);
      ps.emissionRate = fx->smokeRate;
      smoke.AddComponent<engine::ParticleEmitter>(ps);
      TuneSlip(smoke.AddComponent<WheelSmoke>(), *fx);
      m.SetWheelSmokeTemplate(&smoke);
    }
  }
  list.SetMaterials(std::move(materials));
  // Templates stay out of the world; the copies under the wheels are live.
  templates.SetActive(false);
  return rig;
}

// Call it after BuildCar: car.root and each entry of car.wheels are used without a null check. All
// positions are local to the car's root, with z growing towards the front.
CarEffectsRig AddCarEffects(engine::Scene& s, const CarRig& car, const CarTuning& t, const content::EffectLooks& looks,
                            const content::CarSounds& sounds, bool twinExhaust) {
  CarEffectsRig rig;
  engine::SceneObject& root = *car.root;
  const content::CarShape& shape = t.shape;
  // The tuning's name picks the engine clip; a car with any other name than the muscle tuning's
  // gets the SUV clip.
  const bool muscle = t.name == kMuscleTuning.name;

  // The engine, in the bay between the front wheels.
  engine::SceneObject& engineObject = s.CreateObject("EngineSound", &root.transform());
  engineObject.transform().SetLocalPosition({0.0f, 0.6f, shape.frontAxleZ - 0.3f});
  rig.engineSound = &engineObject.AddComponent<EngineSound>();
  rig.engineSound->SetClip(muscle ? sounds.muscleEngine : sounds.suvEngine);
  rig.engineSound->SetMinDistance(kEngineSoundMinDistance);

  // The tail pipes, pointing back under the rear bumper.
  const int pipes = twinExhaust ? 2 : 1;
  for (int i = 0; i < pipes; ++i) {
    // Pipe 0 is on the left and pipe 1 on the right, each 0.32 of the width from the middle: a car
    // 2 m wide has them at -0.64 and 0.64. A single pipe is therefore off centre, and afterFire[1]
    // stays null.
    const float x = (i == 0 ? -1.0f : 1.0f) * 0.32f * shape.width;
    engine::SceneObject& pipe = s.CreateObject(i == 0 ? "Exhaust L" : "Exhaust R", &root.transform());
    pipe.transform().SetLocalPosition({x, shape.sillY + 0.05f, shape.rearZ - 0.05f});
    // Half a turn about the vertical axis, so that the pipe's forward direction points to the rear
    // of the car.
    pipe.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    pipe.AddComponent<engine::ParticleEmitter>(looks.flame);
    auto& pop = pipe.AddComponent<engine::AudioSource>();
    pop.SetClip(sounds.afterFirePop);
    pop.SetSpatialBlend(1.0f);
    // The pop uses the engine's minimum distance, so both sounds carry alike to the driver and the
    // chase camera.
    pop.SetMinDistance(kEngineSoundMinDistance);
    pop.SetVolume(0.8f);
    rig.afterFire[static_cast<std::size_t>(i)] = &pipe.AddComponent<AfterFire>();
  }

  // Indicators: a small amber lens at each corner, at bumper height.
  engine::SceneObject& lamps = s.CreateObject("Indicators", &root.transform());
  std::vector<engine::Ref<engine::MeshRenderer>> lenses;
  // One mesh shared by the four lenses.
  const std::shared_ptr<engine::Mesh> lens = engine::Mesh::Box({0.12f, 0.05f, 0.03f});
  const float y = shape.bumperY + shape.bumperHeight * 0.5f + 0.04f;
  // Order: front left, front right, rear left, rear right. Each lens is moved 0.12 in from the
  // side and 0.02 in from the end of the body, hence the opposite signs at front and rear.
  const glm::vec3 corners[4] = {{-shape.halfWidth() + 0.12f, y, shape.frontZ - 0.02f},
                                {shape.halfWidth() - 0.12f, y, shape.frontZ - 0.02f},
                                {-shape.halfWidth() + 0.12f, y, shape.rearZ + 0.02f},
                                {shape.halfWidth() - 0.12f, y, shape.rearZ + 0.02f}};
  for (int i = 0; i < 4; ++i) {
    engine::SceneObject& l = s.CreateObject("Lens" + std::to_string(i), &lamps.transform());
    l.transform().SetLocalPosition(corners[i]);
    lenses.emplace_back(&l.AddComponent<engine::MeshRenderer>(lens, looks.indicatorLens));
  }
  rig.indicators = &lamps.AddComponent<CarLight>();
  // The list is moved into the lamp component, so lenses must not be read after this.
  rig.indicators->SetRenderers(std::move(lenses));
  rig.indicators->SetEmissionColor({1.0f, 0.6f, 0.1f, 1.0f});
  rig.indicators->SetBlink(true);

  // Each wheel's effects by road material, next to its detector.
  for (Pandrel::Vexa::Physics::Wheel* w : car.wheels) {
    engine::SceneObject& o = w->sceneObject();
    o.AddComponent<SkidmarkManager>();
    o.AddComponent<SkidSoundManager>();
    o.AddComponent<WheelSmokeManager>();
  }
  return rig;
}

}  // namespace scenes::prefabs
