#pragma once
// Typed access to one copy of the game's action set.
//
// A new PlayerInput builds its own set from the embedded description, finds
// the map "gameplay" and its twenty actions once, by their exact names, and
// keeps them. The driving-input reader and the walking-input bridge each own
// one; the copies are independent (enabling, disabling and listeners are per
// copy), and both see every key, button and device.
//
// Construction fails (engine::ActionSetError) with a message naming what is
// missing when the description lacks the map or any of the twenty actions;
// nothing half built is ever used.
//
// A receiver registered with AddCallbacks gets all twenty actions' started,
// performed and cancelled notifications. A receiver that is also an
// engine::Object is skipped once it is destroyed; any other receiver must be
// removed before it goes away.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/input/ActionSet.h"

class PlayerInput final : public engine::ActionCollection {
 public:
  // One operation per action, in map order.
  class IGameplayActions {
   public:
    virtual ~IGameplayActions() = default;
    virtual void OnMove(const engine::ActionContext& context) = 0;
    virtual void OnLook(const engine::ActionContext& context) = 0;
    virtual void OnScroll(const engine::ActionContext& context) = 0;
    virtual void OnAim(const engine::ActionContext& context) = 0;
    virtual void OnInteract(const engine::ActionContext& context) = 0;
    virtual void OnRun(const engine::ActionContext& context) = 0;
    virtual void OnDrop(const engine::ActionContext& context) = 0;
    virtual void OnUseEquipment(const engine::ActionContext& context) = 0;
    virtual void OnJump(const engine::ActionContext& context) = 0;
    virtual void OnLockCursor(const engine::ActionContext& context) = 0;
    virtual void OnLookCar(const engine::ActionContext& context) = 0;
    virtual void OnMoveCar(const engine::ActionContext& context) = 0;
    virtual void OnStartEngine(const engine::ActionContext& context) = 0;
    virtual void OnChangeCam(const engine::ActionContext& context) = 0;
    virtual void OnLightsOn(const engine::ActionContext& context) = 0;
    virtual void OnHandBrake(const engine::ActionContext& context) = 0;
    virtual void OnEmotion(const engine::ActionContext& context) = 0;
    virtual void OnAdjustItem(const engine::ActionContext& context) = 0;
    virtual void OnUseExit(const engine::ActionContext& context) = 0;
    virtual void OnUseRestart(const engine::ActionContext& context) = 0;
  };

  // A cheap view of the "gameplay" map, made afresh for each use.
  struct GameplayActions {
    explicit GameplayActions(PlayerInput& wrapper) : m_Wrapper(&wrapper) {}

    engine::InputAction& move() const { return *m_Wrapper->m_gameplay_move; }
    engine::InputAction& Look() const { return *m_Wrapper->m_gameplay_Look; }
    engine::InputAction& Scroll() const { return *m_Wrapper->m_gameplay_Scroll; }
    engine::InputAction& aim() const { return *m_Wrapper->m_gameplay_aim; }
    engine::InputAction& Interact() const { return *m_Wrapper->m_gameplay_Interact; }
    engine::InputAction& Run() const { return *m_Wrapper->m_gameplay_Run; }
    engine::InputAction& Drop() const { return *m_Wrapper->m_gameplay_Drop; }
    engine::InputAction& UseEquipment() const { return *m_Wrapper->m_gameplay_UseEquipment; }
    engine::InputAction& Jump() const { return *m_Wrapper->m_gameplay_Jump; }
    engine::InputAction& LockCursor() const { return *m_Wrapper->m_gameplay_LockCursor; }
    engine::InputAction& LookCar() const { return *m_Wrapper->m_gameplay_LookCar; }
    engine::InputAction& moveCar() const { return *m_Wrapper->m_gameplay_moveCar; }
    engine::InputAction& StartEngine() const { return *m_Wrapper->m_gameplay_StartEngine; }
    engine::InputAction& ChangeCam() const { return *m_Wrapper->m_gameplay_ChangeCam; }
    engine::InputAction& LightsOn() const { return *m_Wrapper->m_gameplay_LightsOn; }
    engine::InputAction& HandBrake() const { return *m_Wrapper->m_gameplay_HandBrake; }
    engine::InputAction& Emotion() const { return *m_Wrapper->m_gameplay_Emotion; }
    engine::InputAction& AdjustItem() const { return *m_Wrapper->m_gameplay_AdjustItem; }
    engine::InputAction& UseExit() const { return *m_Wrapper->m_gameplay_UseExit; }
    engine::InputAction& UseRestart() const { return *m_Wrapper->m_gameplay_UseRestart; }

    engine::ActionMap& Get() const { return *m_Wrapper->m_gameplay; }
    operator engine::ActionMap&() const { return Get(); }
    void Enable() const { Get().Enable(); }
    void Disable() const { Get().Disable(); }
    bool enabled() const { return Get().enabled(); }

    // Registers the receiver on all twenty actions (started, performed and
    // cancelled, in map order); none, or one already registered, changes nothing.
    void AddCallbacks(IGameplayActions* instance) const;
    // Takes the receiver's subscriptions off every action; the list is left alone.
    void UnregisterCallbacks(IGameplayActions* instance) const;
    // Takes the receiver out of the list and, only if it was there, unregisters it.
    void RemoveCallbacks(IGameplayActions* instance) const;
    // Unregisters every receiver, empties the list, then adds this one (none
    // leaves none).
    void SetCallbacks(IGameplayActions* instance) const;

    PlayerInput* m_Wrapper;
  };

  // Built from the game's own description.
  PlayerInput();
  // Built from another description (tests of broken ones).
  explicit PlayerInput(std::string_view description);
  ~PlayerInput() override;
  PlayerInput(const PlayerInput&) = delete;
  PlayerInput& operator=(const PlayerInput&) = delete;

  // The embedded description text.
  static std::string_view Description();

  engine::ActionSet& asset() const { return *asset_; }
  GameplayActions gameplay() { return GameplayActions(*this); }
  // Destroys the owned set; nothing of this object may be used afterwards.
  void Dispose();

  // engine::ActionCollection, forwarded to the set.
  std::span<const engine::ActionBinding> bindings() const override { return asset_->bindings(); }
  engine::InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) override {
    return asset_->FindAction(nameOrId, throwIfNotFound);
  }
  int FindBinding(const engine::BindingMask& mask, engine::InputAction*& action) override {
    return asset_->FindBinding(mask, action);
  }
  const std::optional<engine::BindingMask>& bindingMask() const override { return asset_->bindingMask(); }
  void SetBindingMask(std::optional<engine::BindingMask> mask) override { asset_->SetBindingMask(std::move(mask)); }
  const std::optional<std::vector<int>>& devices() const override { return asset_->devices(); }
  void SetDevices(std::optional<std::vector<int>> deviceIds) override { asset_->SetDevices(std::move(deviceIds)); }
  std::span<const engine::ControlScheme> controlSchemes() const override { return asset_->controlSchemes(); }
  bool Contains(const engine::InputAction& action) const override { return asset_->Contains(action); }
  void Enable() override { asset_->Enable(); }
  void Disable() override { asset_->Disable(); }
  std::span<engine::InputAction> actions() override { return asset_->actions(); }

 private:
  // The twenty action fields, in map order.
  static engine::InputAction* PlayerInput::*Field(std::size_t index);
  engine::InputAction& ActionAt(std::size_t index) const { return *(this->*Field(index)); }

  std::unique_ptr<engine::ActionSet> asset_;
  engine::ActionMap* m_gameplay = nullptr;
  std::vector<IGameplayActions*> m_GameplayActionsCallbackInterfaces;
  engine::InputAction* m_gameplay_move = nullptr;
  engine::InputAction* m_gameplay_Look = nullptr;
  engine::InputAction* m_gameplay_Scroll = nullptr;
  engine::InputAction* m_gameplay_aim = nullptr;
  engine::InputAction* m_gameplay_Interact = nullptr;
  engine::InputAction* m_gameplay_Run = nullptr;
  engine::InputAction* m_gameplay_Drop = nullptr;
  engine::InputAction* m_gameplay_UseEquipment = nullptr;
  engine::InputAction* m_gameplay_Jump = nullptr;
  engine::InputAction* m_gameplay_LockCursor = nullptr;
  engine::InputAction* m_gameplay_LookCar = nullptr;
  engine::InputAction* m_gameplay_moveCar = nullptr;
  engine::InputAction* m_gameplay_StartEngine = nullptr;
  engine::InputAction* m_gameplay_ChangeCam = nullptr;
  engine::InputAction* m_gameplay_LightsOn = nullptr;
  engine::InputAction* m_gameplay_HandBrake = nullptr;
  engine::InputAction* m_gameplay_Emotion = nullptr;
  engine::InputAction* m_gameplay_AdjustItem = nullptr;
  engine::InputAction* m_gameplay_UseExit = nullptr;
  engine::InputAction* m_gameplay_UseRestart = nullptr;
};
