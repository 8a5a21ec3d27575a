// PlayerInput: built from the description or failing loudly, and its receivers
// of the twenty callbacks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "../input/SdlInjector.h"
#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "input/PlayerInput.h"

namespace {

using namespace sdlinput;
using Ctx = engine::ActionContext;

// Writes down which operation was called with which phase: "OnJump:p".
class Receiver : public PlayerInput::IGameplayActions {
 public:
  // Entries stay in arrival order, so comparing the whole vector checks the sequence of phases
  // across actions as well as their number.
  std::vector<std::string> calls;
  // Started is tested first and performed second; a context that is neither is written as "c", the
  // cancelled phase. One key tap on a single action therefore leaves three entries, such as
  // "OnJump:s", "OnJump:p", "OnJump:c".
  void Note(const char* op, const Ctx& c) {
    calls.push_back(std::string(op) + ":" + (c.started() ? "s" : c.performed() ? "p" : "c"));
  }
  void OnMove(const Ctx& c) override { Note("OnMove", c); }
  void OnLook(const Ctx& c) override { Note("OnLook", c); }
  void OnScroll(const Ctx& c) override { Note("OnScroll", c); }
  void OnAim(const Ctx& c) override { Note("OnAim", c); }
  void OnInteract(const Ctx& c) override { Note("OnInteract", c); }
  void OnRun(const Ctx& c) override { Note("OnRun", c); }
  void OnDrop(const Ctx& c) override { Note("OnDrop", c); }
  void OnUseEquipment(const Ctx& c) override { Note("OnUseEquipment", c); }
  void OnJump(const Ctx& c) override { Note("OnJump", c); }
  void OnLockCursor(const Ctx& c) override { Note("OnLockCursor", c); }
  void OnLookCar(const Ctx& c) override { Note("OnLookCar", c); }
  void OnMoveCar(const Ctx& c) override { Note("OnMoveCar", c); }
  void OnStartEngine(const Ctx& c) override { Note("OnStartEngine", c); }
  void OnChangeCam(const Ctx& c) override { Note("OnChangeCam", c); }
  void OnLightsOn(const Ctx& c) override { Note("OnLightsOn", c); }
  void OnHandBrake(const Ctx& c) override { Note("OnHandBrake", c); }
  void OnEmotion(const Ctx& c) override { Note("OnEmotion", c); }
  void OnAdjustItem(const Ctx& c) override { Note("OnAdjustItem", c); }
  void OnUseExit(const Ctx& c) override { Note("OnUseExit", c); }
  void OnUseRestart(const Ctx& c) override { Note("OnUseRestart", c); }
};

// A receiver that lives on a scene object and may be destroyed.
class ReceiverComponent : public engine::Component, public Receiver {};

// The runtime is declared before the input object, so it is constructed first and destroyed last;
// the actions never outlive it.
class PlayerInputTest : public ::testing::Test {
 protected:
  engine::Runtime rt;
  engine::InputSystem& system = engine::InputSystem::Get();
  PlayerInput input;

  // A disabled map delivers nothing, so each test starts with the gameplay map switched on.
  void SetUp() override { input.gameplay().Enable(); }
  void Frame() { rt.Frame(0.02f); }
  // The press and the release each get a frame of their own: started and performed arrive in the
  // first, cancelled in the second. That is why a shared key lists s and p for both of its actions
  // before either c.
  void Tap(engine::Key k) {
    Press(k);
    Frame();
    Release(k);
    Frame();
  }
};

TEST_F(PlayerInputTest, EachActionReachesItsOwnOperation) {
  Receiver r;
  input.gameplay().AddCallbacks(&r);
  struct Case {
    engine::Key key;
    std::vector<std::string> calls;
  };
  // The lists are exact, so an action wired to the wrong operation, a missing phase or an extra
  // call fails the case. Space gives six entries, three phases for each of its two actions.
  const Case cases[] = {
      {engine::Key::F, {"OnInteract:s", "OnInteract:p", "OnInteract:c"}},
      {engine::Key::Escape, {"OnLockCursor:s", "OnLockCursor:p", "OnLockCursor:c"}},
      {engine::Key::O, {"OnStartEngine:s", "OnStartEngine:p", "OnStartEngine:c"}},
      {engine::Key::E, {"OnAdjustItem:s", "OnAdjustItem:p", "OnAdjustItem:c"}},
      {engine::Key::R, {"OnUseRestart:s", "OnUseRestart:p", "OnUseRestart:c"}},
      // Both actions of a shared key, in map order.
      {engine::Key::Space, {"OnJump:s", "OnJump:p", "OnHandBrake:s", "OnHandBrake:p", "OnJump:c", "OnHandBrake:c"}},
      {engine::Key::A, {"OnMove:s", "OnMove:p", "OnMoveCar:s", "OnMoveCar:p", "OnMove:c", "OnMoveCar:c"}},
  };
  for (const Case& c : cases) {
    // One receiver serves all the cases, so the calls of the previous key must go first.
    r.calls.clear();
    Tap(c.key);
    EXPECT_EQ(r.calls, c.calls) << "key " << static_cast<int>(c.key);
  }
}

TEST_F(PlayerInputTest, ReceiverListRules) {
  Receiver a, b;
  auto gameplay = input.gameplay();
  gameplay.AddCallbacks(&a);
  gameplay.AddCallbacks(&a);  // once only
  gameplay.AddCallbacks(nullptr);
  Tap(engine::Key::C);
  // Had the second add counted, this list would hold six entries instead of three.
  EXPECT_EQ(a.calls, (std::vector<std::string>{"OnChangeCam:s", "OnChangeCam:p", "OnChangeCam:c"}));

  gameplay.RemoveCallbacks(&b);  // never registered: nothing changes
  a.calls.clear();
  Tap(engine::Key::L);
  EXPECT_EQ(a.calls.size(), 3u);

  gameplay.AddCallbacks(&b);
  gameplay.SetCallbacks(nullptr);  // removes everyone
  a.calls.clear();
  Tap(engine::Key::L);
  EXPECT_TRUE(a.calls.empty());
  EXPECT_TRUE(b.calls.empty());

  gameplay.SetCallbacks(&b);
  // Hooking to the actions and being listed as a receiver are separate states. This call undoes
  // only the first, while adding looks at the second.
  gameplay.UnregisterCallbacks(&b);  // off the actions, but still listed...
  Tap(engine::Key::L);
  EXPECT_TRUE(b.calls.empty());
  gameplay.AddCallbacks(&b);  // ...so adding it again changes nothing
  Tap(engine::Key::L);
  EXPECT_TRUE(b.calls.empty());
  // Taking b off the list as well is what lets the next add hook it up again. It has recorded
  // nothing so far, so the three calls at the end all come from the last tap.
  gameplay.RemoveCallbacks(&b);
  gameplay.AddCallbacks(&b);
  Tap(engine::Key::L);
  EXPECT_EQ(b.calls.size(), 3u);
}

TEST_F(PlayerInputTest, UnregisteringLeavesTheOwnersOtherListenersAlone) {
  Receiver r;
  int direct = 0;
  // This listener is keyed with the receiver's own address, so a removal that dropped everything
  // under that owner would take it away too and leave the count at 0.
  input.gameplay().Jump().performed.Add(engine::EventKey{&r, 0}, [&](const Ctx&) { ++direct; });
  input.gameplay().AddCallbacks(&r);
  input.gameplay().RemoveCallbacks(&r);
  Tap(engine::Key::Space);
  EXPECT_EQ(direct, 1);
  EXPECT_TRUE(r.calls.empty());
}

TEST_F(PlayerInputTest, DestroyedComponentReceiverIsSkipped) {
  engine::SceneObject& o = rt.activeScene().CreateObject("listener");
  auto& r = o.AddComponent<ReceiverComponent>();
  input.gameplay().AddCallbacks(&r);
  Tap(engine::Key::Z);
  EXPECT_EQ(r.calls.size(), 3u);
  // The receiver is not removed from the callbacks first. After the next frame r is a dangling
  // reference, so nothing below may read its calls.
  engine::Destroy(o);
  Frame();
  Tap(engine::Key::Z);  // would touch freed memory if it were still called
}

TEST_F(PlayerInputTest, NothingReachesAnyoneWhileDisabled) {
  Receiver r;
  input.gameplay().AddCallbacks(&r);
  input.gameplay().Disable();
  EXPECT_FALSE(input.gameplay().enabled());
  Tap(engine::Key::Space);
  MouseMotion(5, 5);
  Frame();
  EXPECT_TRUE(r.calls.empty());
  input.gameplay().Enable();
  Tap(engine::Key::G);
  // Nothing was recorded while disabled, so six is two actions on G with three phases each.
  EXPECT_EQ(r.calls.size(), 6u);  // Drop and UseExit
}

TEST_F(PlayerInputTest, ViewAndForwardedOperations) {
  engine::ActionMap& map = input.gameplay();
  EXPECT_EQ(&map, &input.gameplay().Get());
  EXPECT_EQ(map.name(), "gameplay");
  EXPECT_EQ(&input.gameplay().moveCar(), input.FindAction("gameplay/moveCar"));
  // Lookup is case-sensitive: the action is called moveCar. A failed lookup gives null unless the
  // second argument asks for an exception.
  EXPECT_EQ(input.FindAction("MoveCar"), nullptr);
  EXPECT_THROW(input.FindAction("MoveCar", true), engine::ActionSetError);
  EXPECT_TRUE(input.Contains(input.gameplay().UseRestart()));
  // Each PlayerInput owns its own actions, so an action of the same name from another instance
  // does not belong to this one.
  PlayerInput other;
  EXPECT_FALSE(input.Contains(other.gameplay().UseRestart()));
  engine::InputAction* action = nullptr;
  // Space is bound to HandBrake as well; the search reports Jump, which comes earlier in the map.
  // The action starts as null, so the next check proves that the call filled it in.
  EXPECT_EQ(input.FindBinding({"<Keyboard>/space", ""}, action), 18);
  EXPECT_EQ(action, &input.gameplay().Jump());
  EXPECT_EQ(input.actions().size(), 20u);
}

// --- descriptions that lack what the game needs -----------------------------------

std::string Without(const std::string& action) {
  auto j = nlohmann::json::parse(PlayerInput::Description());
  auto& map = j["maps"][0];
  auto& actions = map["actions"];
  actions.erase(std::remove_if(actions.begin(), actions.end(), [&](const auto& a) { return a["name"] == action; }),
                actions.end());
  // The action's bindings go with it, so the text stays consistent and the missing action is the
  // only thing left to complain about.
  auto& bindings = map["bindings"];
  bindings.erase(std::remove_if(bindings.begin(), bindings.end(), [&](const auto& b) { return b["action"] == action; }),
                 bindings.end());
  return j.dump();
}

// Only ActionSetError is turned into text; an exception of another type escapes and fails the
// calling test. A description that builds without error returns a marker that matches none of the
// expected messages.
std::string ErrorOf(const std::string& text) {
  try {
    PlayerInput p(text);
  } catch (const engine::ActionSetError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(PlayerInputDescription, MissingActionOrMapIsNamed) {
  for (const char* name : {"move", "Jump", "UseRestart", "HandBrake"}) {
    const std::string error = ErrorOf(Without(name));
    EXPECT_NE(error.find(std::string("no action '") + name + "' in map 'gameplay'"), std::string::npos) << error;
  }
  auto j = nlohmann::json::parse(PlayerInput::Description());
  j["maps"][0]["name"] = "Gameplay";  // names match exactly
  const std::string error = ErrorOf(j.dump());
  EXPECT_NE(error.find("no map 'gameplay'"), std::string::npos) << error;
}

TEST(PlayerInputDescription, BrokenTextIsNamed) {
  EXPECT_NE(ErrorOf("{ not json").find("not valid JSON"), std::string::npos);
  std::string text(PlayerInput::Description());
  const std::string from = "\"2DVector(mode=1)\"";
  // If the searched text were absent, find would return npos and replace would throw, so the test
  // cannot pass on an unchanged description. The error names the composite without its parameters:
  // '4DVector', not '4DVector(mode=1)'.
  text.replace(text.find(from), from.size(), "\"4DVector(mode=1)\"");
  EXPECT_NE(ErrorOf(text).find("unknown composite '4DVector'"), std::string::npos) << ErrorOf(text);
}

}  // namespace
