// The game's "gameplay" map: its content as written, and what the players'
// keys, mouse, gamepad and joystick do through it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "../input/SdlInjector.h"
#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "input/PlayerInput.h"

namespace {

using namespace sdlinput;
using engine::ActionType;

// The rows stand in the map's own order and are compared by index with exact spelling, so moving
// or renaming an action fails here even if its bindings still work.
TEST(GameplayDescription, ActionsAsTheGameNeedsThem) {
  struct Row {
    const char* name;
    ActionType type;
    const char* expected;
    // Whether a control already held when the map is enabled counts at once. Each Value row has
    // it; among the buttons just aim and HandBrake do, which
    // InitialStateCheckOnlyWhereTheMapAsksForIt plays through.
    bool check;
  };
  const Row rows[] = {
      {"move", ActionType::Value, "Vector2", true},       {"Look", ActionType::Value, "Vector2", true},
      {"Scroll", ActionType::Value, "Vector2", true},     {"aim", ActionType::Button, "", true},
      {"Interact", ActionType::Button, "", false},        {"Run", ActionType::Button, "", false},
      {"Drop", ActionType::Button, "", false},            {"UseEquipment", ActionType::Button, "", false},
      {"Jump", ActionType::Button, "", false},            {"LockCursor", ActionType::Button, "", false},
      {"LookCar", ActionType::Value, "Vector2", true},    {"moveCar", ActionType::Value, "Vector2", true},
      {"StartEngine", ActionType::Button, "Button", false}, {"ChangeCam", ActionType::Button, "", false},
      {"LightsOn", ActionType::Button, "", false},        {"HandBrake", ActionType::Button, "Button", true},
      {"Emotion", ActionType::Button, "", false},         {"AdjustItem", ActionType::Button, "", false},
      {"UseExit", ActionType::Button, "", false},         {"UseRestart", ActionType::Button, "", false},
  };
  PlayerInput input;
  ASSERT_EQ(input.asset().maps().size(), 1u);
  auto actions = input.gameplay().Get().actions();
  // Must stop the test on a mismatch: the loop indexes rows by the action's position and would run
  // past the table's end.
  ASSERT_EQ(actions.size(), std::size(rows));
  for (std::size_t i = 0; i < actions.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(actions[i].name(), rows[i].name);
    EXPECT_EQ(actions[i].type(), rows[i].type);
    EXPECT_EQ(actions[i].expectedControlType(), rows[i].expected);
    EXPECT_EQ(actions[i].initialStateCheck(), rows[i].check);
  }
}

// Bindings come as one flat list, with a composite directly followed by its parts, so the order of
// the rows carries meaning: a part belongs to the composite above it.
TEST(GameplayDescription, BindingsCompositesAndProcessorsAsWritten) {
  // Plain means neither composite flag is set; the two flags are checked separately below.
  enum Kind { Plain, Comp, Part };
  struct Row {
    const char* action;
    const char* path;
    Kind kind;
    const char* part;
    const char* processors;
  };
  // The two moveCar composites differ on purpose. The keyboard one has mode=1 and gives (1, 1) for
  // W+D, the joystick one has no mode and gives (0.70711, 0.70711) for a diagonal. Their part
  // names also differ in case, "Up" against "up", and are compared exactly.
  const Row rows[] = {
      {"move", "2DVector", Comp, "", ""},
      {"move", "<Keyboard>/w", Part, "up", ""},
      {"move", "<Keyboard>/s", Part, "down", ""},
      {"move", "<Keyboard>/a", Part, "left", ""},
      {"move", "<Keyboard>/d", Part, "right", ""},
      {"move", "<Gamepad>/leftStick", Plain, "", ""},
      {"Scroll", "<Mouse>/scroll", Plain, "", ""},
      {"aim", "<Mouse>/rightButton", Plain, "", ""},
      {"Interact", "<Keyboard>/f", Plain, "", ""},
      {"Interact", "<Gamepad>/buttonSouth", Plain, "", ""},
      {"Run", "<Keyboard>/shift", Plain, "", ""},
      {"Run", "<Gamepad>/buttonEast", Plain, "", ""},
      {"Drop", "<Keyboard>/g", Plain, "", ""},
      {"Drop", "<Gamepad>/rightShoulder", Plain, "", ""},
      {"UseEquipment", "<Gamepad>/buttonNorth", Plain, "", ""},
      {"LockCursor", "<Keyboard>/escape", Plain, "", ""},
      {"Look", "<Mouse>/delta", Plain, "", "ScaleVector2(x=0.3,y=0.3)"},
      {"Jump", "<Gamepad>/buttonWest", Plain, "", ""},
      {"Jump", "<Keyboard>/space", Plain, "", ""},
      {"moveCar", "2DVector(mode=1)", Comp, "", ""},
      {"moveCar", "<Keyboard>/w", Part, "Up", ""},
      {"moveCar", "<Keyboard>/s", Part, "Down", ""},
      {"moveCar", "<Keyboard>/a", Part, "Left", ""},
      {"moveCar", "<Keyboard>/d", Part, "Right", ""},
      {"moveCar", "2DVector", Comp, "", ""},
      {"moveCar", "<Joystick>/stick/up", Part, "up", ""},
      {"moveCar", "<Joystick>/stick/down", Part, "down", ""},
      {"moveCar", "<Joystick>/stick/left", Part, "left", ""},
      {"moveCar", "<Joystick>/stick/right", Part, "right", ""},
      {"LookCar", "<Mouse>/delta", Plain, "", "ScaleVector2(x=0.2,y=0.2)"},
      {"StartEngine", "<Keyboard>/o", Plain, "", ""},
      {"ChangeCam", "<Keyboard>/c", Plain, "", ""},
      {"ChangeCam", "<Gamepad>/dpad/down", Plain, "", ""},
      {"LightsOn", "<Keyboard>/l", Plain, "", ""},
      {"LightsOn", "<Gamepad>/dpad/right", Plain, "", ""},
      {"HandBrake", "<Keyboard>/space", Plain, "", ""},
      {"HandBrake", "<Gamepad>/dpad/up", Plain, "", ""},
      {"Emotion", "<Keyboard>/z", Plain, "", ""},
      {"AdjustItem", "<Keyboard>/e", Plain, "", ""},
      {"AdjustItem", "<Gamepad>/leftShoulder", Plain, "", ""},
      {"UseExit", "<Keyboard>/g", Plain, "", ""},
      {"UseExit", "<Gamepad>/dpad/left", Plain, "", ""},
      {"UseRestart", "<Keyboard>/r", Plain, "", ""},
      {"UseRestart", "<Gamepad>/rightShoulder", Plain, "", ""},
  };
  PlayerInput input;
  auto bindings = input.bindings();
  ASSERT_EQ(bindings.size(), std::size(rows));
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    const engine::ActionBinding& b = bindings[i];
    const Row& r = rows[i];
    SCOPED_TRACE("binding " + std::to_string(i + 1));
    EXPECT_EQ(b.action, r.action);
    EXPECT_EQ(b.path, r.path);
    EXPECT_EQ(b.isComposite, r.kind == Comp);
    EXPECT_EQ(b.isPartOfComposite, r.kind == Part);
    // The name is checked for parts and composites; a plain binding's name is left open, so its
    // empty part column is not compared.
    if (r.kind == Part) {
      EXPECT_EQ(b.name, r.part);
    }
    if (r.kind == Comp) {
      EXPECT_EQ(b.name, "2D Vector");
    }
    EXPECT_EQ(b.processors, r.processors);
    // No binding belongs to a group, in keeping with the map having no control schemes.
    EXPECT_EQ(b.groups, "");
    EXPECT_EQ(b.interactions, "");
  }
}

TEST(GameplayDescription, HeaderNoSchemesAndDistinctIdentifiers) {
  // Reads the raw JSON text, which holds the identifiers that the other description tests do not
  // look at. A missing key makes at() throw, which fails the test.
  const auto j = nlohmann::json::parse(PlayerInput::Description());
  EXPECT_EQ(j.at("version"), 1);
  EXPECT_EQ(j.at("name"), "PlayerInput");
  EXPECT_TRUE(j.at("controlSchemes").empty());
  ASSERT_EQ(j.at("maps").size(), 1u);
  const auto& map = j.at("maps")[0];
  EXPECT_EQ(map.at("name"), "gameplay");
  // One set for the map, its actions and its bindings together, so an action and a binding sharing
  // an identifier would be caught too.
  std::set<std::string> ids{map.at("id").get<std::string>()};
  for (const auto& a : map.at("actions")) {
    ids.insert(a.at("id").get<std::string>());
    EXPECT_EQ(a.at("processors"), "") << a.at("name");
    EXPECT_EQ(a.at("interactions"), "") << a.at("name");
  }
  for (const auto& b : map.at("bindings")) ids.insert(b.at("id").get<std::string>());
  // A set drops duplicates, so it reaches 1 + 20 + 44 = 65 entries only if no identifier occurs
  // twice. Adding an action or a binding means raising its count here.
  EXPECT_EQ(ids.size(), 1u + 20u + 44u);
  PlayerInput input;
  EXPECT_TRUE(input.controlSchemes().empty());
}

// --- playing through the map ---------------------------------------------------

class GameplayMapTest : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse, so the runtime is there before the
  // map is made and outlives it.
  engine::Runtime rt;
  engine::InputSystem& system = engine::InputSystem::Get();
  PlayerInput input;

  // Enables the fixture's own copy; a further PlayerInput made inside a test has to be enabled by
  // that test.
  void SetUp() override { input.gameplay().Enable(); }
  // Tests inject input first and then run a frame, and read the actions after that.
  void Frame() { rt.Frame(0.02f); }
  glm::vec2 Move() { return input.gameplay().move().ReadVector2(); }
  glm::vec2 MoveCar() { return input.gameplay().moveCar().ReadVector2(); }
};

// The same keys feed both actions, but walking scales a diagonal to length one (1/√2 = 0.70711 on
// each axis) while driving keeps the full 1 on both. Opposite keys cancel out in either.
TEST_F(GameplayMapTest, KeysOnFootAndInTheCar) {
  struct Case {
    const char* keys;
    std::initializer_list<engine::Key> codes;
    glm::vec2 onFoot, inCar;
  };
  const Case cases[] = {
      {"W", {engine::Key::W}, {0, 1}, {0, 1}},
      {"W+D", {engine::Key::W, engine::Key::D}, {0.70711f, 0.70711f}, {1, 1}},
      {"W+S", {engine::Key::W, engine::Key::S}, {0, 0}, {0, 0}},
      {"A+D", {engine::Key::A, engine::Key::D}, {0, 0}, {0, 0}},
      {"S+A", {engine::Key::S, engine::Key::A}, {-0.70711f, -0.70711f}, {-1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // The whole combination goes down before the one frame, so the actions are read with every key
    // of the case held.
    for (engine::Key k : c.codes) Press(k);
    Frame();
    EXPECT_NEAR(Move().x, c.onFoot.x, 1e-4f);
    EXPECT_NEAR(Move().y, c.onFoot.y, 1e-4f);
    EXPECT_NEAR(MoveCar().x, c.inCar.x, 1e-4f);
    EXPECT_NEAR(MoveCar().y, c.inCar.y, 1e-4f);
    // Back to rest before the next case, or its keys would add to these.
    for (engine::Key k : c.codes) Release(k);
    Frame();
    EXPECT_EQ(Move(), glm::vec2(0, 0));
  }
}

TEST_F(GameplayMapTest, MoveFollowsTheStickOrTheKeysWhicheverIsPushedFurther) {
  VirtualPad pad;
  // Gives the system a frame with the new pad before its stick moves.
  Frame();
  pad.LeftStick(-0.525f, 0.0f);  // half a push left after the dead zone
  Frame();
  // The tolerance is wider than for keys because SDL carries a stick axis as a 16-bit integer, so
  // the pushed value comes back slightly rounded.
  EXPECT_NEAR(Move().x, -0.5f, 2e-4f);
  EXPECT_EQ(MoveCar(), glm::vec2(0, 0));  // the gamepad does not drive the car
  Press(engine::Key::W);
  Frame();
  // The stick is still half left here. The keys' length of 1 beats its 0.5 and the result is
  // theirs alone, not a blend such as (-0.5, 1).
  EXPECT_EQ(Move(), glm::vec2(0, 1));
  Release(engine::Key::W);
  pad.LeftStick(0.0f, 0.1f);  // inside the dead zone: the stick reads rest
  Frame();
  EXPECT_EQ(Move(), glm::vec2(0, 0));
}

TEST_F(GameplayMapTest, OneMouseMotionReachesBothLookActionsWithTheirScales) {
  // Mouse y counts downwards and the action's upwards, so -20 turns into +20. Look scales by 0.3
  // to (3, 6), LookCar by 0.2 to (2, 4).
  MouseMotion(10, -20);  // right and up
  Frame();
  const glm::vec2 look = input.gameplay().Look().ReadVector2();
  const glm::vec2 lookCar = input.gameplay().LookCar().ReadVector2();
  EXPECT_NEAR(look.x, 3.0f, 1e-5f);
  EXPECT_NEAR(look.y, 6.0f, 1e-5f);
  EXPECT_NEAR(lookCar.x, 2.0f, 1e-5f);
  EXPECT_NEAR(lookCar.y, 4.0f, 1e-5f);
  // A delta lasts for one frame: without new motion the action falls back to zero instead of
  // keeping the last value.
  Frame();
  EXPECT_EQ(input.gameplay().Look().ReadVector2(), glm::vec2(0, 0));
}

// No action uses up a control: Space both jumps and pulls the handbrake, and it is left to the
// game which of them it heeds.
TEST_F(GameplayMapTest, SharedControlsFireEveryActionBoundToThem) {
  struct Case {
    const char* control;
    std::function<void(bool)> push;
    std::vector<const char*> actions;
  };
  VirtualPad pad;
  Frame();
  const Case cases[] = {
      {"Space", [](bool d) { Key(engine::Key::Space, d); }, {"Jump", "HandBrake"}},
      {"G", [](bool d) { Key(engine::Key::G, d); }, {"Drop", "UseExit"}},
      {"right shoulder", [&](bool d) { pad.Button(engine::GamepadButton::RightShoulder, d); }, {"Drop", "UseRestart"}},
      {"Z", [](bool d) { Key(engine::Key::Z, d); }, {"Emotion"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    std::set<std::string> performed;
    std::vector<engine::EventKey> keys;
    // Listens to every action in the map, not just the expected ones, so that an extra action
    // firing fails the comparison as well. Being a set, performed does not show an action that
    // fires twice.
    for (engine::InputAction& a : input)
      keys.push_back(a.performed.Add([&performed, &a](const engine::ActionContext&) { performed.insert(a.name()); }));
    c.push(true);
    Frame();
    EXPECT_EQ(performed, std::set<std::string>(c.actions.begin(), c.actions.end()));
    for (const char* name : c.actions) EXPECT_EQ(input.FindAction(name)->ReadFloat(), 1.0f) << name;
    c.push(false);
    Frame();
    std::size_t i = 0;
    // The handlers hold references to this pass's performed set, so they must go before it does.
    // Walking the map in the same order as above pairs each key with its action.
    for (engine::InputAction& a : input) a.performed.Remove(keys[i++]);
  }
}

TEST_F(GameplayMapTest, InitialStateCheckOnlyWhereTheMapAsksForIt) {
  // A second copy, left disabled while the controls go down, so that enabling it meets them
  // already held.
  PlayerInput late;
  MouseButton(engine::MouseButton::Right, true);
  Press(engine::Key::Space);
  Press(engine::Key::F);
  Frame();
  // Collects the names in the order they fire, so the comparisons below check the order as well as
  // the choice.
  std::string fired;
  for (const char* name : {"aim", "HandBrake", "Interact", "Jump"})
    late.FindAction(name)->performed.Add([&fired, name](const engine::ActionContext&) { fired += std::string(name) + " "; });
  late.gameplay().Enable();
  Frame();
  EXPECT_EQ(fired, "aim HandBrake ");  // a held F or Space does not interact or jump yet
  // Reads as held although the button went down before the copy was enabled.
  EXPECT_EQ(late.gameplay().HandBrake().ReadFloat(), 1.0f);
  // Interact needs a fresh press: the release gets a frame of its own, then F goes down again.
  // Space stays held throughout, so Jump is still missing from the final string.
  Release(engine::Key::F);
  Frame();
  Press(engine::Key::F);
  Frame();
  EXPECT_EQ(fired, "aim HandBrake Interact ");
}

// The stick works as four direction buttons, each pressed from half travel on, so the car gets
// full steps and no in-between values. For (-1, -0.2) the y push is too short to press, which
// leaves (-1, 0).
TEST_F(GameplayMapTest, JoystickDrivesTheCarInEightDirections) {
  VirtualStick stick;
  // Without a device the cases would fail for the wrong reason, so the test stops here.
  ASSERT_TRUE(stick.ok());
  Frame();
  struct Case {
    glm::vec2 stick, car;
  };
  const Case cases[] = {
      {{0, 1}, {0, 1}},                      // full ahead
      {{0.45f, 0.0f}, {0, 0}},               // short of half its travel: not pressed
      {{0.5f, 0.0f}, {1, 0}},                // a half push presses (the dead zone would make it 0.47)
      {{0.0f, -0.5f}, {0, -1}},              // and brakes the same way
      {{0.7f, 0.0f}, {1, 0}},
      {{0.8f, 0.8f}, {0.70711f, 0.70711f}},  // a diagonal, normalised
      {{-1, -0.2f}, {-1, 0}},
  };
  for (const Case& c : cases) {
    // Sets both axes at once, so no return to rest is needed between cases.
    stick.Move(c.stick.x, c.stick.y);
    Frame();
    EXPECT_NEAR(MoveCar().x, c.car.x, 1e-4f) << c.stick.x << "," << c.stick.y;
    EXPECT_NEAR(MoveCar().y, c.car.y, 1e-4f) << c.stick.x << "," << c.stick.y;
    EXPECT_EQ(Move(), glm::vec2(0, 0));  // walking reads the gamepad's stick, not a joystick's
  }
}

TEST_F(GameplayMapTest, DisablingCancelsAHeldRun) {
  int cancelled = 0;
  input.gameplay().Run().cancelled.Add([&](const engine::ActionContext&) { ++cancelled; });
  Press(engine::Key::LeftShift);
  Frame();
  // Makes sure the run is really held, since otherwise there would be nothing for Disable to
  // cancel.
  ASSERT_TRUE(input.gameplay().Run().IsPressed());
  input.gameplay().Disable();
  // No frame runs in between: the cancel comes from within Disable itself, so a listener must be
  // ready for it during that call.
  EXPECT_EQ(cancelled, 1);
  EXPECT_FALSE(input.gameplay().enabled());
  EXPECT_EQ(input.gameplay().Run().ReadFloat(), 0.0f);
}

TEST_F(GameplayMapTest, TwoEnabledCopiesHearAKeyAndADisabledOneDoesNot) {
  PlayerInput second, disabled;
  second.gameplay().Enable();
  int jumps[3] = {0, 0, 0};
  PlayerInput* copies[3] = {&input, &second, &disabled};
  // Captures i by value, so each handler keeps its own slot; jumps is shared by reference.
  for (int i = 0; i < 3; ++i) copies[i]->gameplay().Jump().performed.Add([&jumps, i](const engine::ActionContext&) { ++jumps[i]; });
  // Turned on and off again, so this covers a copy that has been switched off and not merely one
  // that was left alone.
  disabled.gameplay().Enable();
  disabled.gameplay().Disable();
  Press(engine::Key::Space);
  Frame();
  EXPECT_EQ(jumps[0], 1);
  EXPECT_EQ(jumps[1], 1);
  EXPECT_EQ(jumps[2], 0);
  second.gameplay().Disable();  // one copy's state leaves the other alone
  // Space is still down, and the fixture's copy must go on seeing it as pressed.
  EXPECT_TRUE(input.gameplay().Jump().IsPressed());
}

}  // namespace
