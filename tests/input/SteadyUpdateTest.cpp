// An input update in steady play allocates nothing on the heap. Every
// allocation in this program is counted, so the test can see any it makes.
#include <gtest/gtest.h>

#include "tests/support/AllocationCounter.h"

#include "InputFixture.h"
#include "engine/ui/CanvasSystem.h"

namespace inputtest {
namespace {

using namespace sdlinput;

TEST_F(InputTest, SteadyUpdatesWithEventsAllocateNothing) {
  auto set = Build(Description(
      {Action("move", "Value", true), Action("look", "Value", true), Action("jump", "Button"), Action("pad", "Value", true)},
      {Composite("move", "2DVector"), Part("move", "up", "<Keyboard>/w"), Part("move", "down", "<Keyboard>/s"),
       Bind("move", "<Gamepad>/leftStick"), Bind("look", "<Mouse>/delta", "ScaleVector2(x=0.3,y=0.3)"),
       Bind("jump", "<Keyboard>/space"), Bind("jump", "<Gamepad>/buttonSouth"), Bind("pad", "<Gamepad>/dpad")}));
  set->Enable();
  int performed = 0;
  set->FindAction("jump")->performed.Add([&](const engine::ActionContext&) { ++performed; });
  set->FindAction("move")->performed.Add([&](const engine::ActionContext&) { ++performed; });
  // Pointers go out to a listener and to the canvas, which routes them.
  int pointers = 0;
  input.pointers.Add([&](const engine::PointerInput&) { ++pointers; });
  engine::CanvasSystem::Get();
  VirtualPad pad;
  const int dev = input.AddVirtualDevice(engine::DeviceLayout::Gamepad);
  const auto stick = *engine::ControlPath::Parse("<Gamepad>/leftStick");
  auto play = [&](int i) {
    const bool down = i % 2 == 0;
    sdlinput::Key(engine::Key::W, down);
    sdlinput::Key(engine::Key::Space, down);
    MouseMotion(i % 5, -(i % 3));
    MouseButton(engine::MouseButton::Left, down);
    if (down)
      engine::InputFeed::FingerDown(1, {0.3f, 0.6f});
    else
      engine::InputFeed::FingerUp(1, {0.3f, 0.6f});
    pad.LeftStick(0.1f * static_cast<float>(i % 10), 0.5f);
    pad.Button(engine::GamepadButton::South, down);
    input.WriteControl(dev, stick, {0.0f, 0.05f * static_cast<float>(i % 7)});
    input.BeginFrame();
  };
  for (int i = 0; i < 20; ++i) play(i);  // warm up: SDL and the event lists settle
  const std::size_t before = testsupport::AllocationCount();
  for (int i = 0; i < 200; ++i) play(i);
  EXPECT_EQ(testsupport::AllocationCount() - before, 0u);
  EXPECT_GT(performed, 200);
  EXPECT_GT(pointers, 600);
}

}  // namespace
}  // namespace inputtest
