#pragma once
// On foot, what the look-at ray found: a loose item picked up, a fitted part
// taken off its car, the carried part fitted into its green slot or dropped,
// a door swung, food eaten or the second car's sign read.
//
// The activity moves WALK -> TAKED on taking (a part off its car, or a loose
// item or can from the ground) and TAKED -> WALK on fitting or dropping.
// Taking an engine part or a wheel off stops that car's engine. Fitting
// shows the slot as fitted with the fitting effect placed twice (two objects
// of its pool) and plays the fitting sound; dropping throws the item forward
// and hides a carried part's green slot again. Both refresh the wheel bricks
// of a wheel's car.
//
// A view of the game controller: it holds no state of its own, and the
// controller answers each of these operations under the same name.

namespace Torvend {

class GameController;

class PartFitting {
 public:
  explicit PartFitting(GameController& game) : game_(game) {}

  // Interact: on what the look-at ray classified last.
  void SetInteract();
  void ItemInteract();
  void DoorInteract();
  void CarPartInteract();
  void CarItemInteract();
  // Takes the selected fitted part off its car into the hands.
  void TakeObjCar();
  // Fits the carried part into the selected slot.
  void SetPut();
  void DropItem();
  // Finishes the selected slot: shown as fitted (toggle) or hidden.
  void SetDef(bool toggle);
  // The fitting effect at the selected slot, facing the camera.
  void EffectPut();

 private:
  GameController& game_;
};

}  // namespace Torvend
