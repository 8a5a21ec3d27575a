#pragma once
// Plays the walking player of the real Game scene the way a person does:
// only through the input devices (keys and the mouse on SDL's queue, or a
// virtual gamepad), stepping the fixture's fixed frames. It turns the view
// with mouse moves until the view centre points at a world point, walks with
// W (or the left stick) toward a point, and taps the game's actions.
// Its aiming is the shared ViewAim.

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/Maths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Controls.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Camera.h"
#include "game/flow/GameController.h"
#include "tests/scenario/ViewAim.h"
#include "tests/support/GameScene.h"

namespace scenario {

// The game's on-foot actions, by what the player means.
enum class Act { Interact, Adjust, Drop, Crouch, Use, GetOut };

class OnFootPilot : public ViewAim {
 public:
  explicit OnFootPilot(gametest::GameScene& game) : g_(game) {}
  // Called after every frame the pilot steps (checks that must hold all along).
  std::function<void()> afterEachFrame;

  void Step(int frames = 1) override {
    for (int i = 0; i < frames; ++i) {
      g_.Frame();
      if (afterEachFrame) afterEachFrame();
    }
  }
  ~OnFootPilot() { ReleaseAll(); }
  OnFootPilot(const OnFootPilot&) = delete;
  OnFootPilot& operator=(const OnFootPilot&) = delete;

  // From now on move and the actions go through a virtual gamepad (the look
  // stays on the mouse: the map binds no pad stick to it).
  void UseGamepad() {
    pad_ = std::make_unique<engine::InputFeed::Gamepad>();
    Step(2);  // plugged in
  }
  bool gamepad() const { return pad_ != nullptr; }
  engine::InputFeed::Gamepad* pad() const { return pad_.get(); }


  // One press and release of an action, a frame each.
  void Tap(Act act) {
    Press(act, true);
    Step();
    Press(act, false);
    Step();
  }
  void Press(Act act, bool down) {
    if (pad_) {
      using B = engine::GamepadButton;
      switch (act) {
        case Act::Interact: pad_->Button(B::South, down); return;
        case Act::Adjust: pad_->Button(B::LeftShoulder, down); return;
        case Act::Drop: pad_->Button(B::RightShoulder, down); return;
        case Act::Use: pad_->Button(B::North, down); return;
        case Act::GetOut: pad_->Button(B::DpadLeft, down); return;
        case Act::Crouch: break;  // no pad button: the key
      }
    }
    switch (act) {
      case Act::Interact: Key(engine::Key::F, down); return;
      case Act::Adjust: Key(engine::Key::E, down); return;
      case Act::Drop: Key(engine::Key::G, down); return;
      case Act::Crouch: Key(engine::Key::Z, down); return;
      case Act::GetOut: Key(engine::Key::G, down); return;
      case Act::Use: return;  // the use action has no key: hold interact instead
    }
  }
  void Key(engine::Key key, bool down) {
    if (down)
      g_.Press(key);
    else
      g_.Release(key);
  }
  void ReleaseAll() {
    for (engine::Key k : {engine::Key::W, engine::Key::A, engine::Key::S, engine::Key::D, engine::Key::F,
                          engine::Key::E, engine::Key::G, engine::Key::Z})
      g_.Release(k);
    if (pad_) pad_->LeftStick(glm::vec2(0.0f));
  }

 private:
  void Forward(bool go) override {
    if (pad_)
      pad_->LeftStick(go ? glm::vec2(0.0f, 1.0f) : glm::vec2(0.0f));
    else
      Key(engine::Key::W, go);
  }
  void Side(bool go) override {
    if (pad_)
      pad_->LeftStick(go ? glm::vec2(1.0f, 0.0f) : glm::vec2(0.0f));
    else
      Key(engine::Key::D, go);
  }

  gametest::GameScene& g_;
  std::unique_ptr<engine::InputFeed::Gamepad> pad_;
};

}  // namespace scenario
