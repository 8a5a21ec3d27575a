/*
 * Finds what the player looks at with a ray from the middle of the view, and pops the take button
 * in or out over it. UpdRaycast serves walking, UpdRaycastTaked carrying a part and
 * RaycastCanister carrying a can; each casts on some frames but runs the animation at every call.
 * isLooktarget says whether the button is wanted and isShowedObj whether it is up; a difference
 * between them starts a pop, which Animate carries through. The three share these flags and the
 * pop's clock, so running two in one frame would advance a pop twice.
 */
#include "game/interaction/RaycastManager.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/car/CarItem.h"
#include "game/car/CarPart.h"
#include "game/hooks/DisplayHook.h"
#include "game/hooks/ControllerHook.h"
#include "game/interaction/InteractItem.h"
#include "game/hooks/TextHook.h"
#include "game/world/DoorHandle.h"

namespace Torvend {

namespace {

// Room for the longest label without growing while playing.
constexpr std::size_t kLabelCapacity = 96;

// Names the same four kinds that Classify looks for. A kind added there must be added here too, or
// UpdRaycast treats its objects as nothing.
bool Interactive(const engine::SceneObject& o) {
  return o.GetComponent<CarPart>() || o.GetComponent<DoorHandle>() || o.GetComponent<InteractItem>() ||
         o.GetComponent<CarItem>();
}

}  // namespace

// Either button may be null: the steps that scale, move or switch it then do nothing, and the
// labels still work. Emptying oldInteract makes the first filler met with a can count as new.
void RaycastManager::Init(engine::RectTransform* takeButton, engine::RectTransform* interactButton) {
  rect = takeButton;
  rectOpen = interactButton;
  txtTarget.clear();
  txtTarget.reserve(kLabelCapacity);
  oldInteract = nullptr;
}

// --- the pieces ------------------------------------------------------------------------

bool RaycastManager::CastFrame() const { return engine::Time::frameCount() % kCastEveryFrames == 0; }

// A true return means hitObject is set, so callers use it unchecked; a false one leaves it null.
bool RaycastManager::Cast(float length, std::uint32_t mask, bool triggers, engine::SceneObject*& hitObject) const {
  hitObject = nullptr;
  const engine::Camera* cam = worldCam.get();
  if (!cam) return false;
  const engine::Ray ray = cam->ViewportPointToRay(glm::vec2(0.5f, 0.5f));
  engine::RaycastHit hit;
  if (!engine::PhysicsWorld::Get().Raycast(ray.origin, ray.direction, length, hit, mask,
                                           triggers ? engine::TriggerPolicy::Collide : engine::TriggerPolicy::Ignore))
    return false;
  hitObject = hit.sceneObject.get();
  return hitObject != nullptr;
}

void RaycastManager::ShowLabel(bool show, std::string_view text) {
  if (DisplayHook* d = DisplayHook::Instance()) d->ShowTarget(show, text);
}

glm::vec2 RaycastManager::ButtonScale() const {
  const engine::RectTransform* r = rect.get();
  return r ? r->scale() : glm::vec2(0.0f);
}

void RaycastManager::SetButtonScale(const glm::vec2& s) {
  if (engine::RectTransform* r = rect.get()) r->SetScale(s);
}

void RaycastManager::SetButtonActive(bool active) {
  if (engine::RectTransform* r = rect.get())
    if (r->sceneObject().activeSelf() != active) r->sceneObject().SetActive(active);
}

void RaycastManager::SetInteractActive(bool active) {
  if (engine::RectTransform* r = rectOpen.get())
    if (r->sceneObject().activeSelf() != active) r->sceneObject().SetActive(active);
}

void RaycastManager::MoveButtonTo(const glm::vec3& world) {
  const engine::Camera* cam = worldCam.get();
  engine::RectTransform* r = rect.get();
  if (!cam || !r) return;
  const glm::vec3 screen = cam->WorldToScreenPoint(world);
  // A point behind the camera still projects to screen coordinates, so the button keeps its last
  // place instead of jumping to a false one.
  if (screen.z > 0.0f) r->SetPosition(glm::vec2(screen));
}

void RaycastManager::PopIn() {
  targetScale = glm::vec2(1.0f);
  isComplete = false;
  // ShowUIObj takes the present scale as the pop's start, so a pop-in that interrupts a shrink
  // grows from the size reached.
  ShowUIObj();
  currentLerpTime = 0.0f;
}

void RaycastManager::PopOut() {
  isComplete = false;
  // Besides noting the starting scale, this forgets the target and asks for the label to go; the
  // button alone lingers until Animate has shrunk it.
  HideUIObj();
  currentLerpTime = 0.0f;
  targetScale = glm::vec2(0.0f);
}

// Snaps the button to nothing without a shrink; with isComplete set, Animate leaves it alone until
// the next pop.
void RaycastManager::ResetButton() {
  isShowedObj = false;
  isComplete = true;
  SetButtonScale(glm::vec2(0.0f));
  currentLerpTime = 0.0f;
  targetScale = glm::vec2(0.0f);
}

// Acts only when the two flags differ, so a pop under way is not restarted at each cast.
void RaycastManager::Decide() {
  if (isShowedObj && !isLooktarget)
    PopOut();
  else if (!isShowedObj && isLooktarget)
    PopIn();
}

void RaycastManager::ShowUIObj() {
  isShowedObj = true;
  oldScale = ButtonScale();
  SetButtonActive(true);
  ShowLabel(true, txtTarget);
  // The interact button belongs to this target alone: a loose item seen
  // straight after a door must not keep the door's "Open".
  SetInteractActive(isShowedInteract);
}

void RaycastManager::HideUIObj() {
  targetObj = nullptr;
  isLooktarget = false;
  layerType = TypeLayer::NONE;
  isShowedObj = false;
  oldScale = ButtonScale();
  ShowLabel(false, "");
  SetInteractActive(false);
}

// Drops the button at once, with no shrink; the flags, the target and the label stay as they were.
void RaycastManager::HideInstead() {
  SetButtonScale(glm::vec2(0.0f));
  SetButtonActive(false);
}

void RaycastManager::SetPart(CarPart* part) {
  carPart = part;
  SetInteractActive(false);
  isShowedObj = false;
  isComplete = false;
  HideUIObj();
  currentLerpTime = 0.0f;
  // HideUIObj clears isLooktarget, so the flag must be raised after it. With isShowedObj down and
  // isLooktarget up, HideTaked pops the button in once the ray meets the part's slot; until then
  // the zero targetScale shrinks whatever button was showing.
  isLooktarget = true;
  targetScale = glm::vec2(0.0f);
}

void RaycastManager::Animate(Mode mode) {
  if (isComplete) return;
  currentLerpTime = std::min(currentLerpTime + engine::Time::delta(), lerpTimeRotate);
  // A duration of zero or less goes straight to the target scale. Otherwise a shrink begun at 0.6
  // stands at 0.3 after half the time.
  const float t = lerpTimeRotate > 0.0f ? std::clamp(currentLerpTime / lerpTimeRotate, 0.0f, 1.0f) : 1.0f;
  const glm::vec2 scale = oldScale + (targetScale - oldScale) * t;
  SetButtonScale(scale);
  if (isShowedObj) {
    // The pop-in ends at the first scale past kPopInEnd, so the button may rest just short of full
    // size; the pop-out below is set to exactly zero.
    if (scale.x > kPopInEnd) isComplete = true;
    return;
  }
  if (scale.x < kPopOutEnd) {
    SetButtonScale(glm::vec2(0.0f));
    isComplete = true;
    // On foot the button goes and the target is forgotten, so the next cast
    // takes the same thing as new; carrying, the button waits for the slot.
    if (mode == Mode::Walking) {
      SetButtonActive(false);
      targetObj = nullptr;
    }
  }
}

void RaycastManager::ShowRect() { Animate(Mode::Walking); }

// --- walking ------------------------------------------------------------------------------

void RaycastManager::Classify(engine::SceneObject& o) {
  // The kinds are tried in a fixed order and the first match wins, save that a filler goes on to
  // the CarItem test. An early return leaves the later records from an earlier target, so
  // layerType tells which one is current, not whether a record is set.
  carPart = o.GetComponent<CarPart>();
  if (CarPart* part = carPart.get()) {
    txtTarget.assign(ControllerHook::TextPart(part->partCar));
    offsetTake = part->offsetObj ? part->offsetObj : engine::Ref<engine::Transform>(&o.transform());
    layerType = TypeLayer::PART;
    isHasTarget = true;
    if (part->canInteract) {
      isShowedInteract = true;
      if (DisplayHook* d = DisplayHook::Instance())
        d->UpdTextInteractBtn(part->typePart == TypePart::SEAT ? "Get in" : "Open");
    } else {
      SetInteractActive(false);
    }
    return;
  }
  handleDoor = o.GetComponent<DoorHandle>();
  if (DoorHandle* door = handleDoor.get()) {
    txtTarget.assign(Translate("Door"));
    offsetTake = door->offsetObj ? door->offsetObj : engine::Ref<engine::Transform>(&o.transform());
    layerType = TypeLayer::DOOR;
    isHasTarget = true;
    return;
  }
  interactItem = o.GetComponent<InteractItem>();
  if (InteractItem* item = interactItem.get()) {
    if (item->IsFiller()) {
      // A filler on foot: its level in the label, no button.
      HideUIObj();
      txtTarget.assign(item->GetText());
      // HideUIObj takes the label down, so the text has to go up after it.
      ShowLabel(true, txtTarget);
    } else {
      txtTarget.assign(item->GetText());
      offsetTake = item->offsetObj ? item->offsetObj : engine::Ref<engine::Transform>(&o.transform());
      layerType = TypeLayer::ITEM;
      isHasTarget = true;
      return;
    }
  }
  carItm = o.GetComponent<CarItem>();
  if (CarItem* item = carItm.get()) {
    txtTarget.assign(item->GetText());
    offsetTake = item->offSetObj ? item->offSetObj : engine::Ref<engine::Transform>(&o.transform());
    layerType = TypeLayer::INTERACT;
    isHasTarget = true;
  }
}

void RaycastManager::UpdRaycast() {
  if (CastFrame()) {
    engine::SceneObject* o = nullptr;
    // Something on the walking layers that is none of the four kinds counts
    // as nothing: it must not leave the last target's label and records in
    // place for the next interact.
    if (!Cast(rayLength, layerMask, true, o) || !Interactive(*o)) {
      // PopOut takes the label down itself; the other branch covers a label that is up without a
      // button, such as a filler's.
      if (isShowedObj)
        PopOut();
      else
        ShowLabel(false, "");
    } else {
      engine::Transform* t = &o->transform();
      if (targetObj.get() != t) {
        // Classify raises these flags but never lowers them, so they are cleared first.
        isShowedInteract = false;
        isHasTarget = false;
        Classify(*o);
        ResetButton();
      }
      // Set after Classify, which clears targetObj for a filler, and before Decide, whose PopOut
      // must be able to clear it again.
      targetObj = t;
      Decide();
    }
  }
  if ((isShowedObj || isHasTarget) && targetObj) {
    const engine::Transform* anchor = offsetTake.get();
    if (anchor) MoveButtonTo(anchor->position());
    if (layerType == TypeLayer::PART) {
      const engine::Camera* cam = worldCam.get();
      // Hitting a part is not enough: its anchor must also appear near the middle of the view. An
      // anchor seen at (0.53, 0.54) is 0.05 away, and that is compared with kPartAimRadius. Decide
      // acts on the result at the next cast.
      isLooktarget = false;
      if (cam && anchor) {
        const glm::vec3 vp = cam->WorldToViewportPoint(anchor->position());
        isLooktarget = vp.z > 0.0f && glm::distance(glm::vec2(vp), glm::vec2(0.5f)) < kPartAimRadius;
      }
    } else {
      isLooktarget = true;
    }
    if (layerType == TypeLayer::ITEM)
      if (InteractItem* item = interactItem.get()) {
        txtTarget.assign(item->GetText());
        if (DisplayHook* d = DisplayHook::Instance()) d->UpdTextTarget(txtTarget);
      }
  }
  ShowRect();
}

// --- carrying a part ------------------------------------------------------------------------

void RaycastManager::HideTaked() {
  if (isShowedObj && !isLooktarget) {
    PopOut();
  } else if (!isShowedObj && isLooktarget) {
    // The label shown is txtTarget as it stands, since nothing in the carrying path rewrites it.
    // layerType is set again because HideUIObj had put it to NONE.
    PopIn();
    layerType = TypeLayer::PART;
  }
}

void RaycastManager::UpdRaycastTaked() {
  if (CastFrame()) {
    engine::SceneObject* o = nullptr;
    CarPart* slot = Cast(rayLength, layerPut, true, o) ? o->GetComponent<CarPart>() : nullptr;
    if (slot) {
      isShowedInteract = false;
      greenCarPart = slot;
      offsetTake = slot->offsetObj ? slot->offsetObj : engine::Ref<engine::Transform>(&o->transform());
      // The held part's own slot object: the same id on the other car is
      // another slot.
      if (slot == carPart.get())
        HideTaked();
      else
        PopOut();
    } else if (isShowedObj) {
      PopOut();
    }
  }
  if ((isShowedObj || !isComplete) && greenCarPart) {
    if (const engine::Transform* anchor = offsetTake.get()) MoveButtonTo(anchor->position());
    // PopOut has just cleared this flag; raising it while the button shrinks lets HideTaked pop it
    // in again when the ray returns to the slot.
    isLooktarget = true;
  }
  Animate(Mode::Carrying);
}

// --- carrying a can -------------------------------------------------------------------------

void RaycastManager::RaycastCanister(bool isCanRefuel) {
  if (CastFrame()) {
    // Emptied before the cast, so after a miss the block below has no item to follow.
    interactItem = nullptr;
    engine::SceneObject* o = nullptr;
    if (!Cast(kCanRayLength, layerCanister, false, o)) {
      oldInteract = nullptr;
      isLooktarget = false;
      if (isShowedObj)
        PopOut();
      else
        ShowLabel(false, "");
    } else {
      interactItem = o->GetComponent<InteractItem>();
      isHasTarget = false;
      InteractItem* item = interactItem.get();
      if (!item) {
        oldInteract = nullptr;
        isLooktarget = false;
        ShowLabel(false, "");
      } else if (item->IsFiller() && item != oldInteract.get()) {
        txtTarget.assign(item->GetText());
        offsetTake = item->offsetObj ? item->offsetObj : engine::Ref<engine::Transform>(&o->transform());
        layerType = TypeLayer::ITEM;
        isHasTarget = true;
        isLooktarget = false;
        // Reached for a newly met filler alone. Both flags are then down, so the Decide below does
        // nothing and the button waits for a later cast.
        ResetButton();
      }
      // Stored after the comparison above, so staying on one filler does not snap a running pop-in
      // back to zero.
      oldInteract = interactItem;
      Decide();
    }
  }
  if ((isShowedObj || isHasTarget) && interactItem) {
    InteractItem& item = *interactItem;
    MoveButtonTo(item.transform().position());
    if (layerType == TypeLayer::ITEM) {
      // When isCanRefuel is false the button is not wanted, and a newly met filler shows its level
      // as a label alone.
      isLooktarget = isCanRefuel;
      if (!isCanRefuel) ShowLabel(true, txtTarget);
    }
    txtTarget.assign(item.GetText());
    if (DisplayHook* d = DisplayHook::Instance()) d->UpdTextTarget(txtTarget);
  }
  // Runs the walking form of the animation, so a finished shrink also switches the button off.
  ShowRect();
}

}  // namespace Torvend
