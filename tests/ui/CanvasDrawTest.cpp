// What the canvas draws, read back from an offscreen frame: fills, groups,
// sort order, turned elements, sprites and text.
#include <gtest/gtest.h>

#include "engine/render/RenderSettings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/render/Offscreen.h"
#include "tests/ui/CanvasScene.h"

namespace engine {
namespace {

using test::Panel;

// Draws small canvas scenes offscreen and compares single pixels with the colours they should
// have. The fixture opens a 200 x 200 window, blackens the background and holds one canvas. A test
// places panels on it, sets their components, then calls Draw, which runs a frame and reads the
// window back, so a change is checked by drawing again. Pixels are addressed from the bottom-left,
// as panel corners are, so layout numbers serve directly as sample points. The font test at the
// end uses no fixture and asks CanvasSystem directly.
constexpr int kW = 200, kH = 200;

// Members are built in declaration order before SetUp runs, so the runtime, scene and canvas exist
// before the window does. The canvas is made from the scene and the scene from rt, so they must
// stay in that order.
class CanvasDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = test::OpenOffscreen(kW, kH);
    // A fatal failure in SetUp keeps the test body from running, so Draw is not reached with a
    // null window.
    ASSERT_TRUE(window) << "no offscreen GL context";
    // The tests read {0, 0, 0} as "nothing drawn here", and blended colours are worked out over
    // black.
    RenderSettings::Get().skyColor = glm::vec3(0.0f);
  }
  test::Pixels Draw() {
    rt.Frame(0.02f);
    return test::Read(*window);
  }
  // Declared before rt, so it is destroyed after it and the window outlives the runtime.
  std::unique_ptr<Window> window;
  Runtime rt;
  Scene& scene = rt.NewScene();
  Canvas& canvas = test::MakeCanvas(scene, "hud");
};

TEST_F(CanvasDrawTest, FillsCoverTheirShareFromTheirOrigin) {
  struct Case {
    const char* what;
    FillMethod method;
    // The side the fill grows from: 0 is left and 1 right for Horizontal, 0 bottom and 1 top for
    // Vertical; the radial cases use 0 for bottom and 2 for top.
    int origin;
    bool clockwise;
    // Share of the square that is filled. A right quarter covers x from 125 to 150, so 130 is
    // green and 120 black; a bottom fifth covers y from 50 to 70, so 65 is in and 75 out.
    float amount;
    std::vector<glm::vec2> filled, empty;  // points inside a 100 x 100 square at (50, 50)
  };
  const Case cases[] = {
      {"left half", FillMethod::Horizontal, 0, true, 0.5f, {{60, 100}, {95, 60}}, {{105, 100}, {140, 140}}},
      {"right quarter", FillMethod::Horizontal, 1, true, 0.25f, {{130, 100}}, {{120, 100}, {60, 60}}},
      {"bottom fifth", FillMethod::Vertical, 0, true, 0.2f, {{100, 65}}, {{100, 75}}},
      {"top half", FillMethod::Vertical, 1, true, 0.5f, {{100, 120}}, {{100, 80}}},
      // From the top, clockwise a quarter: the top-right quadrant.
      {"radial quarter",
       FillMethod::Radial,
       2,
       true,
       0.25f,
       {{120, 130}, {140, 110}},
       {{80, 130}, {120, 70}, {80, 70}}},
      // From the bottom, anticlockwise three quarters: all but the bottom-left.
      {"radial three quarters", FillMethod::Radial, 0, false, 0.75f, {{120, 70}, {120, 130}, {80, 130}}, {{80, 70}}},
      {"none", FillMethod::Radial, 0, true, 0.0f, {}, {{100, 100}, {60, 60}}},
      {"whole", FillMethod::Radial, 0, true, 1.0f, {{55, 55}, {145, 145}}, {}},
  };
  Image& img = *Panel(canvas, "bar", {50, 50}, {100, 100}, {0, 1, 0, 1}).GetComponent<Image>();
  for (const Case& c : cases) {
    // One image serves every case, so all four properties are set each time; a skipped one would
    // carry over from the case before.
    img.SetFillMethod(c.method);
    img.SetFillOrigin(c.origin);
    img.SetFillClockwise(c.clockwise);
    img.SetFillAmount(c.amount);
    const test::Pixels px = Draw();
    for (glm::vec2 p : c.filled)
      EXPECT_TRUE(test::Near(px.At(p), {0, 255, 0})) << c.what << " at " << p.x << "," << p.y;
    for (glm::vec2 p : c.empty) EXPECT_TRUE(test::Near(px.At(p), {0, 0, 0})) << c.what << " at " << p.x << "," << p.y;
  }
}

// The inner panel covers only the left half of the outer, so x = 150 shows one layer and x = 50
// shows both. The inner alpha works out as 0.5 x 0.5 = 0.25, giving 0.25 x 255 + 0.75 x 128, about
// 159.
TEST_F(CanvasDrawTest, GroupAlphaMultipliesDownTheTree) {
  SceneObject& outer = Panel(canvas, "outer", {0, 0}, {200, 100}, {1, 1, 1, 1});
  SceneObject& inner = Panel(*outer.GetComponent<Image>(), "inner", {0, 0}, {100, 100}, {1, 1, 1, 1});
  outer.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  test::Pixels px = Draw();
  EXPECT_TRUE(test::Near(px.At(150, 50), {128, 128, 128}));  // 0.5 of white over black
  EXPECT_TRUE(test::Near(px.At(50, 50), {159, 159, 159}));   // 0.25 of white over the 0.5 grey
  // A zero anywhere up the tree makes the product zero: the inner panel vanishes too, although its
  // own group still says 0.5.
  outer.GetComponent<CanvasGroup>()->SetAlpha(0.0f);
  px = Draw();
  EXPECT_TRUE(test::Near(px.At(50, 50), {0, 0, 0}));
  EXPECT_TRUE(test::Near(px.At(150, 50), {0, 0, 0}));
}

// Both panels cover (100, 100), so the colour there tells which canvas was drawn last. The
// fixture's canvas has the default order 0, between the car's 1 and its later -2.
TEST_F(CanvasDrawTest, HigherSortOrdersDrawOnTop) {
  Canvas& car = test::MakeCanvas(scene, "car", 1);
  Panel(canvas, "screen", {0, 0}, {200, 200}, {1, 0, 0, 1});
  Panel(car, "dash", {50, 50}, {100, 100}, {0, 0, 1, 1});
  EXPECT_TRUE(test::Near(Draw().At(100, 100), {0, 0, 255}));
  car.SetSortOrder(-2);
  EXPECT_TRUE(test::Near(Draw().At(100, 100), {255, 0, 0}));
  // With the red panel's canvas off, blue returns: the lower canvas had been covered, not dropped.
  canvas.SetEnabled(false);
  EXPECT_TRUE(test::Near(Draw().At(100, 100), {0, 0, 255}));
}

TEST_F(CanvasDrawTest, TurnedElementsAndSpritesLandWhereTheirLayoutSays) {
  // A needle: long and thin, pointing right at rest, turned about its base.
  SceneObject& needle = Panel(canvas, "needle", {100, 100}, {80, 6}, {1, 1, 1, 1});
  auto* r = needle.GetComponent<RectTransform>();
  // The anchored position places the pivot, so this shifts the bar to y from 97 to 103, with the
  // middle of its left end at (100, 100). A quarter turn about that point swings the far end from
  // x = 180 to y = 180.
  r->SetPivot({0, 0.5f});
  test::Pixels px = Draw();
  EXPECT_TRUE(test::Near(px.At(170, 100), {255, 255, 255}));
  r->SetRotation(90.0f);  // anticlockwise: now it points up
  px = Draw();
  EXPECT_TRUE(test::Near(px.At(170, 100), {0, 0, 0}));
  EXPECT_TRUE(test::Near(px.At(100, 170), {255, 255, 255}));
  rt.Destroy(needle);
  // A 2 x 2 sprite: its top-left texel at the image's top-left.
  const std::uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255};
  // RGBA bytes, top row first: red, green, then blue, yellow. On a 200 x 200 image each texel
  // becomes a 100 x 100 block, sampled below at its centre.
  auto tex = Texture::FromPixels(2, 2, texels);
  // Keeps the blocks flat. Linear filtering would blend neighbouring texels at points away from
  // their centres.
  tex->SetFilter(TextureFilter::Nearest);
  Image& flag = *Panel(canvas, "flag", {0, 0}, {200, 200}).GetComponent<Image>();
  flag.SetSprite(Sprite::Of(tex));
  px = Draw();
  EXPECT_TRUE(test::Near(px.At(50, 150), {255, 0, 0}));
  EXPECT_TRUE(test::Near(px.At(150, 150), {0, 255, 0}));
  EXPECT_TRUE(test::Near(px.At(50, 50), {0, 0, 255}));
  EXPECT_TRUE(test::Near(px.At(150, 50), {255, 255, 0}));
  // One cell of it, tinted by the image's colour.
  flag.SetSprite(Sprite::Region(tex, 1, 0, 1, 1));
  // Column 1 of row 0 is the green texel, and the colour multiplies it: 255 x 0.5 is about 128,
  // while red and blue stay 0.
  flag.SetColor({0.5f, 0.5f, 0.5f, 1});
  // This point lay in the blue block when the whole sprite was shown, so green here means the one
  // cell fills the image.
  EXPECT_TRUE(test::Near(Draw().At(20, 20), {0, 128, 0}));
}

TEST_F(CanvasDrawTest, TextSitsWhereItsAlignmentPutsIt) {
  // Alpha 0 keeps the box itself unseen, so bright pixels come from the glyph alone.
  SceneObject& box = Panel(canvas, "box", {0, 0}, {200, 200}, {0, 0, 0, 0});
  Text& t = box.AddComponent<Text>("Ж", 40.0f);
  t.SetColor({1, 1, 1, 1});
  auto litRows = [](const test::Pixels& px, int& lo, int& hi, int& left, int& right) {
    // Inverted bounds let the first lit pixel replace them, and a blank frame leaves hi at -1,
    // which the assertion in the loop below catches.
    lo = kH;
    hi = -1;
    left = kW;
    right = -1;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (px.At(x, y).r > 128) {
          lo = std::min(lo, y);
          hi = std::max(hi, y);
          left = std::min(left, x);
          right = std::max(right, x);
        }
  };
  struct Case {
    TextAlign align;
    int xBand, yBand;  // 0, 1, 2: left/bottom, middle, right/top third of the box
  };
  for (const Case c : {Case{TextAlign::TopLeft, 0, 2}, Case{TextAlign::Center, 1, 1},
                       Case{TextAlign::BottomRight, 2, 0}, Case{TextAlign::Top, 1, 2}, Case{TextAlign::Left, 0, 1}}) {
    t.SetAlignment(c.align);
    int lo, hi, left, right;
    litRows(Draw(), lo, hi, left, right);
    ASSERT_GE(hi, 0) << "nothing drawn";
    const glm::vec2 mid((left + right) * 0.5f, (lo + hi) * 0.5f);
    // Dividing by a third of the box, 66.7, and dropping the fraction gives the band: a middle at
    // x = 100 gives 1.5, so band 1. The float divisor matters, as integer 200 / 3 is 66 and 199
    // would land in a band 3.
    EXPECT_EQ(static_cast<int>(mid.x / (kW / 3.0f)), c.xBand) << static_cast<int>(c.align);
    EXPECT_EQ(static_cast<int>(mid.y / (kH / 3.0f)), c.yBand) << static_cast<int>(c.align);
  }
  // Wrapped, a long line becomes several and stays inside the box's width.
  t.SetAlignment(TextAlign::TopLeft);
  t.SetFontSize(20.0f);
  t.SetText("Топливо заканчивается — заправьте машину");
  t.SetWrap(true);
  const glm::vec2 size = t.preferredSize();
  EXPECT_LE(size.x, 200.0f);
  // A line is as tall as the font size (the last check here has two lines at 10 giving 20), so 60
  // at size 20 means at least three lines.
  EXPECT_GE(size.y, 60.0f);
  int lo, hi, left, right;
  litRows(Draw(), lo, hi, left, right);
  EXPECT_LT(right, 200);
  // Lit rows can span less than the measured height, because blank space above and below the
  // letters does not count; hence 45 and not 60.
  EXPECT_GE(hi - lo, 45);
  EXPECT_EQ(CanvasSystem::MeasureText("ab\nabc", 10.0f).y, 20.0f);
}

TEST(CanvasFontTest, HasEnglishRussianAndTheirPunctuation) {
  EXPECT_TRUE(CanvasSystem::CanDraw("Distance Driven: 12 km"));
  EXPECT_TRUE(CanvasSystem::CanDraw("Пройдено: 12 км — «Продолжить»… № 5"));
  // These two letters sit outside the unbroken run from А to я in Unicode, so a font covering just
  // that run would lack them.
  EXPECT_TRUE(CanvasSystem::CanDraw("Ёё"));
  EXPECT_FALSE(CanvasSystem::CanDraw("日本"));
  // Measuring needs no window: wider for more letters, taller for more lines.
  EXPECT_GT(CanvasSystem::MeasureText("Привет", 20).x, CanvasSystem::MeasureText("При", 20).x);
  EXPECT_FLOAT_EQ(CanvasSystem::MeasureText("a\nb\nc", 20).y, 60.0f);
  EXPECT_EQ(CanvasSystem::MeasureText("", 20), glm::vec2(0.0f));
}

}  // namespace
}  // namespace engine
