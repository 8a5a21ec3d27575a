/*
 * Gives the input tests a running engine and short ways to feed and observe it. The string helpers
 * build JSON pieces that Description joins into one map; Build turns the text into an ActionSet,
 * which the test enables itself. Injected events take effect at the next Frame, and a Recorder
 * attached to an action beforehand notes which callbacks that frame fired.
 */
#pragma once
// A runtime with its input system, small descriptions written in place, and
// counters of what an action told its listeners.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/input/ActionSet.h"
#include "engine/input/InputSystem.h"
#include "SdlInjector.h"

namespace inputtest {

// {"name": ..., "type": ..., "initialStateCheck": ...}
inline std::string Action(const std::string& name, const std::string& type, bool check = false,
                          const std::string& processors = "") {
  // Arguments go in unescaped, so a quote would break the JSON and a backslash starts a JSON
  // escape, which some tests rely on.
  return R"({"name":")" + name + R"(","type":")" + type + R"(","processors":")" + processors +
         R"(","initialStateCheck":)" + (check ? "true" : "false") + "}";
}
inline std::string Bind(const std::string& action, const std::string& path, const std::string& processors = "",
                        const std::string& groups = "") {
  return R"({"action":")" + action + R"(","path":")" + path + R"(","processors":")" + processors +
         R"(","groups":")" + groups + R"("})";
}
inline std::string Composite(const std::string& action, const std::string& path) {
  // The path holds the composite's type, with options if needed, as in 2DVector(mode=7). Its parts
  // must come after it in the list of bindings.
  return R"({"name":"2D Vector","action":")" + action + R"(","path":")" + path + R"(","isComposite":true})";
}
inline std::string Part(const std::string& action, const std::string& part, const std::string& path) {
  return R"({"name":")" + part + R"(","action":")" + action + R"(","path":")" + path +
         R"(","isPartOfComposite":true})";
}
inline std::string Join(std::initializer_list<std::string> items) {
  std::string out;
  // The comma goes before every item but the first: two items a and b give a,b, and an empty list
  // gives an empty JSON array.
  for (const std::string& s : items) out += (out.empty() ? "" : ",") + s;
  return out;
}
inline std::string Description(std::initializer_list<std::string> actions, std::initializer_list<std::string> bindings,
                               const std::string& map = "map") {
  return R"({"version":1,"name":"Test","maps":[{"name":")" + map + R"(","actions":[)" + Join(actions) +
         R"(],"bindings":[)" + Join(bindings) + "]}]}";
}

// What an action has told its listeners so far.
struct Recorder {
  int started = 0, performed = 0, cancelled = 0;
  glm::vec2 lastPerformed{0.0f};
  std::string sequence;  // "s", "p", "c" in order

  // The callbacks keep a pointer to this recorder, so it must not be moved, and must stay alive
  // for as long as the action can fire.
  void Listen(engine::InputAction& a) {
    a.started.Add([this](const engine::ActionContext&) {
      ++started;
      sequence += 's';
    });
    a.performed.Add([this](const engine::ActionContext& c) {
      ++performed;
      lastPerformed = c.ReadVector2();
      sequence += 'p';
    });
    a.cancelled.Add([this](const engine::ActionContext&) {
      ++cancelled;
      sequence += 'c';
    });
  }
};

class InputTest : public ::testing::Test {
 protected:
  // Declared before the input reference, because members are initialised in order and Get needs a
  // runtime to exist.
  engine::Runtime rt;
  engine::InputSystem& input = engine::InputSystem::Get();

  void Frame() { rt.Frame(0.02f); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  std::unique_ptr<engine::ActionSet> Build(const std::string& description) {
    // A faulty description throws here and fails the test.
    auto set = std::make_unique<engine::ActionSet>(description);
    return set;
  }
};

}  // namespace inputtest
