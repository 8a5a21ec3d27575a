// The walking-input bridge fed through SDL's event queue and the action
// system, with a recording stand-in for the game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/ControlPath.h"
#include "engine/input/InputSystem.h"
#include "tests/input/SdlInjector.h"
#include "tests/player/FakeGameHost.h"
#include "tests/player/LogCapture.h"
#include "tests/player/WalkingPlayer.h"

namespace Staltor {
namespace {

using testing::FakeGameHost;
using testing::WalkingPlayer;
using sdlinput::Key;
using sdlinput::MouseButton;

// Member order matters: host registers itself as the game before the walking player is built, and
// is destroyed after it.
struct BridgeTest : ::testing::Test {
  FakeGameHost host;
  WalkingPlayer w{{.bridge = true}};

  void SetUp() override {
    ASSERT_TRUE(engine::InputSystem::Get().sdlReady());
    // Events left in the feed by an earlier test are dropped first. The calls made while the
    // player settles are then cleared, so each test sees only what its own input caused.
    engine::InputFeed::Clear();
    w.Settle();
    host.calls.clear();
  }
  // The event is only queued by Key; the frame that follows lets the bridge act on it. Tests that
  // want several events in one frame call Key directly.
  void Press(engine::Key k) {
    Key(k, true);
    w.Frame();
  }
  void Release(engine::Key k) {
    Key(k, false);
    w.Frame();
  }
};

TEST_F(BridgeTest, ATiltedStickWalksAtFullInputACentredOneGivesNone) {
  engine::InputSystem& input = engine::InputSystem::Get();
  const int pad = input.AddVirtualDevice(engine::DeviceLayout::Gamepad, "pad");
  const auto stick = *engine::ControlPath::Parse("<Gamepad>/leftStick");
  // The tilt is only about 0.42 long, yet the input comes out at length 1 with its direction kept,
  // about 0.71 on each axis.
  input.WriteControl(pad, stick, {0.3f, 0.3f});
  w.Frame();
  EXPECT_NEAR(glm::length(w.player->MoveInput.Get()), 1.0f, 1e-5f);
  EXPECT_NEAR(w.player->MoveInput.Get().x, w.player->MoveInput.Get().y, 1e-5f);
  // A tilt this small must count as centred; scaled up like the one above, it would become a full
  // step to the right.
  input.WriteControl(pad, stick, {0.000001f, 0.0f});
  w.Frame();
  EXPECT_EQ(w.player->MoveInput.Get(), glm::vec2(0.0f));
  // The input system is shared by the tests, so the pad must not stay behind in it.
  input.RemoveVirtualDevice(pad);
}

TEST_F(BridgeTest, HeldInputsStayZeroYetAJumpStillStarts) {
  Key(engine::Key::W, true);
  w.Frame(5);
  EXPECT_EQ(w.player->MoveInput.Get(), glm::vec2(0, 1));
  w.bridge->SetPause(true);
  EXPECT_EQ(w.player->MoveInput.Get(), glm::vec2(0.0f));  // at once
  w.Frame(10);
  EXPECT_EQ(w.player->MoveInput.Get(), glm::vec2(0.0f));
  EXPECT_EQ(w.player->LookInput.Get(), glm::vec2(0.0f));
  Press(engine::Key::Space);
  EXPECT_TRUE(w.player->Jump.Active());
  w.bridge->SetPause(false);
  w.Frame();
  // W was never let go, so the held key counts again without a new press.
  EXPECT_EQ(w.player->MoveInput.Get(), glm::vec2(0, 1));
  Key(engine::Key::W, false);
}

TEST_F(BridgeTest, GameActionsGoToTheGame) {
  Press(engine::Key::F);
  Release(engine::Key::F);
  Press(engine::Key::E);
  Release(engine::Key::E);
  Press(engine::Key::G);
  Release(engine::Key::G);
  Press(engine::Key::Z);
  Release(engine::Key::Z);
  // Comparing the whole list also fails on an extra call, for instance one made by a release.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"SetInteract", "CheckEngine", "SetAdjust", "CheckEngine", "DropItem",
                                                  "PlayerSitChange"}));
  EXPECT_FALSE(w.bridge->isFire);  // CheckEngine said no
}

TEST_F(BridgeTest, HeldInteractRefuelsAtOnceThenEveryPeriod) {
  host.canRefuel = true;
  w.Frame(30);  // more than the 0.5 s period since the start
  Press(engine::Key::F);
  EXPECT_TRUE(w.bridge->isFire);
  EXPECT_EQ(host.Count("RefuelCar"), 1);  // in the first frame after the press
  w.Frame(24);                            // 0.48 s
  // 24 frames after the first refuel are 0.48 s, short of the period; the 25th reaches 0.5 s.
  EXPECT_EQ(host.Count("RefuelCar"), 1);
  w.Frame(1);
  EXPECT_EQ(host.Count("RefuelCar"), 2);
  Release(engine::Key::F);
  EXPECT_FALSE(w.bridge->isFire);
  w.Frame(10);
  Press(engine::Key::F);  // again within the period: waits for the timer
  EXPECT_EQ(host.Count("RefuelCar"), 2);
  // The timer runs on while the key is up: since the second refuel there was 1 frame for the
  // release, 10 idle and 1 for the press, and these 13 make 25 frames, or 0.5 s again.
  w.Frame(13);
  EXPECT_EQ(host.Count("RefuelCar"), 3);
  Release(engine::Key::F);
}

TEST_F(BridgeTest, PressAndReleaseBetweenFramesNeverRefuels) {
  host.canRefuel = true;
  // With no period to wait for, only the release before the frame can explain the missing refuel.
  w.bridge->durationUse = 0.0f;
  Key(engine::Key::F, true);
  Key(engine::Key::F, false);
  w.Frame(3);
  EXPECT_EQ(host.Count("SetInteract"), 1);
  EXPECT_EQ(host.Count("RefuelCar"), 0);
  // With a period of 0 a held flag refuels every frame.
  Press(engine::Key::F);
  w.Frame(4);
  // One in the frame of the press and four in the frames after it.
  EXPECT_EQ(host.Count("RefuelCar"), 5);
  Release(engine::Key::F);
}

TEST_F(BridgeTest, AimIsAlwaysRefusedWithTheWarning) {
  testing::LogCapture log;
  MouseButton(engine::MouseButton::Right, true);
  w.Frame();
  MouseButton(engine::MouseButton::Right, false);
  w.Frame();
  EXPECT_FALSE(w.player->Aim.Active());
  // One press gives one warning; the release adds none.
  EXPECT_EQ(log.CountStartingWith("[Activity] - You tried to start an activity which has no tryer"), 1);
}

TEST_F(BridgeTest, RunFollowsShiftAndTheViewWidens) {
  const float idle = w.camera->fieldOfView();
  Key(engine::Key::W, true);
  Press(engine::Key::LeftShift);
  EXPECT_TRUE(w.player->Run.Active());
  EXPECT_EQ(host.Count("SetAnimCheck Run true"), 1);
  // The view does not jump to its wider angle, so it gets some frames to move.
  w.Frame(20);
  EXPECT_GT(w.camera->fieldOfView(), idle);  // eases toward the run target
  Release(engine::Key::LeftShift);
  // W is still down, so letting go of shift alone ends the run.
  EXPECT_FALSE(w.player->Run.Active());
  EXPECT_EQ(host.Count("SetBoolAnimHands Run false"), 1);
  Key(engine::Key::W, false);
}

TEST_F(BridgeTest, AfterOffAndOnAgainAJumpPressAsksTwice) {
  int asked = 0;
  // Refusing each time keeps the jump from becoming active, so every request reaches the counter.
  w.player->Jump.SetStartTryer([&] {
    ++asked;
    return false;
  });
  Press(engine::Key::Space);
  Release(engine::Key::Space);
  EXPECT_EQ(asked, 1);
  w.bridge->SetEnabled(false);
  Press(engine::Key::Space);  // the map is off
  Release(engine::Key::Space);
  EXPECT_EQ(asked, 1);
  w.bridge->SetEnabled(true);
  w.Frame();
  Press(engine::Key::Space);
  Release(engine::Key::Space);
  // One press took the count from 1 to 3: after the bridge is switched off and on, a single press
  // asks twice.
  EXPECT_EQ(asked, 3);
}

TEST_F(BridgeTest, SensitivityGoesToTheView) {
  w.bridge->SetSens(1.5f);
  EXPECT_EQ(w.view->SensitivityMod(), 1.5f);
  // A look other than zero is set first, so that the reset shows. No frame runs in between: the
  // call itself clears it.
  w.player->LookInput.Set(glm::vec2(1, 1));
  w.bridge->SetTouchPad(false);
  EXPECT_EQ(w.player->LookInput.Get(), glm::vec2(0.0f));
}

}  // namespace
}  // namespace Staltor
