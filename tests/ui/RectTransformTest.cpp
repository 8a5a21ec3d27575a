// Layout of canvas elements and the conversion of screen points into them.
#include <gtest/gtest.h>

#include "tests/ui/CanvasScene.h"

namespace engine {
namespace {

// Checks where canvas elements land on a 1280 x 720 screen and how screen points map into them,
// with no window opened. Child builds an element from its anchors, pivot, position, size, turn and
// scale; the tests then compare the computed layout with numbers worked out by hand. Screen points
// are in pixels from the bottom-left, while local points are measured from the element's pivot
// along its own axes. The later tests add a turned parent, setters that work in final sizes and
// positions, and a canvas that scales itself to a reference resolution.
class RectTransformTest : public ::testing::Test {
 protected:
  // Runs after the members are initialised, so the canvas already exists when the size is set; the
  // expected numbers rely on it following the new size.
  RectTransformTest() { Renderer::Get().SetScreenSize({1280, 720}); }
  // Anchors are fractions of the parent's rectangle, and sizeDelta is added to the span between
  // them, so with equal anchors it is the size itself. No Image is added, since only geometry is
  // tested.
  RectTransform& Child(Component& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 pos,
                       glm::vec2 sizeDelta, float rotation = 0.0f, glm::vec2 scale = glm::vec2(1.0f)) {
    SceneObject& o = scene.CreateObject("element", &parent.transform());
    auto& r = o.AddComponent<RectTransform>();
    r.SetAnchors(anchorMin, anchorMax);
    r.SetPivot(pivot);
    r.SetAnchoredPosition(pos);
    r.SetSizeDelta(sizeDelta);
    r.SetRotation(rotation);
    r.SetScale(scale);
    return r;
  }
  Runtime rt;
  Scene& scene = rt.NewScene();
  Canvas& canvas = test::MakeCanvas(scene, "hud");
};

TEST_F(RectTransformTest, ScreenPointsLandInLocalCoordinates) {
  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, pos, sizeDelta;
    float rotation;
    glm::vec2 scale;
    // The same point in both systems. For the scaled case the pivot is at (740, 360), so (760,
    // 380) is 20 px away on each axis, and halving that gives (10, 10). For the turned case, 50 px
    // above the centre lies 50 along the element's own x axis.
    glm::vec2 screen, local;
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, 0, {1, 1}, {640, 360}, {0, 0}},
      {"centred, off the pivot",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       0,
       {1, 1},
       {700, 340},
       {60, -20}},
      {"bottom-left corner, pivot at its corner",
       {0, 0},
       {0, 0},
       {0, 0},
       {30, 40},
       {50, 50},
       0,
       {1, 1},
       {35, 45},
       {5, 5}},
      {"top-right anchored", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}, 0, {1, 1}, {1260, 700}, {-10, -10}},
      {"turned a quarter anticlockwise",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       90,
       {1, 1},
       {640, 410},
       {50, 0}},
      {"scaled up twice",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {100, 0},
       {200, 100},
       0,
       {2, 2},
       {760, 380},
       {10, 10}},
      {"stretched across the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-40, 60}, 0, {1, 1}, {640, 20}, {0, 0}},
  };
  for (const Case& c : cases) {
    RectTransform& r = Child(canvas, c.anchorMin, c.anchorMax, c.pivot, c.pos, c.sizeDelta, c.rotation, c.scale);
    glm::vec2 local;
    // Stops the test on failure, because local has no value of its own to compare.
    ASSERT_TRUE(r.ScreenPointToLocalPoint(c.screen, local)) << c.what;
    EXPECT_NEAR(local.x, c.local.x, 1e-3f) << c.what;
    EXPECT_NEAR(local.y, c.local.y, 1e-3f) << c.what;
    // Starts from the expected local point, not the computed one, so matching errors in the two
    // directions cannot cancel out.
    const glm::vec2 back = r.LocalPointToScreenPoint(c.local);
    EXPECT_NEAR(back.x, c.screen.x, 1e-3f) << c.what;
    EXPECT_NEAR(back.y, c.screen.y, 1e-3f) << c.what;
    rt.Destroy(r.sceneObject());
  }
  rt.Frame(0.0f);
  const RectTransform& stretched = Child(canvas, {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-40, 60});
  // The anchors span the full 1280 px across and nothing in height: 1280 - 40 = 1240, and 0 + 60 =
  // 60.
  EXPECT_EQ(stretched.size(), glm::vec2(1240, 60));
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsTurnAndScale) {
  RectTransform& parent = Child(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}, 90, {2, 2});
  // Anchored at the parent's right edge, middle.
  RectTransform& knob = Child(parent, {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  // The parent's right edge, turned a quarter and doubled, is 200 px above the centre.
  EXPECT_NEAR(knob.position().x, 640.0f, 1e-3f);
  EXPECT_NEAR(knob.position().y, 560.0f, 1e-3f);
  EXPECT_EQ(knob.parentRect(), &parent);
  EXPECT_EQ(knob.canvas(), &canvas);
  // The knob inherits the doubling and is 20 px across, reaching 10 px from its centre at y = 560:
  // 565 is inside and 575 is not.
  EXPECT_TRUE(knob.ContainsScreenPoint({640, 565}));
  EXPECT_FALSE(knob.ContainsScreenPoint({640, 575}));
  // A squashed element has no inside.
  knob.SetScale({0, 1});
  glm::vec2 p;
  // A zero scale has no inverse, so the conversion must report failure instead of returning a
  // point.
  EXPECT_FALSE(knob.ScreenPointToLocalPoint({640, 560}, p));
}

TEST_F(RectTransformTest, SetPositionAndSetSizeWorkWhateverTheAnchors) {
  RectTransform& bar = Child(canvas, {0.2f, 0.1f}, {0.6f, 0.3f}, {0.25f, 0.75f}, {0, 0}, {0, 0});
  // The anchors alone span 512 x 144 px here, so the size delta has to come out negative, at -212
  // and -104, to leave 300 x 40.
  bar.SetSize({300, 40});
  EXPECT_NEAR(bar.size().x, 300.0f, 1e-3f);
  EXPECT_NEAR(bar.size().y, 40.0f, 1e-3f);
  // The take button moved to where a part shows on screen.
  bar.SetPosition({901, 77});
  // position() is where the pivot sits on screen, not a corner or the centre, so the uneven pivot
  // is part of what is tested.
  EXPECT_NEAR(bar.position().x, 901.0f, 1e-3f);
  EXPECT_NEAR(bar.position().y, 77.0f, 1e-3f);
}

TEST_F(RectTransformTest, AReferenceResolutionScalesTheCanvas) {
  // Width and height are both twice the reference, so an even blend of the two ratios gives 2.
  canvas.SetReferenceResolution({640, 360}, 0.5f);
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);
  // A stick's travel of 50 canvas units is 100 pixels here.
  RectTransform& stick = Child(canvas, {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {80, 80});
  EXPECT_EQ(stick.position(), glm::vec2(200, 200));
  glm::vec2 local;
  ASSERT_TRUE(stick.ScreenPointToLocalPoint({300, 200}, local));
  // The point is 100 px right of the pivot, and dividing by the scale factor of 2 gives 50 canvas
  // units.
  EXPECT_EQ(local, glm::vec2(50, 0));
  // Matching width on a taller screen, and height on a wider one.
  Renderer::Get().SetScreenSize({1280, 1280});
  // The last argument picks the ratio to follow: 0 takes the width, 1280 / 640 = 2, and 1 takes
  // the height, 1280 / 360, about 3.56.
  canvas.SetReferenceResolution({640, 360}, 0.0f);
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);
  canvas.SetReferenceResolution({640, 360}, 1.0f);
  EXPECT_NEAR(canvas.scaleFactor(), 1280.0f / 360.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
