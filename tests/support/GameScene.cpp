/*
 * Runs the Game scene inside a test: it starts a runtime with its services, loads the scene, and
 * then moves it on by frames of fixed length. Input reaches the scene through the global
 * InputFeed, and random numbers come from the global generator, seeded per test. Both outlive the
 * object, so the destructor clears the one and restores the other. Helpers find the cars by type
 * and put them in a known state.
 */
#include "tests/support/GameScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasSystem.h"
#include "scenes/Scenes.h"
#include "scenes/content/WorldModels.h"
#include "scenes/game/GameScene.h"
#include "vehicle/physics/CarController.h"
#include "tests/support/Offscreen.h"
#include "vehicle/physics/Wheel.h"

namespace gametest {

// The generator's state is taken in the initialiser list, before the body seeds it, so the
// destructor can give back what was there.
GameScene::GameScene(GameSceneOptions o) : keptRandom_(engine::Random::Global().GetState()) {
  engine::Random::Global().Seed(o.seed);
  testsupport::UseNoDisplayNorSoundCard();
  runtime_ = std::make_unique<engine::Runtime>();
  if (o.draw) window_ = testsupport::OpenOffscreenWindow(o.size);
  // Services in the order the game's executable starts them.
  engine::InputSystem::Get();
  engine::PhysicsWorld::Get(*runtime_);
  engine::Tweens::Get();
  if (window_) {
    engine::Renderer::Get();
    engine::CanvasSystem::Get();
  }
  if (o.loopbackAudio) runtime_->AddService<engine::AudioSystem>(engine::AudioSettings{.output = engine::AudioOutput::Loopback});
  scenes::RegisterScenes(*runtime_);
  // A failure is recorded but the constructor carries on; gtest's ASSERT macros return from the
  // function and cannot be used here.
  EXPECT_NE(runtime_->LoadSceneNow(scenes::game::kSceneName), nullptr);
}

// The explicit resets destroy the runtime while its window still exists, whatever the order of the
// members. The random state comes last, so numbers drawn during shutdown are undone too.
GameScene::~GameScene() {
  engine::InputFeed::Clear();
  runtime_.reset();
  window_.reset();
  engine::Random::Global().SetState(keptRandom_);
}

void GameScene::Frame(int frames) {
  for (int i = 0; i < frames; ++i) runtime_->Frame(kFrameTime);
}

// Adding 0.5 rounds to the nearest frame: a quotient of 49.9999 gives 50 frames, where plain
// truncation would give 49.
void GameScene::Run(float seconds) { Frame(static_cast<int>(seconds / kFrameTime + 0.5f)); }

void GameScene::Press(engine::Key key) { engine::InputFeed::SetKey(key, true); }
void GameScene::Release(engine::Key key) { engine::InputFeed::SetKey(key, false); }

// The last Frame call lets the scene see the key go up before the test continues.
void GameScene::Hold(engine::Key key, int frames) {
  Press(key);
  Frame(frames);
  Release(key);
  Frame();
}

void GameScene::MoveMouse(glm::ivec2 by) { engine::InputFeed::MoveMouse(by); }

// Gives the first match in the scene's order, passing over empty slots and objects already marked
// for destruction, or null.
engine::SceneObject* GameScene::FindObject(std::string_view name) const {
  for (const auto& o : scene().objects())
    if (o && !o->destroyRequested() && o->name() == name) return o.get();
  return nullptr;
}

// Throws instead of returning null, so a wrong name ends the test with a message.
engine::SceneObject& GameScene::Object(std::string_view name) const {
  engine::SceneObject* o = FindObject(name);
  if (!o) throw std::runtime_error("the Game scene has no object named " + std::string(name));
  return *o;
}

Pandrel::Vexa::Physics::CarController& GameScene::Car(Torvend::TypeCar type) const {
  const char* name = type == Torvend::TypeCar::SUV ? scenes::game::kSuvCarName : scenes::game::kMuscleCarName;
  auto* car = Object(name).GetComponent<Pandrel::Vexa::Physics::CarController>();
  if (!car) throw std::runtime_error(std::string(name) + " has no car controller");
  return *car;
}

void GameScene::Release(Torvend::TypeCar type) {
  auto& car = Car(type);
  car.Rigidbody()->SetKinematic(false);
  car.SetEnabled(true);
}

void GameScene::PlaceOnRoad(Torvend::TypeCar type, float x) {
  PlaceAt(type, {x, scenes::content::kTileY + scenes::content::kRoadLift, 0.0f});
}

// Clears speed, spin, inputs, gear and engine speed along with the position, so nothing from
// earlier driving carries over. It does not make a parked car drivable; Release does that.
void GameScene::PlaceAt(Torvend::TypeCar type, const glm::vec3& at) {
  auto& car = Car(type);
  engine::RigidBody& body = *car.Rigidbody();
  car.transform().SetPositionAndRotation(at, engine::QuatFromEuler({0.0f, -90.0f, 0.0f}));
  body.SetVelocity(glm::vec3(0.0f));
  body.SetAngularVelocity(glm::vec3(0.0f));
  car.SetThrottleInput(0.0f);
  car.SetBrakeInput(0.0f);
  car.SetSteerInput(0.0f);
  car.SetHandbrakeInput(false);
  car.Transmission().SetGear(1);
  car.Engine().SetRPM(car.Engine().IdleRPM());
}

}  // namespace gametest
