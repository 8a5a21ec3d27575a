/*
 * Turns hinged doors by blending the pivot's rotation frame by frame, and leaves garage doors to a
 * clip player. HandleDoor picks the opening or closing method from the flags; for hinged doors
 * that method works out a target and hands it to BeginTurn, and OnFrame carries the turn out while
 * isHandle is set. isOpen changes when a move starts, not when it ends. Hinged targets are all
 * built from startRot, which OnStart reads, so the pivot must stand shut at that moment.
 */
#include "game/world/DoorHandle.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Maths.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/core/SceneObject.h"
#include "game/hooks/ControllerHook.h"
#include "game/hooks/SoundHook.h"

namespace Torvend {

namespace {

glm::quat Yaw(float degrees) { return engine::QuatFromEuler(glm::vec3(0.0f, degrees, 0.0f)); }
glm::quat Roll(float degrees) { return engine::QuatFromEuler(glm::vec3(0.0f, 0.0f, degrees)); }
// Rounds towards positive infinity, so 89.2 gives 90 but -89.2 gives -89.
int Ceil(float degrees) { return static_cast<int>(std::ceil(degrees)); }

}  // namespace

void DoorHandle::OnStart() {
  anim = GetComponent<engine::ClipPlayer>();
  // Without a clip player nothing opens it: it stays shut, and so marked.
  if (openStart)
    if (engine::ClipPlayer* clips = anim.get(); clips && clips->Play(kOpenClip)) isOpen = true;
  if (isGarage) return;
  currentLerpTime = 0.0f;
  if (const engine::Transform* pivot = doorParent.get())
    startRot = engine::Repeat(pivot->localEulerAngles().y, 360.0f);
}

float DoorHandle::PivotAngle() const {
  const engine::Transform* pivot = doorParent.get();
  if (!pivot) return 0.0f;
  const glm::vec3 e = pivot->localEulerAngles();
  return isRefrig ? e.z : e.y;
}

void DoorHandle::HandleDoor() {
  if (isGarage) {
    engine::ClipPlayer* clips = anim.get();
    // A toggle while a clip runs is dropped, whereas a hinged door can be turned back midway.
    if (clips && clips->IsPlaying()) return;
    if (isOpen)
      CloseGarage();
    else
      OpenGarage();
    return;
  }
  if (isRefrig) {
    if (isOpen)
      CloseDoorRefr();
    else
      OpenDoorRefr();
    return;
  }
  if (isOpen)
    CloseDoor();
  else
    OpenDoor();
}

// Common start of the hinged turns. The clock restarts at zero while the blend starts from the
// pivot's present rotation, so a door reversed after a third of its swing does not jump, but takes
// the full lerpTimeRotate for the short way back.
void DoorHandle::BeginTurn(bool open, const glm::quat& target, float endAngle) {
  SoundHook::PlayOtherPair(SoundHook::kHouseDoor);
  isHandle = true;
  currentLerpTime = 0.0f;
  if (const engine::Transform* pivot = doorParent.get()) oldPos = pivot->localRotation();
  isOpen = open;
  endPos = target;
  endDoor = Ceil(endAngle);
}

void DoorHandle::OpenDoor() {
  float side = 1.0f;
  const engine::Transform* pivot = doorParent.get();
  const ControllerHook* game = ControllerHook::Instance();
  const engine::Camera* cam = game ? game->WorldCam() : nullptr;
  if (pivot && cam) {
    // The door's own direction: the shut pivot's back, in the world.
    const glm::quat parent = pivot->parent() ? pivot->parent()->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // Built from startRot rather than the pivot's present rotation, so the side chosen does not
    // depend on how far the door has already turned.
    const glm::vec3 back = parent * Yaw(startRot) * glm::vec3(0.0f, 0.0f, -1.0f);
    const glm::vec3 facing = cam->transform().forward();
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN; the
    // clamp prevents that.
    const float cosine = std::clamp(glm::dot(glm::normalize(back), glm::normalize(facing)), -1.0f, 1.0f);
    if (glm::degrees(std::acos(cosine)) > kSideAngle) side = -1.0f;
  }
  if (isReverseDoor) side = -side;
  // With startRot 90, a player facing 120 degrees away from back gets side -1 and the door goes to
  // 0; one facing 60 degrees away gets side 1 and it goes to 180. isReverseDoor swaps the two.
  const float angle = startRot + side * kOpenAngle;
  BeginTurn(true, Yaw(angle), angle);
}

void DoorHandle::CloseDoor() { BeginTurn(false, Yaw(startRot), startRot); }

void DoorHandle::OpenDoorRefr() {
  const float angle = startRot + kFridgeOpenAngle;
  BeginTurn(true, Roll(angle), angle);
}

void DoorHandle::CloseDoorRefr() { BeginTurn(false, Roll(startRot), startRot); }

void DoorHandle::OpenGarage() {
  if (engine::ClipPlayer* clips = anim.get()) clips->Play(kOpenClip);
  isOpen = true;
}

void DoorHandle::CloseGarage() {
  if (engine::ClipPlayer* clips = anim.get()) clips->Play(kCloseClip);
  isOpen = false;
  SoundHook::PlayOtherPair(SoundHook::kHouseDoor);
}

void DoorHandle::OnFrame() {
  if (!isHandle || isGarage) return;
  engine::Transform* pivot = doorParent.get();
  if (!pivot) {
    isHandle = false;
    return;
  }
  // Capped at the turn's length so that t stops at 1 and a turn that runs its time lands on endPos
  // instead of overshooting.
  currentLerpTime = std::min(currentLerpTime + engine::Time::delta(), lerpTimeRotate);
  trDoor = static_cast<int>(engine::Repeat(static_cast<float>(Ceil(PivotAngle())), 360.0f));
  // A duration of zero or less gives t = 1 instead of a division by zero, and the turn finishes in
  // this one frame.
  const float t = lerpTimeRotate > 0.0f ? currentLerpTime / lerpTimeRotate : 1.0f;
  // Blending the four components separately shortens the quaternion, so it is normalized to be a
  // pure rotation again.
  pivot->SetLocalRotation(glm::normalize(glm::quat(oldPos.w + (endPos.w - oldPos.w) * t,
                                                   oldPos.x + (endPos.x - oldPos.x) * t,
                                                   oldPos.y + (endPos.y - oldPos.y) * t,
                                                   oldPos.z + (endPos.z - oldPos.z) * t)));
  // The end angle read back is rarely the whole degree it was aimed at (and
  // never for a negative one, which reads back from 0..360): the turn ends
  // when its time is up.
  if (trDoor == endDoor || currentLerpTime >= lerpTimeRotate) isHandle = false;
}

void DoorHandle::SetInit() {
  if (isGarage) {
    // A garage is shut by its clip; it has no pivot of its own to set.
    engine::ClipPlayer* clips = anim.get();
    if (isOpen && clips) clips->Play(kCloseClip);
    isOpen = false;
    return;
  }
  // Cancels a turn under way; otherwise OnFrame would go on moving the pivot after it is set
  // below.
  isHandle = false;
  endPos = Yaw(startRot);
  isOpen = false;
  currentLerpTime = 0.0f;
  engine::Transform* pivot = doorParent.get();
  if (!pivot) return;
  trDoor = Ceil(pivot->localEulerAngles().z);
  pivot->SetLocalRotation(endPos);
}

}  // namespace Torvend
