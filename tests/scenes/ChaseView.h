#pragma once
// The chase view the drawing tests compare: the muscle car, whole, got into,
// put on the start tile's road near its far end and driven by the keys to
// about 60 km/h down the road, the chase camera behind it.

#include <gtest/gtest.h>

#include "engine/input/Controls.h"
#include "game/flow/GameController.h"
#include "tests/support/GameScene.h"
#include "vehicle/cameras/CameraChanger.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace scenestest {

inline void DriveAndChase(gametest::GameScene& game) {
  auto* gc = game.Find<Torvend::GameController>();
  auto* changer = game.Find<Pandrel::Vexa::Camera::CameraChanger>();
  ASSERT_NE(gc, nullptr);
  ASSERT_NE(changer, nullptr);
  gc->initStart = false;  // both cars keep their parts
  game.Frame();
  gc->curType = Torvend::TypeCar::Muscle;
  gc->GetInCar();
  game.Frame();
  game.PlaceOnRoad(Torvend::TypeCar::Muscle, 985.0f);
  changer->ChangeCamera(1);  // the chase camera
  auto& car = game.Car(Torvend::TypeCar::Muscle);
  game.Press(engine::Key::W);
  for (int i = 0; i < 600 && car.SpeedKPH() < 60.0f; ++i) game.Frame();
  game.Release(engine::Key::W);
  game.Run(1.0f);
  ASSERT_GT(car.SpeedKPH(), 30.0f) << "the car should be driving";
}

}  // namespace scenestest
