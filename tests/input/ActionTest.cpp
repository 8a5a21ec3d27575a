// How actions follow their controls: phases, several bindings, composites,
// processors, enabling and disabling.
#include <gtest/gtest.h>

#include "InputFixture.h"

namespace inputtest {
namespace {

using namespace sdlinput;

// The recorder writes a letter for each event: s for started, p for performed, c for cancelled.
// Two controls on one button act as one, so only the first press and the last release show up.
TEST_F(InputTest, ButtonWithSeveralControlsIsPressedWhileAnyIs) {
  auto set = Build(Description({Action("use", "Button")},
                               {Bind("use", "<Keyboard>/f"), Bind("use", "<Gamepad>/buttonSouth")}));
  set->Enable();
  VirtualPad pad;
  // A frame with nothing held, so that the recording begins from rest.
  Frame();
  engine::InputAction& use = *set->FindAction("use");
  Recorder r;
  r.Listen(use);

  Press(engine::Key::F);
  Frame();
  EXPECT_EQ(r.sequence, "sp");
  pad.Button(engine::GamepadButton::South, true);  // a second control joins: no new press
  Frame();
  Release(engine::Key::F);  // one of two released: still pressed
  Frame();
  EXPECT_EQ(r.sequence, "sp");
  EXPECT_TRUE(use.IsPressed());
  EXPECT_EQ(use.ReadFloat(), 1.0f);
  pad.Button(engine::GamepadButton::South, false);  // the last one: cancelled
  Frame();
  EXPECT_EQ(r.sequence, "spc");
  EXPECT_EQ(use.ReadFloat(), 0.0f);
}

// Each change is handled in turn, not just the state at the end of the frame: press, release and
// press again give "sp", "c" and "sp", and the button ends the frame held.
TEST_F(InputTest, PressAndReleaseBetweenTwoFramesStillPerformsThenCancels) {
  auto set = Build(Description({Action("use", "Button")}, {Bind("use", "<Keyboard>/e")}));
  set->Enable();
  Recorder r;
  r.Listen(*set->FindAction("use"));
  Press(engine::Key::E);
  Release(engine::Key::E);
  Press(engine::Key::E);
  Frame();
  EXPECT_EQ(r.sequence, "spcsp");
}

TEST_F(InputTest, ValueActionFollowsTheLargestActuation) {
  auto set = Build(Description({Action("move", "Value", true)},
                               {Composite("move", "2DVector"), Part("move", "up", "<Keyboard>/w"),
                                Part("move", "down", "<Keyboard>/s"), Bind("move", "<Gamepad>/leftStick")}));
  set->Enable();
  VirtualPad pad;
  Frame();
  engine::InputAction& move = *set->FindAction("move");
  pad.LeftStick(0.525f, 0.0f);  // reads (0.5, 0)
  Frame();
  EXPECT_NEAR(move.ReadVector2().x, 0.5f, 2e-4f);
  Press(engine::Key::S);  // a key is a full push: it wins over half a stick
  Frame();
  // The winner is read alone: the stick's 0.5 along x is not mixed in.
  EXPECT_EQ(move.ReadVector2(), glm::vec2(0, -1));
  Release(engine::Key::S);
  Frame();
  // The stick has not moved since, yet it takes over again once the key is up.
  EXPECT_NEAR(move.ReadVector2().x, 0.5f, 2e-4f);
}

TEST_F(InputTest, ValueActionPhasesFollowTheControl) {
  auto set = Build(Description({Action("v", "Value", true)}, {Bind("v", "<Gamepad>/leftStick")}));
  set->Enable();
  const int dev = input.AddVirtualDevice(engine::DeviceLayout::Gamepad);
  const auto stick = *engine::ControlPath::Parse("<Gamepad>/leftStick");
  engine::InputAction& v = *set->FindAction("v");
  Recorder r;
  r.Listen(v);
  // Step by step: "sp" for the first 0.2, nothing for the repeat, "p" for the change, "c" for the
  // return to 0 and nothing for the second 0.
  const glm::vec2 steps[] = {{0.2f, 0}, {0.2f, 0}, {0.4f, 0.1f}, {0, 0}, {0, 0}};
  for (glm::vec2 s : steps) {
    // A value written straight to the control arrives as it is, unlike the pad's stick in the test
    // before, where 0.525 reads as 0.5.
    input.WriteControl(dev, stick, s);
    Frame();
  }
  // Started with its first value, performed on each change (not on a repeat),
  // cancelled on return to rest.
  EXPECT_EQ(r.sequence, "sppc");
  EXPECT_EQ(r.lastPerformed, glm::vec2(0.4f, 0.1f));
  EXPECT_EQ(v.phase(), engine::ActionPhase::Waiting);
}

TEST_F(InputTest, CompositeModesAndPartNamesInAnyCase) {
  struct Case {
    const char* path;
    std::initializer_list<engine::Key> keys;
    glm::vec2 expected;
  };
  // By default W with D is brought to length 1, which is 1 / sqrt(2) = 0.70711 on each axis. Mode
  // 1 leaves both axes at 1, and with keys mode 2 gives full axes too. Opposite keys cancel out: W
  // and S held with A leave (-1, 0).
  const Case cases[] = {
      {"2DVector", {engine::Key::W, engine::Key::D}, {0.70711f, 0.70711f}},
      {"2DVector(mode=0)", {engine::Key::A}, {-1, 0}},
      {"2DVector(mode=1)", {engine::Key::W, engine::Key::D}, {1, 1}},
      {"2DVector(mode=1)", {engine::Key::W, engine::Key::S, engine::Key::A}, {-1, 0}},
      {"2DVector(mode=2)", {engine::Key::S, engine::Key::D}, {1, -1}},
  };
  for (const Case& c : cases) {
    auto set = Build(Description({Action("m", "Value", true)},
                                 {Composite("m", c.path), Part("m", "UP", "<Keyboard>/w"), Part("m", "Down", "<Keyboard>/s"),
                                  Part("m", "left", "<keyboard>/A"), Part("m", "rIGHT", "<Keyboard>/d")}));
    set->Enable();
    for (engine::Key k : c.keys) Press(k);
    Frame();
    const glm::vec2 v = set->FindAction("m")->ReadVector2();
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.path;
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.path;
    // The key state belongs to the input and not to the set, so a key left down would carry over
    // into the next case.
    for (engine::Key k : c.keys) Release(k);
    Frame();
  }
}

TEST_F(InputTest, JoystickDirectionInADigitalCompositeCountsAboveHalf) {
  auto set = Build(Description({Action("m", "Value", true)},
                               {Composite("m", "2DVector"), Part("m", "up", "<Joystick>/stick/up"),
                                Part("m", "right", "<Joystick>/stick/right")}));
  set->Enable();
  const int dev = input.AddVirtualDevice(engine::DeviceLayout::Joystick);
  const auto stick = *engine::ControlPath::Parse("<Joystick>/stick");
  struct Case {
    glm::vec2 stick, expected;
  };
  // Above 0.5 a direction counts as a key that is down: 0.45 gives 0, and 0.55 a full 1. In (0.3,
  // 0.9) only up counts. In (0.8, 0.8) both do, and the default mode shortens (1, 1) to 0.70711
  // each.
  const Case cases[] = {{{0, 0.45f}, {0, 0}}, {{0, 0.55f}, {0, 1}}, {{0.3f, 0.9f}, {0, 1}}, {{0.8f, 0.8f}, {0.70711f, 0.70711f}}};
  for (const Case& c : cases) {
    input.WriteControl(dev, stick, c.stick);
    Frame();
    const glm::vec2 v = set->FindAction("m")->ReadVector2();
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.stick.x << "," << c.stick.y;
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.stick.x << "," << c.stick.y;
  }
}

TEST_F(InputTest, ProcessorsOnBindingsAndActions) {
  auto set = Build(Description(
      {Action("a", "Value", true), Action("b", "Value", true, "InvertVector2(invertX=false)"), Action("c", "Value", true)},
      {Bind("a", "<Mouse>/delta", "ScaleVector2(x=0.5,y=2)"), Bind("b", "<Mouse>/delta"),
       Bind("c", "<Mouse>/delta", "Scale(factor=3),Invert")}));
  set->Enable();
  // One motion goes through three setups. For "a" the axes scale apart: 2 * 0.5 and 4 * 2. For "b"
  // the processor sits on the action and flips y only. For "c" two are chained: (2, 4) times 3
  // with the sign turned.
  MouseMotion(2, -4);  // (2, 4) with y up
  Frame();
  EXPECT_EQ(set->FindAction("a")->ReadVector2(), glm::vec2(1, 8));
  EXPECT_EQ(set->FindAction("b")->ReadVector2(), glm::vec2(2, -4));
  EXPECT_EQ(set->FindAction("c")->ReadVector2(), glm::vec2(-6, -12));
}

TEST_F(InputTest, InitialStateCheckAtTheFirstUpdateAfterEnabling) {
  // The third argument of Action asks for a look at what is already held when the map is enabled.
  // Only "checked" asks for it here.
  auto set = Build(Description(
      {Action("checked", "Button", true), Action("unchecked", "Button", false), Action("value", "Value", false)},
      {Bind("checked", "<Keyboard>/space"), Bind("unchecked", "<Keyboard>/f"), Bind("value", "<Gamepad>/leftStick")}));
  const int dev = input.AddVirtualDevice(engine::DeviceLayout::Gamepad);
  const auto stick = *engine::ControlPath::Parse("<Gamepad>/leftStick");
  input.WriteControl(dev, stick, {0.5f, 0});
  Press(engine::Key::Space);
  Press(engine::Key::F);
  Frame();  // held before the map is enabled

  Recorder checked, unchecked, value;
  checked.Listen(*set->FindAction("checked"));
  unchecked.Listen(*set->FindAction("unchecked"));
  value.Listen(*set->FindAction("value"));
  set->Enable();
  EXPECT_EQ(checked.sequence, "");  // not at Enable itself
  Frame();
  EXPECT_EQ(checked.sequence, "sp");
  EXPECT_TRUE(set->FindAction("checked")->IsPressed());
  EXPECT_EQ(unchecked.sequence, "");
  EXPECT_EQ(set->FindAction("unchecked")->ReadFloat(), 0.0f);
  // The stick has been at 0.5 all along, but without the check the action neither starts nor reads
  // it.
  EXPECT_EQ(value.sequence, "");
  EXPECT_EQ(set->FindAction("value")->ReadVector2(), glm::vec2(0, 0));

  // The unchecked button counts from its next press; the value from its next change.
  Release(engine::Key::F);
  // This has to differ from 0.5, as writing the same value again would be no change.
  input.WriteControl(dev, stick, {0.6f, 0});
  Frame();
  EXPECT_EQ(unchecked.sequence, "");
  EXPECT_EQ(value.sequence, "sp");
  Press(engine::Key::F);
  Frame();
  EXPECT_EQ(unchecked.sequence, "sp");
}

// No check is asked for, so a key taken as already down at the enable would be missed. One update
// handles both steps, and the order in which they came has to decide.
TEST_F(InputTest, EnablingAndPressingInTheSameFrameIsAPress) {
  auto set = Build(Description({Action("use", "Button")}, {Bind("use", "<Keyboard>/f")}));
  Recorder r;
  r.Listen(*set->FindAction("use"));
  set->Enable();
  Press(engine::Key::F);  // comes after the enable, though it is polled in the same update
  Frame();
  EXPECT_EQ(r.sequence, "sp");
}

TEST_F(InputTest, DisablingCancelsWhatIsInProgressAndSilencesTheMap) {
  auto set = Build(Description({Action("hold", "Button"), Action("v", "Value", true)},
                               {Bind("hold", "<Keyboard>/space"), Bind("v", "<Gamepad>/leftStick")}));
  set->Enable();
  const int dev = input.AddVirtualDevice(engine::DeviceLayout::Gamepad);
  input.WriteControl(dev, *engine::ControlPath::Parse("<Gamepad>/leftStick"), {0, 1});
  Press(engine::Key::Space);
  Frame();
  // The recorders join after the actions have started, so both sequences begin with the cancel.
  Recorder hold, v;
  hold.Listen(*set->FindAction("hold"));
  v.Listen(*set->FindAction("v"));

  set->FindMap("map")->Disable();
  EXPECT_EQ(hold.sequence, "c");  // at once, not at the next update
  EXPECT_EQ(v.sequence, "c");
  EXPECT_FALSE(set->FindMap("map")->enabled());
  EXPECT_EQ(set->FindAction("v")->ReadVector2(), glm::vec2(0, 0));
  // A release and a press while the map is disabled leave no trace in the sequence.
  Release(engine::Key::Space);
  Press(engine::Key::Space);
  Frame();
  EXPECT_EQ(hold.sequence, "c");
  // Enabled again with Space still down: no check on "hold", so it waits.
  set->Enable();
  // "v" does have the check and the stick is still at (0, 1), so it starts anew and its record
  // grows from "c" to "csp".
  Frame();
  EXPECT_EQ(hold.sequence, "c");
  EXPECT_EQ(v.sequence, "csp");
}

TEST_F(InputTest, ListenerThatDisablesTheMapMidUpdate) {
  auto set = Build(Description({Action("a", "Button"), Action("b", "Button")},
                               {Bind("a", "<Keyboard>/escape"), Bind("b", "<Keyboard>/escape")}));
  set->Enable();
  Recorder b;
  b.Listen(*set->FindAction("b"));
  // Disables the set from within its own update, between the started and the performed event of
  // one press.
  set->FindAction("a")->started.Add([&](const engine::ActionContext&) { set->Disable(); });
  int aPerformed = 0;
  set->FindAction("a")->performed.Add([&](const engine::ActionContext&) { ++aPerformed; });
  Press(engine::Key::Escape);
  Frame();
  EXPECT_EQ(aPerformed, 0);  // the press ended with the map
  // Had the update gone on to the second binding after the disable, "b" would have recorded at
  // least an "s".
  EXPECT_EQ(b.sequence, "");
  EXPECT_FALSE(set->enabled());
}

TEST_F(InputTest, BindingMaskAndDeviceListChooseWhatDrives) {
  auto set = Build(Description({Action("use", "Button")},
                               {Bind("use", "<Keyboard>/f", "", "Keyboard"), Bind("use", "<Gamepad>/buttonSouth", "", "Pad")}));
  set->Enable();
  engine::InputAction* found = nullptr;
  // The path matches in any case. The result is the binding's index counted from 0, so 1 is the
  // second, and its action comes back through the last argument.
  EXPECT_EQ(set->FindBinding({"<gamepad>/buttonSouth", ""}, found), 1);
  EXPECT_EQ(found, set->FindAction("use"));
  EXPECT_EQ(set->FindBinding({"", "Nope"}, found), -1);
  // A search that fails also clears the pointer left by the one before.
  EXPECT_EQ(found, nullptr);

  // Leaves only the "Pad" binding in force, so F drives nothing although it is down.
  set->SetBindingMask(engine::BindingMask{"", "Pad"});
  Press(engine::Key::F);
  Frame();
  EXPECT_FALSE(set->FindAction("use")->IsPressed());
  set->SetBindingMask(std::nullopt);
  // The mask is gone, but now the keyboard is not among the devices.
  set->SetDevices(std::vector<int>{input.mouseId()});
  Frame();
  EXPECT_FALSE(set->FindAction("use")->IsPressed());
  set->SetDevices(std::nullopt);
  Frame();
  // F has been down since the mask was in force. Lifting both limits is enough for it to count,
  // without a new press.
  EXPECT_TRUE(set->FindAction("use")->IsPressed());
}

TEST_F(InputTest, LookupsByNameIdentifierAndMap) {
  const std::string text = R"({"name":"T","maps":[
      {"name":"walk","id":"{11111111-0000-0000-0000-000000000001}","actions":[
        {"name":"go","type":"Value","id":"22222222-0000-0000-0000-000000000002"}],"bindings":[]},
      {"name":"drive","actions":[{"name":"go","type":"Button"}],"bindings":[]}]})";
  engine::ActionSet set(text);
  // A bare name finds the action in the first map that has it; the second map's needs the map name
  // in front.
  EXPECT_EQ(set.FindAction("go"), &set.FindMap("walk")->actions()[0]);
  EXPECT_EQ(set.FindAction("drive/go"), &set.FindMap("drive")->actions()[0]);
  // Braces make no difference: this identifier is written without them and looked up with them,
  // and the map's below the other way round.
  EXPECT_EQ(set.FindAction("{22222222-0000-0000-0000-000000000002}"), set.FindAction("go"));
  EXPECT_EQ(set.FindMap("11111111-0000-0000-0000-000000000001"), set.FindMap("walk"));
  EXPECT_EQ(set.FindAction("Go"), nullptr);  // names match exactly
  EXPECT_EQ(set.FindAction("walk/stop"), nullptr);
  try {
    // With true as the second argument a failed lookup throws instead of returning null, and the
    // message names both action and map.
    set.FindAction("walk/stop", true);
    ADD_FAILURE() << "no error";
  } catch (const engine::ActionSetError& e) {
    EXPECT_NE(std::string(e.what()).find("no action 'stop' in map 'walk'"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(set.Contains(*set.FindAction("drive/go")));
  // Built from the same text, so names and identifiers are equal. Contains has to go by the object
  // itself.
  engine::ActionSet other(text);
  EXPECT_FALSE(set.Contains(*other.FindAction("go")));
  int n = 0;
  // Walking the set passes through the actions of both maps, and each one named "go" adds 1.
  for (engine::InputAction& a : set) n += a.name() == "go";
  EXPECT_EQ(n, 2);
}

}  // namespace
}  // namespace inputtest
