// The devices as SDL feeds them, read through actions; what the input
// system does with the rest (pointers, quitting).
#include <gtest/gtest.h>

#include <vector>

#include "InputFixture.h"
#include "engine/ui/CanvasSystem.h"

namespace inputtest {
namespace {

using namespace sdlinput;

TEST_F(InputTest, PhysicalStickReadsThroughTheRadialDeadZone) {
  auto set = Build(Description({Action("stick", "Value", true)}, {Bind("stick", "<Gamepad>/leftStick")}));
  set->Enable();
  VirtualPad pad;
  // Stop here if the pad could not be made, since the cases that expect rest would pass without
  // any device.
  ASSERT_TRUE(pad.ok());
  struct Case {
    glm::vec2 raw, expected;
  };
  const Case cases[] = {
      {{0.10f, 0.0f}, {0.0f, 0.0f}},            // drift below 0.125 reads rest
      {{0.06f, -0.08f}, {0.0f, 0.0f}},          // length 0.1, any direction
      {{0.525f, 0.0f}, {0.5f, 0.0f}},           // halfway through the rescaled band
      {{0.0f, -0.525f}, {0.0f, -0.5f}},         // y is up-positive
      {{0.3f, 0.4f}, {0.28125f, 0.375f}},       // length 0.5 -> 0.46875, direction kept
      {{0.95f, 0.0f}, {1.0f, 0.0f}},            // past 0.925 reads full
      {{1.0f, 1.0f}, {0.70711f, 0.70711f}},     // a square gate's corner is still length 1
      {{-0.6f, 0.8f}, {-0.6f, 0.8f}},           // on the rim
  };
  for (const Case& c : cases) {
    pad.LeftStick(c.raw.x, c.raw.y);
    Frame();
    const glm::vec2 v = set->FindAction("stick")->ReadVector2();
    // SDL carries an axis as a 16-bit integer, so a raw value is off by up to about 3e-5 before it
    // is rescaled; the tolerance leaves room for that.
    EXPECT_NEAR(v.x, c.expected.x, 2e-4f) << "raw " << c.raw.x << "," << c.raw.y;
    EXPECT_NEAR(v.y, c.expected.y, 2e-4f) << "raw " << c.raw.x << "," << c.raw.y;
  }
}

TEST_F(InputTest, VirtualDeviceHasNoDeadZone) {
  auto set = Build(Description({Action("stick", "Value", true)}, {Bind("stick", "<Gamepad>/leftStick")}));
  set->Enable();
  const int dev = input.AddVirtualDevice(engine::DeviceLayout::Gamepad);
  // This vector is about 0.112 long, which a physical stick would read as rest. Here it must come
  // back bit for bit, hence the exact comparison below.
  ASSERT_TRUE(input.WriteControl(dev, *engine::ControlPath::Parse("<Gamepad>/leftStick"), {0.1f, -0.05f}));
  Frame();
  EXPECT_EQ(set->FindAction("stick")->ReadVector2(), glm::vec2(0.1f, -0.05f));
  // Physical devices are SDL's alone.
  EXPECT_FALSE(input.WriteControl(input.keyboardId(), *engine::ControlPath::Parse("<Keyboard>/w"), {1, 0}));
  // A virtual device accepts only controls of its own layout, so a keyboard path is refused on a
  // gamepad.
  EXPECT_FALSE(input.WriteControl(dev, *engine::ControlPath::Parse("<Keyboard>/w"), {1, 0}));
}

TEST_F(InputTest, GamepadButtonsDpadAndControllersPluggedWhileRunning) {
  auto set = Build(Description({Action("south", "Button"), Action("dpad", "Value", true)},
                               {Bind("south", "<Gamepad>/buttonSouth"), Bind("dpad", "<Gamepad>/dpad")}));
  set->Enable();
  // This frame runs with the set enabled and no pad present, so the bindings have to find the pad
  // when it appears later.
  Frame();
  Recorder south;
  south.Listen(*set->FindAction("south"));
  {
    VirtualPad pad;
    Frame();  // plugged in
    pad.Button(engine::GamepadButton::South, true);
    pad.Button(engine::GamepadButton::DpadUp, true);
    pad.Button(engine::GamepadButton::DpadLeft, true);
    Frame();
    EXPECT_EQ(south.sequence, "sp");
    // The dpad gives whole steps and isn't scaled to length 1: up and left together read (-1, 1).
    EXPECT_EQ(set->FindAction("dpad")->ReadVector2(), glm::vec2(-1, 1));
    // Pulled out while held: the press ends.
    pad.Unplug();
    Frame();
    // Nobody released the button, so the cancel can only come from the removal of the device. An
    // action would otherwise stay pressed for good.
    EXPECT_EQ(south.sequence, "spc");
    EXPECT_EQ(set->FindAction("dpad")->ReadVector2(), glm::vec2(0, 0));
  }
  int pads = 0;
  // The comparison adds 1 for each gamepad still listed, so an entry left behind by the unplugged
  // pad would show.
  for (const engine::InputDevice& d : input.devices()) pads += d.layout == engine::DeviceLayout::Gamepad;
  EXPECT_EQ(pads, 0);
}

TEST_F(InputTest, TriggersReadFromReleasedToPulledWithNoDeadZone) {
  auto set = Build(Description({Action("brake", "Value", true)}, {Bind("brake", "<Gamepad>/leftTrigger")}));
  set->Enable();
  VirtualPad pad;
  ASSERT_TRUE(pad.ok());
  Frame();
  EXPECT_EQ(set->FindAction("brake")->ReadFloat(), 0.0f);  // a pad just plugged in: released
  // The pull of 0.1 is the telling one, as a stick's dead zone would turn it into 0. The closing 0
  // checks that the reading returns to rest after a full pull.
  for (float pull : {0.1f, 0.5f, 1.0f, 0.0f}) {
    pad.Axis(engine::GamepadAxis::LeftTrigger, pull);
    Frame();
    EXPECT_NEAR(set->FindAction("brake")->ReadFloat(), pull, 1e-4f) << pull;
  }
}

TEST_F(InputTest, PlainJoystickIsNotAGamepad) {
  auto set = Build(Description(
      {Action("pad", "Value", true), Action("up", "Value", true), Action("fire", "Button"), Action("hat", "Value", true)},
      {Bind("pad", "<Gamepad>/leftStick"), Bind("up", "<Joystick>/stick/up"), Bind("fire", "<Joystick>/trigger"),
       Bind("hat", "<Joystick>/hat")}));
  set->Enable();
  VirtualStick stick;
  ASSERT_TRUE(stick.ok());
  // The stick gets a frame to be picked up before it is moved.
  Frame();
  stick.Move(0.0f, 1.0f);
  stick.Button(0, true);
  stick.Hat(engine::hat::kRight);
  Frame();
  // A joystick that SDL doesn't know as a gamepad must not drive gamepad paths, even though its
  // stick is fully pushed.
  EXPECT_EQ(set->FindAction("pad")->ReadVector2(), glm::vec2(0, 0));
  EXPECT_NEAR(set->FindAction("up")->ReadFloat(), 1.0f, 1e-4f);
  EXPECT_TRUE(set->FindAction("fire")->IsPressed());
  EXPECT_EQ(set->FindAction("hat")->ReadVector2(), glm::vec2(1, 0));
  stick.Move(0.0f, -1.0f);  // down is not up
  Frame();
  // A direction such as stick/up is one half of the axis, so the opposite half reads 0 and not -1.
  EXPECT_EQ(set->FindAction("up")->ReadFloat(), 0.0f);
}

TEST_F(InputTest, MouseMotionIsSummedOverTheFrameAndClearedTheNext) {
  auto set = Build(Description({Action("look", "Value", true), Action("scroll", "Value", true)},
                               {Bind("look", "<Mouse>/delta"), Bind("scroll", "<Mouse>/scroll")}));
  set->Enable();
  Recorder look;
  look.Listen(*set->FindAction("look"));
  // Relative motion is added up, so no event of a frame is lost: x is 3 + 1 = 4 and y is 4 - 2 =
  // 2, which becomes -2 once it is turned upward. The wheel is summed too, but keeps its sign.
  MouseMotion(3, 4);
  MouseMotion(1, -2);
  Wheel(0, 1);
  Wheel(0, 2);
  Frame();
  EXPECT_EQ(set->FindAction("look")->ReadVector2(), glm::vec2(4, -2));  // SDL's y down is our y up
  EXPECT_EQ(set->FindAction("scroll")->ReadVector2(), glm::vec2(0, 3));
  // Two motion events in one frame make a single performed call, because actions are evaluated
  // once with the sum.
  EXPECT_EQ(look.sequence, "sp");
  // No event arrives in this frame. Motion has no release event, so the system itself must reset
  // it, and that ends the action.
  Frame();
  EXPECT_EQ(set->FindAction("look")->ReadVector2(), glm::vec2(0, 0));
  EXPECT_EQ(set->FindAction("scroll")->ReadVector2(), glm::vec2(0, 0));
  EXPECT_EQ(look.sequence, "spc");
}

TEST_F(InputTest, MouseEventsMadeFromTouchesAreLeftOutTheFingersGoToTheCanvas) {
  auto set = Build(Description({Action("look", "Value", true), Action("click", "Button")},
                               {Bind("look", "<Mouse>/delta"), Bind("click", "<Mouse>/leftButton")}));
  set->Enable();
  engine::CanvasSystem& canvas = engine::CanvasSystem::Get();
  std::vector<engine::PointerInput> seen;
  input.pointers.Add([&](const engine::PointerInput& p) { seen.push_back(p); });
  // SDL can also report a touch as mouse events, marked by their source. Counting them would make
  // one finger act twice, once as itself and once as the mouse.
  MouseMotion(10, 10, engine::MouseSource::Touch);
  MouseButton(engine::MouseButton::Left, true, engine::MouseSource::Touch);
  engine::InputFeed::FingerDown(3, {0.25f, 0.75f});
  Frame();
  EXPECT_EQ(set->FindAction("look")->ReadVector2(), glm::vec2(0, 0));
  EXPECT_FALSE(set->FindAction("click")->IsPressed());
  // ... and the canvas sees the finger once, as itself, never as the mouse.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].phase, engine::PointerInput::Phase::Down);
  EXPECT_EQ(seen[0].pointerId, 3);
  const glm::vec2 screen = canvas.screenSize();
  // Finger positions are fractions of the window measured from the top, so 0.75 down is 0.25 of
  // the height from the bottom.
  EXPECT_EQ(seen[0].screen, glm::vec2(0.25f * screen.x, 0.25f * screen.y));  // SDL's y down is our y up
  EXPECT_TRUE(canvas.IsPointerDown(3));
  EXPECT_FALSE(canvas.IsPointerDown(engine::kMousePointer));
}

TEST_F(InputTest, OneUpdateTakesEveryWaitingEventSoNobodyElsePolls) {
  auto set = Build(Description({Action("q", "Button")}, {Bind("q", "<Keyboard>/q")}));
  set->Enable();
  // The quit flag is global to the process, so it is cleared before the test and again after it,
  // or another test could see it set.
  engine::App::ResetQuit();
  Press(engine::Key::Q);
  engine::InputFeed::Quit();  // the window's close button
  // At least two, because SDL may have queued events of its own beside these.
  EXPECT_GE(engine::InputFeed::Pending(), 2);
  Frame();
  EXPECT_TRUE(set->FindAction("q")->IsPressed());
  EXPECT_TRUE(engine::App::QuitRequested());
  // An empty queue shows that the update went on past the quit event and left nothing waiting.
  EXPECT_EQ(engine::InputFeed::Pending(), 0);
  engine::App::ResetQuit();
}

TEST_F(InputTest, KeyRepeatsDoNotPressAgain) {
  auto set = Build(Description({Action("jump", "Button")}, {Bind("jump", "<Keyboard>/space")}));
  set->Enable();
  Recorder jump;
  jump.Listen(*set->FindAction("jump"));
  Press(engine::Key::Space);
  Key(engine::Key::Space, true, true);
  Key(engine::Key::Space, true, true);
  Frame();
  // Repeats are tried both in the frame of the press and in a later one, when the key already
  // counts as held; neither may start the action again.
  Key(engine::Key::Space, true, true);
  Frame();
  EXPECT_EQ(jump.sequence, "sp");
}

}  // namespace
}  // namespace inputtest
