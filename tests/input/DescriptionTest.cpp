// Broken descriptions fail at once with a message that says what is wrong;
// sets and the input system may go in either order.
#include <gtest/gtest.h>

#include "InputFixture.h"

namespace inputtest {
namespace {

using namespace sdlinput;

std::string ErrorOf(const std::string& text) {
  try {
    engine::ActionSet set(text);
  } catch (const engine::ActionSetError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(DescriptionTest, MalformedDescriptionsNameTheProblem) {
  struct Case {
    std::string text;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"maps": [ {"name": "m", )", "not valid JSON"},
      {"[]", "not a JSON object"},
      {R"({"name":"T"})", "has no \"maps\" list"},
      {Description({Action("m", "Value")}, {Composite("m", "3DVector"), Part("m", "up", "<Keyboard>/w")}),
       "unknown composite '3DVector'"},
      {Description({Action("m", "Value")}, {Composite("m", "2DVector(mode=7)")}), "mode=7"},
      {Description({Action("m", "Value")}, {Composite("m", "2DVector"), Part("m", "forward", "<Keyboard>/w")}),
       "unknown part 'forward'"},
      {Description({Action("m", "Value")}, {Bind("m", "<Keyboard>/notakey")}), "unknown control path '<Keyboard>/notakey'"},
      {Description({Action("m", "Value")}, {Bind("m", "<Wheel>/left")}), "unknown control path '<Wheel>/left'"},
      {Description({Action("m", "Value")}, {Bind("jump", "<Keyboard>/space")}), "names action 'jump', which map 'map' lacks"},
      {Description({Action("m", "Value")}, {Part("m", "up", "<Keyboard>/w")}), "part with no composite"},
      {Description({Action("m", "Value")}, {Bind("m", "<Mouse>/delta", "Squash(x=1)")}), "unknown processor 'Squash'"},
      {Description({Action("m", "Value")}, {Bind("m", "<Mouse>/delta", "ScaleVector2(x=abc)")}), "ScaleVector2"},
      {Description({Action("m", "Toggle")}, {}), "unknown type 'Toggle'"},
      {Description({Action("m", "Value"), Action("m", "Button")}, {}), "action 'm' appears twice"},
      {R"({"maps":[{"name":"a","id":"x1"},{"name":"b","id":"{x1}"}]})", "identifier '{x1}' is used twice"},
      {R"({"maps":[{"name":"a","actions":[{"name":"t","interactions":"hold"}]}]})", "interactions"},
  };
  for (const Case& c : cases) {
    const std::string error = ErrorOf(c.text);
    EXPECT_NE(error.find(c.expected), std::string::npos) << "expected \"" << c.expected << "\" in: " << error;
  }
}

TEST(DescriptionTest, ErrorSaysWhereTheBindingIs) {
  const std::string error = ErrorOf(Description(
      {Action("m", "Value")}, {Bind("m", "<Keyboard>/w"), Bind("m", "<Keyboard>/w"), Bind("m", "<Gamepad>/leftStik")}));
  EXPECT_NE(error.find("input description 'Test': map 'map', binding 3 ('<Gamepad>/leftStik')"), std::string::npos)
      << error;
}

TEST_F(InputTest, SetDestroyedBeforeTheSystemAndTheOtherWayRound) {
  {
    auto set = Build(Description({Action("j", "Button")}, {Bind("j", "<Keyboard>/space")}));
    set->Enable();
    Frame();
  }
  Press(SDL_SCANCODE_SPACE);
  Frame();  // the gone set is not updated

  auto survivor = std::make_unique<engine::ActionSet>(Description({Action("j", "Button")}, {Bind("j", "<Keyboard>/j")}));
  {
    engine::Runtime inner;  // becomes the current runtime while it lives
    survivor->Enable();
    inner.Frame(0.02f);
  }  // its input system goes first
  survivor->Disable();
  survivor->Enable();  // attaches to this test's system again
  Recorder r;
  r.Listen(*survivor->FindAction("j"));
  Press(SDL_SCANCODE_J);
  Frame();
  EXPECT_EQ(r.sequence, "sp");
}

}  // namespace
}  // namespace inputtest
