/*
 * Switches between a list of vehicle cameras and hangs the camera object on the parent that suits
 * the selected one. On creation all cameras are switched off and the first is chosen; stepping
 * forward or back goes round the list and ends in ChangeCamera, which does the whole change. Entry
 * 0 of camParent serves the in-car view and entry 1 the others. SetParent only replaces entry 0,
 * so the object moves to it at the next change to an in-car camera.
 */
#include "vehicle/cameras/CameraChanger.h"

#include "engine/core/SceneObject.h"
#include "vehicle/VehicleHost.h"
#include "vehicle/cameras/CameraBase.h"

namespace Pandrel::Vexa::Camera {

CameraChanger::CameraChanger(const CameraChanger& other) = default;

void CameraChanger::OnCreate() {
  DisableAllCameras();
  ChangeCamera(0);
}

CameraBase* CameraChanger::At(int index) const {
  if (index < 0 || index >= static_cast<int>(_cameras.size())) return nullptr;
  return _cameras[static_cast<std::size_t>(index)].get();
}

engine::Transform* CameraChanger::Parent(int entry) const {
  if (entry < 0 || entry >= static_cast<int>(camParent.size())) return nullptr;
  return camParent[static_cast<std::size_t>(entry)].get();
}

Physics::CarController* CameraChanger::TargetCar() const { return CameraBase::TargetCar(); }

void CameraChanger::SetTargetCar(Physics::CarController* car) {
  if (_cameras.empty()) return;
  CameraBase::SetTargetCar(car);
}

CameraBase* CameraChanger::SelectedCamera() const { return At(_selectedCameraIndex); }

void CameraChanger::DisableAllCameras() {
  for (const auto& c : _cameras)
    if (CameraBase* cam = c.get()) cam->SetEnabled(false);
}

void CameraChanger::ChangeCamera(int index) {
  CameraBase* next = At(index);
  if (!next) return;
  // Must come before the index changes, as SelectedCamera reads it. Choosing the current camera
  // again switches it off here and on again at the end.
  if (CameraBase* current = SelectedCamera()) current->SetEnabled(false);
  _selectedCameraIndex = index;

  const bool inCar = next->isFixed;
  if (engine::Transform* parent = Parent(inCar ? 0 : 1)) {
    transform().SetParent(parent, true);
    if (inCar) transform().SetLocalPosition(glm::vec3(0.0f));
  }
  // The game hears of every change, with false for the in-car view.
  if (VehicleHost* host = VehicleHost::Instance()) host->SetTacho(!inCar);
  next->SetEnabled(true);
}

void CameraChanger::ChangeToNextCamera() {
  const int n = static_cast<int>(_cameras.size());
  if (n == 0) return;
  ChangeCamera((_selectedCameraIndex + 1) % n);
}

void CameraChanger::ChangeToPrevCamera() {
  const int n = static_cast<int>(_cameras.size());
  if (n == 0) return;
  // Adding n keeps the value from going negative: from 0 with three cameras, (0 + 3 - 1) % 3 is 2.
  ChangeCamera((_selectedCameraIndex + n - 1) % n);
}

void CameraChanger::SetParent(int id) {
  if (id < 0 || id >= static_cast<int>(parentHood.size())) return;
  if (camParent.empty()) camParent.resize(1);
  camParent[0] = parentHood[static_cast<std::size_t>(id)];
}

}  // namespace Pandrel::Vexa::Camera
