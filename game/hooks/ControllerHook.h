#pragma once
// What the cars, the head-up display, the look-at interaction, the world and
// the advertisements ask of the game controller: the game state and holding
// it, the in-car speed and the odometer, the look sensitivity, saving, the
// second car's offer, the death screen's revive, the fillers' level texts, eating, the part names, the
// carrying anchors, the empty-slot preview, the new-game layout of a slot,
// the road's houses and the look-at camera.
//
// The game controller implements this and registers itself (the first one
// made; see game/flow/GameController.h). Callers go through Instance() and,
// while no controller is registered (a test scene of one part, or a scene
// being built), skip the call or take the answer named below for it.

#include <memory>
#include <string>
#include <string_view>

#include "game/hooks/GameTypes.h"

namespace engine {
class Camera;
class Material;
class SceneObject;
class Transform;
}  // namespace engine

namespace Torvend {

class CarItem;

class ControllerHook {
 public:
  ControllerHook() = default;
  ControllerHook(const ControllerHook&) = delete;
  ControllerHook& operator=(const ControllerHook&) = delete;
  // A controller that goes away unregisters itself.
  virtual ~ControllerHook();

  // --- the game state ---------------------------------------------------------------
  virtual Torvend::GameState GameState() const = 0;
  // One overlay screen holds (true) or lets go of the game.
  virtual void SetPause(CanvasType screen, bool isPause) = 0;
  // The look-at camera; none before the scene has one.
  virtual engine::Camera* WorldCam() const = 0;

  // --- the display's requests ---------------------------------------------------------
  // The slider's value, 0..1.
  virtual void SetSensivity(float sens) = 0;
  // Kilometres driven.
  virtual float GetOdo() const = 0;
  // The current car's speed, mph.
  virtual float GetKmh() const = 0;
  // The pause screen's save.
  virtual void SaveParts() = 0;
  // The offer screen's watch button.
  virtual void UnblockReward() = 0;
  // The death screen's continue, once its rewarded advertisement has shown.
  virtual void ContinueRew(std::string_view id) = 0;

  // --- what the look-at things ask ------------------------------------------------------
  // A filler's level text into out; the filler's car becomes the current car.
  virtual void GetFuel(TypeCar carType, std::string& out) = 0;
  virtual void GetOil(TypeCar carType, std::string& out) = 0;
  virtual void GetCoolrant(TypeCar carType, std::string& out) = 0;
  // Eating.
  virtual void AddVitals(float hp, float food, float thirst) = 0;
  // The blocking sign at the second car: the offer screen.
  virtual void ShowUnblockCar() = 0;
  // A part's display name in the game's language.
  virtual std::string GetTextPart(CarParts part) const = 0;

  // --- what the loose items and the slots ask ---------------------------------------------
  // The hand anchor, the point a can glides to and the point a part glides
  // to; none while the scene has not set them.
  virtual engine::Transform* PivotHand() const = 0;
  virtual engine::Transform* PivotCan() const = 0;
  virtual engine::Transform* PivotCar() const = 0;
  // The green material of an empty slot.
  virtual std::shared_ptr<engine::Material> PreviewGreen() const = 0;
  // The layout and the restore: the item's slot on the first (SetStart) or
  // second car shown or hidden, then that car's wheel bricks.
  virtual void SetStart(const CarItem& item, bool isActive) = 0;
  virtual void SetStartSuv(const CarItem& item, bool isActive) = 0;

  // --- the road's houses and the vitals' death ------------------------------------------
  // That pool's next object.
  virtual engine::SceneObject* GetHouse(int id) = 0;
  // Health reached 0: the death screen.
  virtual void DeadPlayer() = 0;

  static ControllerHook* Instance() { return s_Instance; }
  // Registers controller (none: unregisters).
  static void SetInstance(ControllerHook* controller) { s_Instance = controller; }

  // A part's display name, or with no controller the value's own name.
  static std::string TextPart(CarParts part);
  // A house from that pool, through the controller; with no controller
  // straight from the pools (a road tried out on its own).
  static engine::SceneObject* House(int id);

 private:
  static inline ControllerHook* s_Instance = nullptr;
};

}  // namespace Torvend
