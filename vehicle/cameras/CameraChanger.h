#pragma once
// Holds the vehicle cameras, keeps exactly one of them enabled, and moves the
// one vehicle camera object (this component's object, which the cameras
// move too) between the current car's in-car anchor and an outside parent.
//
// Scene-set: the cameras in the order the camera action cycles them (the
// first is selected on creation), camParent (entry 0: the in-car anchor in
// use; entry 1: the parent of the outside cameras) and parentHood (each
// car's in-car anchor by car index: 0 the muscle car, 1 the SUV).
//
// Selecting a camera (ChangeCamera):
//   1. the selected camera is disabled and the index taken;
//   2. an in-car camera (isFixed): the object goes under camParent entry 0,
//      keeping its world pose, then sits exactly on the anchor (local
//      position zero); the game is told false;
//   3. an outside camera: the object goes under camParent entry 1, keeping
//      its world pose until the camera's next step places it; the game is
//      told true;
//   4. the new camera is enabled.
// On creation every camera is switched off and the first one selected; that
// reports to the game at once, so the game's hub must exist by then.
//
// An empty camera list selects nothing and cycles nowhere; an index outside
// the list, or a car index outside parentHood, is ignored; a missing parent
// entry leaves the object where it hangs.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Pandrel::Vexa::Physics {
class CarController;
}

namespace Pandrel::Vexa::Camera {

class CameraBase;

class CameraChanger : public engine::Component {
 public:
  CameraChanger() = default;
  // Defined where the types it holds handles to are known.
  CameraChanger(const CameraChanger& other);

  // Entry 0: the in-car anchor in use; entry 1: the outside cameras' parent.
  std::vector<engine::Ref<engine::Transform>> camParent;
  // The in-car anchor of each car, by car index.
  std::vector<engine::Ref<engine::Transform>> parentHood;

  const std::vector<engine::Ref<CameraBase>>& Cameras() const { return _cameras; }
  void SetCameras(std::vector<engine::Ref<CameraBase>> cameras) { _cameras = std::move(cameras); }
  int SelectedCameraIndex() const { return _selectedCameraIndex; }

  // The shared target of all cameras; writing it with no cameras does nothing.
  Physics::CarController* TargetCar() const;
  void SetTargetCar(Physics::CarController* car);

  // The enabled camera, or none when there is no camera at the index.
  CameraBase* SelectedCamera() const;
  void DisableAllCameras();
  void ChangeCamera(int index);
  void ChangeToNextCamera();
  void ChangeToPrevCamera();
  // camParent entry 0 becomes the in-car anchor of car `id`; the object moves
  // there at the next change to an in-car camera.
  void SetParent(int id);

 protected:
  void OnCreate() override;

 private:
  CameraBase* At(int index) const;
  engine::Transform* Parent(int entry) const;

  std::vector<engine::Ref<CameraBase>> _cameras;
  int _selectedCameraIndex = 0;
};

}  // namespace Pandrel::Vexa::Camera
