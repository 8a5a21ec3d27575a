#pragma once
// A house door, a fridge door or a garage door that the player opens and
// shuts by interacting with it.
//
// Scene-set: doorParent (the pivot that turns; it rests at its shut angle),
// offsetObj (the look-at button's anchor), isReverseDoor (swing to the other
// side), isGarage (moved by the clips "OpenAnim" and "CloseAnim" of the
// ClipPlayer on the same object), isRefrig (a fridge door: turned about the
// pivot's local z axis; its pivot rests at zero) and openStart (play the
// opening clip at start).
//
// A house door swings 90 degrees about the pivot's local y axis away from
// the player: to the side the player faces (the pivot's back, its local -z,
// at rest, counts as the door's own direction: facing within 100 degrees of
// it swings the door one way, else the other). A fridge door opens to -120
// degrees about z. A turn takes 1.5 s at an even pace and ends by time; a
// toggle during a turn starts the reverse turn from where the door stands.
// Every turn and the garage's closing play a door sound (other clip 5 or 6).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Torvend {

class DoorHandle : public engine::Component {
 public:
  static constexpr float kOpenAngle = 90.0f;        // house doors, either way
  static constexpr float kFridgeOpenAngle = -120.0f;
  // Facing further than this from the door's own direction swings it the
  // other way, degrees.
  static constexpr float kSideAngle = 100.0f;
  static constexpr const char* kOpenClip = "OpenAnim";
  static constexpr const char* kCloseClip = "CloseAnim";

  engine::Ref<engine::ClipPlayer> anim;
  bool isOpen = false;
  float currentLerpTime = 0.0f;
  float lerpTimeRotate = 1.5f;
  bool isHandle = false;
  bool isReverseDoor = false;
  bool openStart = false;
  bool isGarage = false;
  bool isRefrig = false;
  float startRot = 0.0f;
  engine::Ref<engine::Transform> doorParent;
  engine::Ref<engine::Transform> offsetObj;
  glm::quat oldPos{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat endPos{1.0f, 0.0f, 0.0f, 0.0f};
  int trDoor = 0;
  int endDoor = 0;

  // Opens a shut door, shuts an open one.
  void HandleDoor();
  // Shuts it at once (a house laid out anew).
  void SetInit();
  void OpenDoor();
  void CloseDoor();
  void OpenDoorRefr();
  void CloseDoorRefr();
  void OpenGarage();
  void CloseGarage();

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  void BeginTurn(bool open, const glm::quat& target, float endAngle);
  float PivotAngle() const;
};

}  // namespace Torvend
