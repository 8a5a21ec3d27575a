#pragma once
// The driving side of the input: reads the driving actions every frame into
// the driving-input record (moveCar, lookCar, handbr, clutchInput, from the
// record base) and turns the one-shot driving actions into calls on the game
// controller: lights, get out, reset, camera change, and the pause key.
//
// Scene-set: nothing. It owns its own copy of the action set, made when it is
// created; enabling it enables the "gameplay" map (the walking bridge has its
// own copy, and both see every key). isPause starts true: the game controller
// unpauses the reader when the player gets into a car.
//
// Each frame, unless paused: with isViewLock the move and look values are
// zeroed; otherwise moveCar = the "moveCar" value made unit length (or zero
// within 1e-5 of centre: any push steers or drives fully), lookCar = "LookCar",
// handbr = "HandBrake", clutchInput = "Emotion".
//
// The handlers are attached on the first enable only: enabling again after a
// disable does not add them a second time.

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/input/InputAction.h"
#include "input/PlayerInput.h"
#include "vehicle/VehicleHost.h"

namespace Torvend {

class InputCar : public engine::Component, public Pandrel::Vexa::DrivingInputRecord {
 public:
  // A move value shorter than this reads as centred.
  static constexpr float kMoveDeadLength = 1e-5f;
  // deltaInput.x follows moveCar.x at this many units per second.
  static constexpr float kDeltaRate = 15.0f;

  InputCar() = default;
  InputCar(const InputCar&) = delete;
  InputCar& operator=(const InputCar&) = delete;

  std::unique_ptr<::PlayerInput> playerInput;
  engine::InputAction* movement = nullptr;
  engine::InputAction* look = nullptr;
  engine::InputAction* handbrake = nullptr;
  engine::InputAction* useStart = nullptr;
  engine::InputAction* useChange = nullptr;
  engine::InputAction* useLights = nullptr;
  engine::InputAction* useExit = nullptr;
  engine::InputAction* useRestart = nullptr;
  engine::InputAction* lockCursor = nullptr;
  engine::InputAction* clutch = nullptr;
  bool isViewLock = false;  // zeroes move and look instead of reading them
  bool isPause = true;      // no reading, and the driving handlers do nothing
  glm::vec2 deltaInput{0.0f};

  // Holds (true: move and look zeroed) or frees the reader while driving.
  void SetPause(bool pause);

  // Action handlers.
  void UseLights_perform(const engine::ActionContext& ctx);
  void UseExit(const engine::ActionContext& ctx);
  void UseRestart(const engine::ActionContext& ctx);
  void ChangeCam_perform(const engine::ActionContext& ctx);
  void Engine_perform(const engine::ActionContext& ctx);
  void LockCursor_perform(const engine::ActionContext& ctx);
  void AdjustItem(const engine::ActionContext& ctx);

  // How many times the handlers have been attached (once, after the first enable).
  int handlerAttachCount() const { return handlerAttachCount_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  int handlerAttachCount_ = 0;
};

}  // namespace Torvend
