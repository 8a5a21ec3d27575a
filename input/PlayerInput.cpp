/*
 * Binds the named actions of one action set to typed fields and to the operations of a receiver
 * interface. Three tables in the same order carry this: the names looked up at construction, the
 * member fields that Field returns, and the callbacks that AddCallbacks subscribes. An index
 * therefore means the same action throughout. Receivers are kept as plain pointers that are not
 * owned, and subscriptions are removed by rebuilding the key they were added under.
 */
#include "input/PlayerInput.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

using Callback = void (PlayerInput::IGameplayActions::*)(const engine::ActionContext&);
using I = PlayerInput::IGameplayActions;

// Sizes all three tables. A table with too many entries fails to compile, but one with too few
// compiles and ends in null entries.
constexpr std::size_t kActionCount = 20;

// Map order: the order the actions are looked up in and the order the
// receiver's operations line up with.
constexpr std::array<const char*, kActionCount> kNames = {
    "move",      "Look",        "Scroll",    "aim",      "Interact", "Run",     "Drop",
    "UseEquipment", "Jump",     "LockCursor", "LookCar", "moveCar",  "StartEngine", "ChangeCam",
    "LightsOn",  "HandBrake",   "Emotion",   "AdjustItem", "UseExit", "UseRestart"};

// Entry i must handle the action named by kNames[i]: index 3 is "aim" there, OnAim here and
// m_gameplay_aim in Field. A swap would compile and deliver the wrong action.
constexpr std::array<Callback, kActionCount> kCallbacks = {
    &I::OnMove,        &I::OnLook,       &I::OnScroll,    &I::OnAim,        &I::OnInteract,
    &I::OnRun,         &I::OnDrop,       &I::OnUseEquipment, &I::OnJump,    &I::OnLockCursor,
    &I::OnLookCar,     &I::OnMoveCar,    &I::OnStartEngine, &I::OnChangeCam, &I::OnLightsOn,
    &I::OnHandBrake,   &I::OnEmotion,    &I::OnAdjustItem, &I::OnUseExit,   &I::OnUseRestart};

// Subscriptions are keyed by receiver and action, in a slot range of their own
// so that a receiver's other subscriptions on the same actions are never taken.
constexpr std::intptr_t kSlotBase = 0x47500000;

// With multiple inheritance the Object part of a receiver can have a different address from its
// interface part. AddCallbacks subscribes such a receiver through its Object, so removal has to
// use that address too.
const void* KeyOwner(const I* instance) {
  if (auto* o = dynamic_cast<const engine::Object*>(instance)) return o;
  return instance;
}

}  // namespace

PlayerInput::PlayerInput() : PlayerInput(Description()) {}

// Returns a pointer to member, to be applied to an instance with ->*. The table sits inside a
// member function because the fields are private.
engine::InputAction* PlayerInput::*PlayerInput::Field(std::size_t index) {
  static constexpr std::array<engine::InputAction* PlayerInput::*, kActionCount> fields = {
      &PlayerInput::m_gameplay_move,        &PlayerInput::m_gameplay_Look,
      &PlayerInput::m_gameplay_Scroll,      &PlayerInput::m_gameplay_aim,
      &PlayerInput::m_gameplay_Interact,    &PlayerInput::m_gameplay_Run,
      &PlayerInput::m_gameplay_Drop,        &PlayerInput::m_gameplay_UseEquipment,
      &PlayerInput::m_gameplay_Jump,        &PlayerInput::m_gameplay_LockCursor,
      &PlayerInput::m_gameplay_LookCar,     &PlayerInput::m_gameplay_moveCar,
      &PlayerInput::m_gameplay_StartEngine, &PlayerInput::m_gameplay_ChangeCam,
      &PlayerInput::m_gameplay_LightsOn,    &PlayerInput::m_gameplay_HandBrake,
      &PlayerInput::m_gameplay_Emotion,     &PlayerInput::m_gameplay_AdjustItem,
      &PlayerInput::m_gameplay_UseExit,     &PlayerInput::m_gameplay_UseRestart};
  return fields[index];
}

PlayerInput::PlayerInput(std::string_view description)
    : asset_(std::make_unique<engine::ActionSet>(description)) {
  // A missing map or action throws here, naming it, before anything can use us.
  m_gameplay = asset_->FindMap("gameplay", true);
  for (std::size_t i = 0; i < kActionCount; ++i) this->*Field(i) = m_gameplay->FindAction(kNames[i], true);
}

PlayerInput::~PlayerInput() = default;

// Forgets the receivers without unregistering them one by one, since the actions go with the set.
// Calling it again changes nothing.
void PlayerInput::Dispose() {
  asset_.reset();
  m_gameplay = nullptr;
  m_GameplayActionsCallbackInterfaces.clear();
}

// --- callbacks -----------------------------------------------------------------

void PlayerInput::GameplayActions::AddCallbacks(IGameplayActions* instance) const {
  auto& list = m_Wrapper->m_GameplayActionsCallbackInterfaces;
  if (!instance || std::find(list.begin(), list.end(), instance) != list.end()) return;
  list.push_back(instance);
  const auto* object = dynamic_cast<const engine::Object*>(instance);
  for (std::size_t i = 0; i < kActionCount; ++i) {
    engine::InputAction& action = m_Wrapper->ActionAt(i);
    const Callback cb = kCallbacks[i];
    // Index 3 gives slot 0x47500003. The three events of an action can share it because each is a
    // separate event object.
    const std::intptr_t slot = kSlotBase + static_cast<std::intptr_t>(i);
    // Captures by value, so the subscription does not depend on this loop's locals.
    auto fn = [instance, cb](const engine::ActionContext& c) { (instance->*cb)(c); };
    for (auto* event : {&action.started, &action.performed, &action.cancelled}) {
      if (object)
        event->Add(*object, fn, slot);
      else
        event->Add(engine::EventKey{instance, slot}, fn);
    }
  }
}

void PlayerInput::GameplayActions::UnregisterCallbacks(IGameplayActions* instance) const {
  if (!instance) return;
  const void* owner = KeyOwner(instance);
  for (std::size_t i = 0; i < kActionCount; ++i) {
    engine::InputAction& action = m_Wrapper->ActionAt(i);
    const engine::EventKey key{owner, kSlotBase + static_cast<std::intptr_t>(i)};
    action.started.Remove(key);
    action.performed.Remove(key);
    action.cancelled.Remove(key);
  }
}

void PlayerInput::GameplayActions::RemoveCallbacks(IGameplayActions* instance) const {
  auto& list = m_Wrapper->m_GameplayActionsCallbackInterfaces;
  auto it = std::find(list.begin(), list.end(), instance);
  if (it == list.end()) return;
  list.erase(it);
  // Reached only for a receiver found in the list; null never is, because AddCallbacks refuses it.
  UnregisterCallbacks(instance);
}

void PlayerInput::GameplayActions::SetCallbacks(IGameplayActions* instance) const {
  auto& list = m_Wrapper->m_GameplayActionsCallbackInterfaces;
  // Calls UnregisterCallbacks, as RemoveCallbacks would erase from the list during this loop.
  // Emptying the list before adding also lets a receiver that was already registered be subscribed
  // again, where AddCallbacks would otherwise skip it as a duplicate.
  for (IGameplayActions* old : list) UnregisterCallbacks(old);
  list.clear();
  AddCallbacks(instance);
}
