// Broken descriptions fail at once with a message that says what is wrong;
// sets and the input system may go in either order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "InputFixture.h"

namespace inputtest {
namespace {

using namespace sdlinput;

// The tables below feed JSON text through this function, which builds an ActionSet only to see
// whether its constructor throws and hands back the message as plain text to search. The set dies
// at once, so nothing is enabled and no runtime is needed. Only ActionSetError is caught; another
// exception type escapes and fails the test. The later tests of the file use the fixture's
// runtime, where sets are enabled and frames are run.
std::string ErrorOf(const std::string& text) {
  try {
    engine::ActionSet set(text);
  } catch (const engine::ActionSetError& e) {
    return e.what();
  }
  // A text that is wrongly accepted yields this marker, which matches none of the expected
  // fragments, so the failure output shows plainly that nothing was thrown.
  return "(no error)";
}

TEST(DescriptionTest, MalformedDescriptionsNameTheProblem) {
  struct Case {
    std::string text;
    const char* expected;
  };
  // Each text should fail for one reason only, so the rest of it is kept valid: the part under
  // '3DVector' is there so that the composite's type is the first thing to object to. Expected
  // strings are fragments, which leaves the wording around them free. Identifiers are compared
  // without their braces, so 'x1' and '{x1}' clash, and the message shows the second spelling as
  // it was written.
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

// Every fault of the JSON itself, not only a syntax error, says where it is.
TEST(DescriptionTest, EveryJsonErrorIsInvalidJsonWithLineAndColumn) {
  struct Case {
    std::string text;
    const char* expected;
  };
  // Positions count from 1 and point at the first character of the bad number, its minus sign
  // included: in the first text the opening brace, the quoted key, the colon and a space take 12
  // columns, so 1e400 starts at 13. These numbers are well-formed JSON but too large for a double,
  // which the parser reports as a range error rather than a syntax error. The truncated text has
  // 25 characters, and its error lies one past them, at 26.
  const Case cases[] = {
      {R"({"version": 1e400, "maps": []})", "not valid JSON at line 1, column 13: "},
      {"{\n  \"version\": 1,\n  \"maps\": [-1e309]\n}", "not valid JSON at line 3, column 12: "},
      {R"({"maps": [], "scale": 123456789e999999999})", "not valid JSON at line 1, column 23: "},
      {R"({"maps": [ {"name": "m", )", "not valid JSON: [json.exception.parse_error.101] parse error at line 1, column 26"},
  };
  for (const Case& c : cases) {
    const std::string error = ErrorOf(c.text);
    EXPECT_NE(error.find(c.expected), std::string::npos) << "expected \"" << c.expected << "\" in: " << error;
    // A message could hold the right position and still carry this other wording, so its absence
    // is checked separately.
    EXPECT_EQ(error.find("unexpected content"), std::string::npos) << error;
  }
}

TEST(DescriptionTest, ProcessorParameterOutOfRangeSaysSo) {
  struct Case {
    const char* processors;
    const char* expected;
  };
  // The limits are those of float, not double: 1e39 is above the largest float, about 3.4e38, and
  // 1e-50 is below the smallest, about 1.4e-45, so it is refused rather than quietly becoming 0.
  // The words nan and inf do parse as numbers, hence 'out of range' and not 'not a number'. With
  // two parameters the message has to name the one at fault, here y.
  const Case cases[] = {
      {"Scale(factor=1e39)", "processor Scale parameter 'factor' is out of range: '1e39'"},
      {"Scale(factor=-1e39)", "processor Scale parameter 'factor' is out of range: '-1e39'"},
      {"Scale(factor=nan)", "processor Scale parameter 'factor' is out of range: 'nan'"},
      {"Scale(factor=inf)", "processor Scale parameter 'factor' is out of range: 'inf'"},
      {"Scale(factor=1e-50)", "processor Scale parameter 'factor' is out of range: '1e-50'"},
      {"ScaleVector2(x=1,y=1e39)", "processor ScaleVector2 parameter 'y' is out of range: '1e39'"},
      {"Scale(factor=abc)", "processor Scale parameter 'factor' is not a number: 'abc'"},
      {"Scale(factor=)", "processor Scale parameter 'factor' is not a number: ''"},
      {"Scale(size=2)", "processor Scale has no parameter 'size'"},
  };
  for (const Case& c : cases) {
    const std::string error = ErrorOf(Description({Action("m", "Value")}, {Bind("m", "<Mouse>/delta", c.processors)}));
    EXPECT_NE(error.find(c.expected), std::string::npos) << "expected \"" << c.expected << "\" in: " << error;
  }
}

// Names are looked up as "map/action" and printed in messages.
TEST(DescriptionTest, NamesThatCannotBeLookedUpOrPrintedAreRefused) {
  struct Case {
    std::string text;
    const char* expected;
  };
  // The argument is pasted into JSON source, so a doubled backslash in C++ leaves a JSON escape
  // that the parser decodes. The name under test then holds the real character; a raw control
  // character would already be a syntax error and would not reach the name check.
  auto action = [](const std::string& jsonName) {
    return R"({"maps":[{"name":"map","actions":[{"name":")" + jsonName + R"("}]}]})";
  };
  auto map = [](const std::string& jsonName) { return R"({"maps":[{"name":")" + jsonName + R"("}]})"; };
  const Case cases[] = {
      {action("look/x"), "action 1 has a name with '/' in it"},
      {action("/"), "action 1 has a name with '/' in it"},
      {map("player/on foot"), "map 1 has a name with '/' in it"},
      {action(" "), "action 1 has a blank name: ' '"},
      {action("\\u00a0\\u3000\\u200b"), "action 1 has a blank name"},
      {map("  "), "map 1 has a blank name"},
      {action("jump\\nnow"), "action 1 has a name with a control character (U+000A) in it: 'jump\\nnow'"},
      {action("a\\u0000b"), "(U+0000) in it: 'a\\x00b'"},
      {action("\\t"), "(U+0009) in it: '\\t'"},
      {action("a\\u007fb"), "(U+007F) in it: 'a\\x7Fb'"},
      {action("a\\u0085b"), "(U+0085) in it: 'a\\u0085b'"},
      {action("a\\u2028b"), "(U+2028) in it: 'a\\u2028b'"},
      {action("evil\\u202etxt"), "(U+202E) in it: 'evil\\u202Etxt'"},
      {map("m\\r"), "map 1 has a name with a control character (U+000D) in it: 'm\\r'"},
      // A name of a megabyte is shown by its start and its length.
      {action(std::string(1 << 20, 'x') + "/"), "looking up: 'xxxxxxxx"},
      {action(std::string(1 << 20, 'x') + "/"), "'... (1048577 bytes in all)"},
  };
  for (const Case& c : cases) {
    const std::string error = ErrorOf(c.text);
    EXPECT_NE(error.find(c.expected), std::string::npos) << "expected \"" << c.expected << "\" in: "
                                                         << error.substr(0, 500);
    // The limit holds for the megabyte names as well, which shows that the name is cut before it
    // goes into the message. The failure output is trimmed to 500 characters for the same reason.
    EXPECT_LT(error.size(), 1000u) << error.substr(0, 500);
  }
  // Names that merely look odd are fine, and found again by name.
  engine::ActionSet set(Description({Action("Look around", "Value"), Action("Время", "Button"), Action("it's", "Value")},
                                    {}, "on foot"));
  // The control character check has to work on code points, not bytes: the UTF-8 form of the
  // Cyrillic name contains 0x92, 0x80 and 0x8F, which as code points would be controls. An action
  // is found by its map and name or, as the last lookup shows, by its name alone.
  EXPECT_NE(set.FindAction("on foot/Look around"), nullptr);
  EXPECT_NE(set.FindAction("on foot/Время"), nullptr);
  EXPECT_NE(set.FindAction("it's"), nullptr);
}

// Text from the description and from lookups reaches a message escaped, so it
// can never break the message's line.
TEST(DescriptionTest, MessagesShowTextEscaped) {
  struct Case {
    std::string text;
    const char* expected;
  };
  // A backslash in the text is itself doubled in the message, so a name that really contains one
  // can't be mistaken for an escape. The value '1' followed by a newline is refused because the
  // whole of it must be a number, not just its start.
  const Case cases[] = {
      {R"({"name":"Test\n2","maps":[{}]})", "input description 'Test\\n2': map 1 has no"},
      {Description({Action("m", "Value")}, {Bind("m", "<Keyboard>/w\\u2029x")}), "unknown control path '<Keyboard>/w\\u2029x'"},
      {Description({Action("m", "Value")}, {Bind("m\\tn", "<Keyboard>/w")}), "names action 'm\\tn', which map"},
      {Description({Action("m", "Value")}, {Bind("m", "<Mouse>/delta", "Sq\\u001buash")}), "unknown processor 'Sq\\x1Buash'"},
      {Description({Action("m", "Value")}, {Bind("m", "<Mouse>/delta", "Scale(factor=1\\n)")}),
       "is not a number: '1\\n'"},
      {R"({"maps":[{"name":"a","id":"x\u0007"},{"name":"b","id":"x\u0007"}]})", "identifier 'x\\x07' is used twice"},
      {Description({Action("it's", "Value")}, {Bind("it\\\\s", "<Keyboard>/w")}), "names action 'it\\\\s', which"},
  };
  for (const Case& c : cases) {
    const std::string error = ErrorOf(c.text);
    EXPECT_NE(error.find(c.expected), std::string::npos) << "expected \"" << c.expected << "\" in: " << error;
    // Where char is signed, bytes of UTF-8 text are negative and would fail the comparison, hence
    // the cast. A newline or tab left unescaped anywhere in the message fails here.
    for (char ch : error) EXPECT_GE(static_cast<unsigned char>(ch), 0x20u) << error;
  }
  engine::ActionSet set(Description({Action("m", "Value")}, {}));
  try {
    // The second argument makes a failed lookup throw instead of returning null. This string
    // doesn't pass through JSON, so it holds a real newline.
    set.FindAction("no\nsuch", true);
    ADD_FAILURE() << "no error";
  } catch (const engine::ActionSetError& e) {
    EXPECT_NE(std::string(e.what()).find("no action 'no\\nsuch'"), std::string::npos) << e.what();
  }
  // Looked for in a named map, the name is escaped the same way.
  try {
    set.FindAction("map/no\tsuch", true);
    ADD_FAILURE() << "no error";
  } catch (const engine::ActionSetError& e) {
    EXPECT_NE(std::string(e.what()).find("no action 'no\\tsuch' in map 'map'"), std::string::npos) << e.what();
  }
}

// Each factor is finite, yet their product need not be; and infinity times a
// zero factor would be NaN.
TEST_F(InputTest, ProcessedValuesStayFinite) {
  // One factor of 3e38 fits in a float, but two make 9e76, far above the limit of about 3.4e38.
  // Without a clamp between the steps the value would become infinite.
  const std::string huge = "Scale(factor=3e38),Scale(factor=3e38)";
  auto set = Build(Description(
      {Action("vector", "Value", true), Action("vectorThenZero", "Value", true, "Scale(factor=0)"),
       Action("chainOnAction", "Value", true, huge), Action("stretched", "Value", true)},
      {Bind("vector", "<Mouse>/delta", huge), Bind("vectorThenZero", "<Mouse>/delta", huge),
       Bind("chainOnAction", "<Mouse>/delta"),
       Bind("stretched", "<Mouse>/delta", "ScaleVector2(x=3e38,y=-3e38),ScaleVector2(x=3e38,y=3e38),Invert")}));
  set->Enable();
  // SDL's y points down, so this motion reads as (2, 4). Both components start out positive, and
  // the signs checked below come from the processors alone.
  MouseMotion(2, -4);
  Frame();
  for (const char* name : {"vector", "vectorThenZero", "chainOnAction", "stretched"}) {
    SCOPED_TRACE(name);
    const engine::InputAction& a = *set->FindAction(name);
    const glm::vec2 v = a.ReadVector2();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << v.x << ", " << v.y;
    // Finite components don't guarantee a finite length: the square of anything above about 1.8e19
    // overflows a float. The single-number reading is therefore checked on its own.
    EXPECT_TRUE(std::isfinite(a.ReadFloat())) << a.ReadFloat();
  }
  EXPECT_GT(set->FindAction("vector")->ReadVector2().x, 1e17f);  // as large as a value can be, and signed
  EXPECT_GT(set->FindAction("vector")->ReadVector2().y, 1e17f);
  EXPECT_EQ(set->FindAction("vectorThenZero")->ReadVector2(), glm::vec2(0.0f));
  // The clamp has to keep the sign, or Invert would have nothing to turn round: x grows positive
  // and ends negative, while y is made negative by its first factor and ends positive.
  EXPECT_LT(set->FindAction("stretched")->ReadVector2().x, -1e17f);
  EXPECT_GT(set->FindAction("stretched")->ReadVector2().y, 1e17f);
}

// Bindings are counted from 1, so the third is reported as 3. The two equal bindings before it are
// accepted, which shows that a duplicate path is no error and still takes up a number.
TEST(DescriptionTest, ErrorSaysWhereTheBindingIs) {
  const std::string error = ErrorOf(Description(
      {Action("m", "Value")}, {Bind("m", "<Keyboard>/w"), Bind("m", "<Keyboard>/w"), Bind("m", "<Gamepad>/leftStik")}));
  EXPECT_NE(error.find("input description 'Test': map 'map', binding 3 ('<Gamepad>/leftStik')"), std::string::npos)
      << error;
}

TEST_F(InputTest, SetDestroyedBeforeTheSystemAndTheOtherWayRound) {
  {
    // The set is enabled and updated once, then destroyed while still attached, so its destructor
    // has to take it off the system's list before the next frame.
    auto set = Build(Description({Action("j", "Button")}, {Bind("j", "<Keyboard>/space")}));
    set->Enable();
    Frame();
  }
  Press(engine::Key::Space);
  Frame();  // the gone set is not updated

  auto survivor = std::make_unique<engine::ActionSet>(Description({Action("j", "Button")}, {Bind("j", "<Keyboard>/j")}));
  {
    engine::Runtime inner;  // becomes the current runtime while it lives
    // Enable attaches to whichever runtime is current, here the inner one and not the fixture's.
    survivor->Enable();
    inner.Frame(0.02f);
  }  // its input system goes first
  // The system this set was attached to no longer exists, so Disable must work without reaching
  // for it.
  survivor->Disable();
  survivor->Enable();  // attaches to this test's system again
  Recorder r;
  r.Listen(*survivor->FindAction("j"));
  Press(engine::Key::J);
  Frame();
  // Started and performed, with no cancel because the key is still held, prove that the second
  // Enable connected the set to the fixture's system.
  EXPECT_EQ(r.sequence, "sp");
}

}  // namespace
}  // namespace inputtest
