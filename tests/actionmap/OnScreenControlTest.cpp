// The on-screen stick and look pad: what they send for the canvas's pointer
// events, and that it reaches the game's actions.
//
// Pointer events are delivered from inside the input update, where the
// canvas routes them, by a pointer listener that runs the queued touch.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputSystem.h"
#include "engine/store/SavedState.h"
#include "engine/ui/RectTransform.h"
#include "input/PlayerInput.h"
#include "input/StickJoy.h"
#include "input/TouchStick.h"

namespace {

using engine::PointerEvent;

class OnScreenControlTest : public ::testing::Test {
 protected:
  engine::Runtime rt;
  engine::InputSystem& input = engine::InputSystem::Get();
  std::vector<std::function<void()>> touches;

  void SetUp() override {
    input.pointers.Add([this](const engine::PointerInput&) {
      auto queued = std::move(touches);
      touches.clear();
      for (auto& t : queued) t();
    });
  }

  // Runs fn during the next frame's input update.
  void Touch(std::function<void()> fn) {
    touches.push_back(std::move(fn));
    engine::InputFeed::FingerMove(0, {0.5f, 0.5f});
  }
  void Frame(float dt = 0.02f) { rt.Frame(dt); }

  // A circle at (300, 200) on the screen with the stick's knob in it.
  StickJoy& MakeStick(const std::string& path, float range = 50.0f) {
    engine::SceneObject& circle = rt.activeScene().CreateObject("circle");
    auto& c = circle.AddComponent<engine::RectTransform>();
    c.SetAnchors({0, 0}, {0, 0});
    c.SetAnchoredPosition({300, 200});
    c.SetSizeDelta({160, 160});
    engine::SceneObject& knob = rt.activeScene().CreateObject("knob", &circle.transform());
    auto& k = knob.AddComponent<engine::RectTransform>();
    k.SetAnchoredPosition({5, -3});
    k.SetSizeDelta({60, 60});
    auto& stick = knob.AddComponent<StickJoy>();
    stick.SetControlPath(path);
    stick.SetMovementRange(range);
    Frame();  // started: the rest position is taken
    return stick;
  }
  TouchStick& MakePad(const std::string& path) {
    engine::SceneObject& o = rt.activeScene().CreateObject("pad");
    o.AddComponent<engine::RectTransform>();
    auto& pad = o.AddComponent<TouchStick>();
    pad.SetControlPath(path);
    Frame();
    return pad;
  }
  glm::vec2 Sent(const engine::OnScreenControl& c) {
    const engine::InputDevice* d = input.FindDevice(c.deviceId());
    if (!d) return glm::vec2(-99.0f);
    return d->Read(*engine::ControlPath::Parse(c.controlPath())).value;
  }
  static glm::vec2 Knob(const StickJoy& s) { return s.GetComponent<engine::RectTransform>()->anchoredPosition(); }
  static PointerEvent At(glm::vec2 p, glm::vec2 delta = glm::vec2(0.0f)) {
    PointerEvent e;
    e.pointerId = 0;
    e.position = p;
    e.delta = delta;
    return e;
  }
};

TEST_F(OnScreenControlTest, StickDeflectionAndKnob) {
  struct Case {
    float range;
    glm::vec2 drag;  // from where the finger went down
    glm::vec2 sent, knobOffset;
  };
  const Case cases[] = {
      {50, {80, 0}, {1, 0}, {50, 0}},          // past the rim: clamped to the range
      {50, {30, 40}, {0.6f, 0.8f}, {30, 40}},  // inside: offset / range
      {50, {-60, -80}, {-0.6f, -0.8f}, {-30, -40}},
      {100, {0, 25}, {0, 0.25f}, {0, 25}},
      {0, {30, 40}, {0, 0}, {0, 0}},           // no travel: no deflection, and no NaN
  };
  StickJoy& stick = MakeStick("<Gamepad>/leftStick");
  const glm::vec2 rest = Knob(stick);
  const glm::vec2 down{310, 190};
  for (const Case& c : cases) {
    stick.SetMovementRange(c.range);
    Touch([&] {
      stick.OnPointerDown(At(down));
      stick.OnDrag(At(down + c.drag));
    });
    Frame();
    const glm::vec2 v = Sent(stick);
    EXPECT_NEAR(v.x, c.sent.x, 1e-5f) << c.range << " " << c.drag.x << "," << c.drag.y;
    EXPECT_NEAR(v.y, c.sent.y, 1e-5f) << c.range << " " << c.drag.x << "," << c.drag.y;
    EXPECT_NEAR(Knob(stick).x, rest.x + c.knobOffset.x, 1e-4f);
    EXPECT_NEAR(Knob(stick).y, rest.y + c.knobOffset.y, 1e-4f);
    Touch([&] { stick.OnPointerUp(At(down + c.drag)); });
    Frame();
    EXPECT_EQ(Sent(stick), glm::vec2(0, 0));
    EXPECT_EQ(Knob(stick), rest);
  }
}

TEST_F(OnScreenControlTest, StickInTouchpadModeSendsAScaledRateAndKeepsIt) {
  StickJoy& stick = MakeStick("<Gamepad>/rightStick");
  stick.isTouchpad = true;
  stick.SetSensivity(0.5f, true);
  const glm::vec2 rest = Knob(stick);
  Touch([&] {
    stick.OnPointerDown(At({310, 190}));
    stick.OnDrag(At({320, 186}, {10, -4}));
  });
  Frame();
  EXPECT_EQ(Sent(stick), glm::vec2(5, -2));
  for (int i = 0; i < 5; ++i) Frame();  // finger held still: the stick has no frame step
  EXPECT_EQ(Sent(stick), glm::vec2(5, -2));
  EXPECT_EQ(Knob(stick), rest);
  Touch([&] { stick.OnPointerUp(At({320, 186})); });
  Frame();
  EXPECT_EQ(Sent(stick), glm::vec2(0, 0));
}

TEST_F(OnScreenControlTest, PadWithoutInertiaDropsOnTheThirdFrameAfterTheLastDrag) {
  TouchStick& pad = MakePad("<Gamepad>/rightStick");
  Touch([&] { pad.OnPointerDown(At({100, 100}, {10, 5})); });
  Frame();  // the drag's own frame
  const glm::vec2 v{2.0f, 1.0f};  // 0.2 of the finger's motion
  EXPECT_EQ(Sent(pad), v);
  Frame();
  EXPECT_EQ(Sent(pad), v);
  Frame();
  EXPECT_EQ(Sent(pad), v);
  Frame();  // the third frame after: gone, though the finger is still down
  EXPECT_TRUE(pad.tweaking());
  EXPECT_EQ(Sent(pad), glm::vec2(0, 0));
  Touch([&] { pad.OnDrag(At({110, 90}, {-5, 0})); });
  Frame();
  EXPECT_EQ(Sent(pad), glm::vec2(-1, 0));
  Touch([&] { pad.OnPointerUp(At({110, 90})); });
  Frame();
  EXPECT_EQ(Sent(pad), glm::vec2(0, 0));
}

TEST_F(OnScreenControlTest, PadWithInertiaHoldsWhileDownAndDecaysAfterRelease) {
  TouchStick& pad = MakePad("<Gamepad>/rightStick");
  pad.PreserveInertia = true;
  Touch([&] { pad.OnPointerDown(At({100, 100}, {10, -20})); });
  Frame();
  for (int i = 0; i < 10; ++i) Frame();  // finger held still: neither decays nor drops
  EXPECT_EQ(Sent(pad), glm::vec2(2, -4));
  Touch([&] { pad.OnPointerUp(At({100, 100})); });
  Frame(1.0f / 60.0f);  // the release frame already decays: t = 3 / 60
  glm::vec2 expected = glm::vec2(2, -4) * 0.95f;
  for (int i = 0; i < 3; ++i) {
    const glm::vec2 v = Sent(pad);
    EXPECT_NEAR(v.x, expected.x, 1e-5f) << i;
    EXPECT_NEAR(v.y, expected.y, 1e-5f) << i;
    Frame(1.0f / 60.0f);
    expected *= 0.95f;
  }
  Frame(0.5f);  // a long frame (held to a third of a second) clears it at once
  EXPECT_EQ(Sent(pad), glm::vec2(0, 0));
}

TEST_F(OnScreenControlTest, SetSensivityLimitsAndStoresTheLimitedValue) {
  StickJoy& stick = MakeStick("<Gamepad>/leftStick");
  TouchStick& pad = MakePad("<Gamepad>/rightStick");
  engine::KeyValueStore& store = engine::SavedState::Get();
  struct Case {
    float sens, stick, pad, stored;
  };
  const Case cases[] = {{2.0f, 1.2f, 0.96f, 1.2f}, {0.1f, 0.2f, 0.16f, 0.2f}, {0.5f, 0.5f, 0.4f, 0.5f}};
  for (const Case& c : cases) {
    store.DeleteAll();
    stick.SetSensivity(c.sens, true);
    pad.SetSensivity(c.sens, true);
    EXPECT_FALSE(store.HasKey("Sensivity"));  // at start nothing is written
    EXPECT_FLOAT_EQ(stick.sensivity(), c.stick);
    EXPECT_FLOAT_EQ(pad.sensivity(), c.pad);
    stick.SetSensivity(c.sens, false);
    EXPECT_FLOAT_EQ(store.GetFloat("Sensivity", -1), c.stored);
    store.DeleteAll();
    pad.SetSensivity(c.sens, false);
    EXPECT_FLOAT_EQ(store.GetFloat("Sensivity", -1), c.stored);
  }
}

TEST_F(OnScreenControlTest, StickAndPadReachTheGameplayActions) {
  PlayerInput player;
  player.gameplay().Enable();
  StickJoy& stick = MakeStick("<Gamepad>/leftStick");
  TouchStick& pad = MakePad("<Mouse>/delta");
  int moveCancelled = 0;
  player.gameplay().move().cancelled.Add([&](const engine::ActionContext&) { ++moveCancelled; });
  Touch([&] {
    stick.OnPointerDown(At({300, 200}));
    stick.OnDrag(At({330, 240}));
    pad.OnPointerDown(At({900, 300}, {10, 20}));
  });
  Frame();  // sent during this update...
  Frame();  // ...read by the actions at the next
  const glm::vec2 move = player.gameplay().move().ReadVector2();
  EXPECT_NEAR(move.x, 0.6f, 1e-5f);  // an on-screen stick has no dead zone
  EXPECT_NEAR(move.y, 0.8f, 1e-5f);
  const glm::vec2 look = player.gameplay().Look().ReadVector2();
  EXPECT_NEAR(look.x, 10 * 0.2f * 0.3f, 1e-5f);
  EXPECT_NEAR(look.y, 20 * 0.2f * 0.3f, 1e-5f);
  EXPECT_EQ(player.gameplay().moveCar().ReadVector2(), glm::vec2(0, 0));  // a gamepad stick does not drive

  // The head-up display hides the stick while the finger is on it.
  stick.SetEnabled(false);
  Frame();
  EXPECT_EQ(player.gameplay().move().ReadVector2(), glm::vec2(0, 0));
  EXPECT_EQ(moveCancelled, 1);
  EXPECT_EQ(stick.deviceId(), 0);
  stick.SetEnabled(true);
  Frame();
  EXPECT_EQ(Sent(stick), glm::vec2(0, 0));
  EXPECT_EQ(Knob(stick), glm::vec2(5, -3));
}

TEST_F(OnScreenControlTest, PadDisabledWhileHeldForgetsTheFinger) {
  TouchStick& pad = MakePad("<Gamepad>/rightStick");
  pad.PreserveInertia = true;
  Touch([&] { pad.OnPointerDown(At({100, 100}, {10, 0})); });
  Frame();
  pad.SetEnabled(false);
  EXPECT_EQ(pad.value(), glm::vec2(0, 0));
  EXPECT_FALSE(pad.tweaking());
  pad.OnDrag(At({120, 100}, {20, 0}));  // no notifications while disabled
  pad.SetEnabled(true);
  Frame();
  EXPECT_EQ(Sent(pad), glm::vec2(0, 0));
}

TEST_F(OnScreenControlTest, UnknownControlPathIsLoggedAndFeedsNothing) {
  std::string logged;
  engine::SetLogSink([&](engine::LogLevel, std::string_view text) { logged += std::string(text) + "\n"; });
  TouchStick& pad = MakePad("<Gamepad>/thirdStick");
  engine::SetLogSink({});
  EXPECT_NE(logged.find("unknown control path '<Gamepad>/thirdStick'"), std::string::npos) << logged;
  EXPECT_EQ(pad.deviceId(), 0);
  pad.SetControlPath("<Gamepad>/rightStick");  // mended in place: feeds from now on
  EXPECT_NE(pad.deviceId(), 0);
  Touch([&] { pad.OnPointerDown(At({1, 1}, {5, 5})); });
  Frame();
  EXPECT_EQ(Sent(pad), glm::vec2(1, 1));
}

}  // namespace
