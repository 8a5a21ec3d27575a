// A steady frame of the real Game scene allocates nothing on the heap, with
// the player walking (keys and mouse through the action map) and with the
// muscle car driving. Every allocation of this program is counted.

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/input/ControlPath.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/RigidBody.h"
#include "scenes/game/GameScene.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/GameScene.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace {

TEST(GameSteadyFrame, WalkingAllocatesNothing) {
  gametest::GameScene game;
  engine::InputSystem& input = engine::InputSystem::Get();
  const int keys = input.AddVirtualDevice(engine::DeviceLayout::Keyboard, "keys");
  const int mouse = input.AddVirtualDevice(engine::DeviceLayout::Mouse, "mouse");
  input.WriteControl(keys, *engine::ControlPath::Parse("<Keyboard>/w"), {1.0f, 0.0f});
  input.WriteControl(mouse, *engine::ControlPath::Parse("<Mouse>/delta"), {3.0f, 0.0f});
  engine::Transform& player = game.Object(scenes::game::kPlayerName).transform();
  game.Run(5.0f);  // every pool and buffer has grown to what walking needs
  const glm::vec3 from = player.position();
  const std::size_t before = testsupport::AllocationCount();
  game.Run(2.0f);
  EXPECT_EQ(testsupport::AllocationCount() - before, 0u);
  EXPECT_GT(glm::distance(player.position(), from), 1.0f) << "the player should be walking";
  input.RemoveVirtualDevice(keys);
  input.RemoveVirtualDevice(mouse);
}

TEST(GameSteadyFrame, DrivingAllocatesNothing) {
  gametest::GameScene game;
  game.Frame();
  game.Release(Torvend::TypeCar::Muscle);
  game.PlaceOnRoad(Torvend::TypeCar::Muscle, 990.0f);
  auto& car = game.Car(Torvend::TypeCar::Muscle);
  // About 60 km/h down the road.
  auto drive = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      car.SetThrottleInput(car.SpeedKPH() < 60.0f ? 0.5f : 0.0f);
      game.Frame();
    }
  };
  drive(600);
  const std::size_t before = testsupport::AllocationCount();
  drive(120);
  EXPECT_EQ(testsupport::AllocationCount() - before, 0u);
  EXPECT_GT(car.SpeedKPH(), 40.0f) << "the car should be driving";
}

}  // namespace
