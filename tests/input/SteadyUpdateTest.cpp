// An input update in steady play allocates nothing on the heap. Every
// allocation in this program is counted, so the test can see any it makes.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "InputFixture.h"

namespace {
std::atomic<long> g_allocations{0};
}

// These replace the global allocator: every operator new here is malloc, so
// free is its right partner, though GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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
  const long before = g_allocations.load();
  for (int i = 0; i < 200; ++i) play(i);
  EXPECT_EQ(g_allocations.load() - before, 0);
  EXPECT_GT(performed, 200);
}

}  // namespace
}  // namespace inputtest
