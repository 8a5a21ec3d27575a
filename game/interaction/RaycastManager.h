#pragma once
// Look-at interaction: a short ray from the view centre classifies what the
// player on foot looks at, names it in the head-up display's target label and
// pops the take button in at the target's anchor (0.35 s, linear); for a part
// that opens, or the driver's seat, the interact button goes with it,
// captioned "Open" or "Get in". The game controller reads what was
// classified when the interact, adjust or use action arrives.
//
// Three modes, picked every frame by the game controller from the activity:
//   - walking (UpdRaycast): rayLength against layerMask, triggers included.
//     A new target is classified by the first of its components found:
//     CarPart (PART), DoorHandle (DOOR), InteractItem (ITEM; a filler shows
//     only its level, with no button, and the search goes on to CarItem),
//     CarItem (INTERACT). A part's button shows only while its anchor is
//     within 0.22 of the view centre (viewport units).
//   - carrying a part (UpdRaycastTaked): against layerPut, the button marks
//     the held part's own slot (that slot object, not any slot of its id).
//   - carrying a can (RaycastCanister): 2 m against layerCanister, triggers
//     ignored; the button marks a filler the can fits, from the second cast
//     on it, and a filler that does not fit shows only its level.
// Rays are cast on frames whose count is a multiple of 3; the button moves
// and animates every frame. While driving no ray is cast.
//
// Scene-set: worldCam (the first-person view's camera), rayLength (1.5 m),
// layerMask, layerPut and layerCanister. Init hands over the on-foot
// screen's take and interact buttons.
//
// A hit on an object with none of the four components counts as no hit on
// foot: the label and the records stay with what was last shown, and the
// button pops out.

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/car/CarItem.h"
#include "game/car/CarPart.h"
#include "game/hooks/GameTypes.h"
#include "game/interaction/InteractItem.h"
#include "game/world/DoorHandle.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Torvend {

class RaycastManager : public engine::Component {
 public:
  // Rays are cast on frames whose count is a multiple of this.
  static constexpr int kCastEveryFrames = 3;
  // The can ray's length, metres.
  static constexpr float kCanRayLength = 2.0f;
  // A part's button shows while its anchor is this close to the view centre
  // (straight-line distance in viewport units).
  static constexpr float kPartAimRadius = 0.22f;
  // The pop-in ends above this scale, the pop-out below kPopOutEnd.
  static constexpr float kPopInEnd = 0.98f;
  static constexpr float kPopOutEnd = 0.02f;

  engine::Ref<engine::Camera> worldCam;
  TypeLayer layerType = TypeLayer::NONE;
  float rayLength = 1.5f;
  std::uint32_t layerMask = 0;
  std::uint32_t layerPut = 0;
  std::uint32_t layerCanister = 0;
  engine::Ref<engine::Transform> targetObj;
  engine::Ref<CarPart> carPart;
  engine::Ref<CarPart> greenCarPart;
  engine::Ref<CarItem> carItm;
  engine::Ref<engine::RectTransform> rect;
  engine::Ref<DoorHandle> handleDoor;
  engine::Ref<InteractItem> interactItem;
  engine::Ref<InteractItem> oldInteract;
  engine::Ref<engine::RectTransform> rectOpen;
  bool isShowedObj = false;
  bool isShowedInteract = false;
  float currentLerpTime = 0.0f;
  float lerpTimeRotate = 0.35f;
  glm::vec2 targetScale{1.0f};
  bool isComplete = true;
  // The anchor: the world point the button stands at.
  engine::Ref<engine::Transform> offsetTake;
  std::string txtTarget;
  glm::vec2 oldScale{0.0f};
  bool isLooktarget = false;
  bool isHasTarget = false;

  // The on-foot screen's take and interact buttons.
  void Init(engine::RectTransform* takeButton, engine::RectTransform* interactButton);
  void UpdRaycast();
  void UpdRaycastTaked();
  void RaycastCanister(bool isCanRefuel);
  // Carrying starts with the held part's slot (none for a can).
  void SetPart(CarPart* part);
  void HideUIObj();
  void HideInstead();
  void ShowUIObj();
  void ShowRect();
  void HideTaked();
  bool CanGetCarPart() const { return isShowedObj; }
  CarPart* TakeObj() const { return carPart.get(); }
  void SetInteract() {}
  void AdjustObj() {}

  engine::Camera* WorldCam() const { return worldCam.get(); }
  TypeLayer LayerType() const { return layerType; }

 private:
  enum class Mode { Walking, Carrying };

  bool CastFrame() const;
  bool Cast(float length, std::uint32_t mask, bool triggers, engine::SceneObject*& hitObject) const;
  void Classify(engine::SceneObject& o);
  void PopIn();
  void PopOut();
  void ResetButton();
  void Decide();
  void MoveButtonTo(const glm::vec3& world);
  glm::vec2 ButtonScale() const;
  void SetButtonScale(const glm::vec2& s);
  void SetButtonActive(bool active);
  void SetInteractActive(bool active);
  void Animate(Mode mode);
  void ShowLabel(bool show, std::string_view text);
};

}  // namespace Torvend
