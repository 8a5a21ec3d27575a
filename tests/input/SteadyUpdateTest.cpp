// An input update in steady play allocates nothing on the heap. Every
// allocation in this program is counted, so the test can see any it makes.
#include <gtest/gtest.h>

#include "tests/support/AllocationCounter.h"

#include "InputFixture.h"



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
  input.events.Add([&](const SDL_Event&) {});
  VirtualPad pad;
  const int dev = input.AddVirtualDevice(engine::DeviceLayout::Gamepad);
  const auto stick = *engine::ControlPath::Parse("<Gamepad>/leftStick");
  auto play = [&](int i) {
    const bool down = i % 2 == 0;
    sdlinput::Key(SDL_SCANCODE_W, down);
    sdlinput::Key(SDL_SCANCODE_SPACE, down);
    MouseMotion(i % 5, -(i % 3));
    pad.LeftStick(0.1f * static_cast<float>(i % 10), 0.5f);
    pad.Button(SDL_CONTROLLER_BUTTON_A, down);
    input.WriteControl(dev, stick, {0.0f, 0.05f * static_cast<float>(i % 7)});
    input.BeginFrame();
  };
  for (int i = 0; i < 20; ++i) play(i);  // warm up: SDL and the event lists settle
  const std::size_t before = testsupport::AllocationCount();
  for (int i = 0; i < 200; ++i) play(i);
  EXPECT_EQ(testsupport::AllocationCount() - before, 0u);
  EXPECT_GT(performed, 200);
}

}  // namespace
}  // namespace inputtest
