// Pointer routing without any window: downs, drags, ups and clicks per
// pointer id, through buttons, probes, sort order and canvas groups; and the
// mouse and fingers reaching them from the input system, as in the game.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/InputFeed.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/ui/CanvasScene.h"

namespace engine {
namespace {

using test::Centre;
using test::Panel;
using test::Probe;

class PointerRoutingTest : public ::testing::Test {
 protected:
  PointerRoutingTest() { Renderer::Get().SetScreenSize({800, 600}); }
  Button& MakeButton(Component& parent, const char* name, glm::vec2 at, int* clicks) {
    SceneObject& o = Panel(parent, name, at, {100, 50});
    Button& b = o.AddComponent<Button>();
    b.onClick.Add([clicks] { ++*clicks; });
    // A label on top of it, as every button has: it must not get in the way.
    SceneObject& label = Panel(b, "label", {10, 10}, {80, 30});
    label.AddComponent<Text>("Press");
    return b;
  }
  Runtime rt;
  Scene& scene = rt.NewScene("ui");
  CanvasSystem& ui = CanvasSystem::Get();
};

TEST_F(PointerRoutingTest, AClickIsADownAndAnUpOnTheSameButton) {
  Canvas& c = test::MakeCanvas(scene, "hud");
  int clicksA = 0, clicksB = 0;
  Button& a = MakeButton(c, "a", {100, 100}, &clicksA);
  Button& b = MakeButton(c, "b", {400, 100}, &clicksB);
  const glm::vec2 onA = Centre(a.sceneObject()), onB = Centre(b.sceneObject()), nowhere{700, 500};
  struct Case {
    const char* what;
    std::vector<glm::vec2> path;  // down, moves..., up
    int a, b;
  };
  const Case cases[] = {
      {"down and up on A", {onA, onA}, 1, 0},
      {"down on A, up on nothing", {onA, nowhere}, 0, 0},
      {"down on A, up on B", {onA, onB}, 0, 0},
      {"down on nothing, up on A", {nowhere, onA}, 0, 0},
      {"off A and back before the up", {onA, nowhere, onA + glm::vec2(20, 5)}, 1, 0},
      {"the label on A is part of A", {onA + glm::vec2(-35, -10), onA}, 1, 0},
  };
  for (const Case& k : cases) {
    clicksA = clicksB = 0;
    ui.PointerDown(-1, k.path.front());
    for (std::size_t i = 1; i + 1 < k.path.size(); ++i) ui.PointerMove(-1, k.path[i]);
    ui.PointerUp(-1, k.path.back());
    EXPECT_EQ(clicksA, k.a) << k.what;
    EXPECT_EQ(clicksB, k.b) << k.what;
    EXPECT_FALSE(ui.IsPointerDown(-1));
  }
}

TEST_F(PointerRoutingTest, ButtonsThatCannotBeUsedDoNotClick) {
  Canvas& c = test::MakeCanvas(scene, "hud");
  int clicks = 0;
  Button& b = MakeButton(c, "b", {100, 100}, &clicks);
  auto press = [&] {
    ui.PointerDown(0, Centre(b.sceneObject()));
    ui.PointerUp(0, Centre(b.sceneObject()));
  };
  b.SetInteractable(false);
  press();
  EXPECT_EQ(clicks, 0);
  b.SetInteractable(true);
  b.SetEnabled(false);
  press();
  EXPECT_EQ(clicks, 0);
  b.SetEnabled(true);
  b.sceneObject().SetActive(false);
  press();
  EXPECT_EQ(clicks, 0);
  b.sceneObject().SetActive(true);
  c.SetEnabled(false);
  press();
  EXPECT_EQ(clicks, 0);
  c.SetEnabled(true);
  press();
  EXPECT_EQ(clicks, 1);
  // A button switched off while held gets no click from the release.
  ui.PointerDown(0, Centre(b.sceneObject()));
  b.SetInteractable(false);
  ui.PointerUp(0, Centre(b.sceneObject()));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, TwoFingersHoldTwoControlsApart) {
  Canvas& c = test::MakeCanvas(scene, "hud");
  auto& stick = Panel(c, "stick", {0, 0}, {300, 300}).AddComponent<Probe>();
  auto& pad = Panel(c, "pad", {400, 0}, {400, 600}).AddComponent<Probe>();
  ui.PointerDown(3, {100, 100});
  ui.PointerDown(7, {600, 300});
  ui.PointerMove(3, {130, 140});
  // The second finger slides over the stick: still the pad's.
  ui.PointerMove(7, {150, 150});
  ui.PointerMove(3, {130, 140});  // no motion: no drag
  ui.PointerUp(3, {135, 140});
  EXPECT_EQ(stick.Kinds(), "dmu");
  EXPECT_EQ(pad.Kinds(), "dm");
  const PointerEvent& drag = stick.seen[1].e;
  EXPECT_EQ(drag.pointerId, 3);
  EXPECT_EQ(drag.delta, glm::vec2(30, 40));
  EXPECT_EQ(drag.pressPosition, glm::vec2(100, 100));
  EXPECT_EQ(pad.seen[1].e.delta, glm::vec2(-450, -150));
  EXPECT_TRUE(ui.IsPointerDown(7));
  EXPECT_FALSE(ui.IsPointerDown(3));
  // The mouse is a pointer of its own.
  ui.PointerDown(-1, {50, 50});
  ui.PointerUp(-1, {50, 50});
  ui.PointerUp(7, {150, 150});
  EXPECT_EQ(stick.Kinds(), "dmudu");
  EXPECT_EQ(pad.Kinds(), "dmu");
  EXPECT_EQ(pad.seen[2].e.position, glm::vec2(150, 150));
}

TEST_F(PointerRoutingTest, HandlersThatGoAwayMidPressAreSkipped) {
  Canvas& c = test::MakeCanvas(scene, "hud");
  SceneObject& o = Panel(c, "stick", {0, 0}, {300, 300});
  auto& probe = o.AddComponent<Probe>();
  ui.PointerDown(1, {10, 10});
  probe.SetEnabled(false);  // the head-up display hides the stick while held
  ui.PointerMove(1, {20, 20});
  ui.PointerUp(1, {20, 20});
  EXPECT_EQ(probe.Kinds(), "d");
  probe.SetEnabled(true);
  ui.PointerDown(1, {10, 10});
  rt.Destroy(o);
  rt.Frame(0.02f);
  ui.PointerMove(1, {20, 20});
  ui.PointerUp(1, {20, 20});  // nothing left to tell, nothing breaks
  EXPECT_FALSE(ui.IsPointerDown(1));
}

TEST_F(PointerRoutingTest, ADownWithoutAnUpFinishesTheOldPressFirst) {
  Canvas& c = test::MakeCanvas(scene, "hud");
  auto& a = Panel(c, "a", {0, 0}, {100, 100}).AddComponent<Probe>();
  auto& b = Panel(c, "b", {200, 0}, {100, 100}).AddComponent<Probe>();
  ui.PointerDown(0, {50, 50});
  ui.PointerDown(0, {250, 50});
  EXPECT_EQ(a.Kinds(), "du");
  EXPECT_EQ(b.Kinds(), "d");
}

TEST_F(PointerRoutingTest, TheHigherSortOrderIsOnTopAndTiesGoToTheLaterCanvas) {
  Canvas& low = test::MakeCanvas(scene, "low", 0);
  Canvas& high = test::MakeCanvas(scene, "high", 5);
  auto& under = Panel(low, "under", {0, 0}, {800, 600}).AddComponent<Probe>();
  auto& over = Panel(high, "over", {0, 0}, {800, 600}).AddComponent<Probe>();
  auto tap = [&] {
    ui.PointerDown(0, {400, 300});
    ui.PointerUp(0, {400, 300});
  };
  tap();
  EXPECT_EQ(over.Kinds(), "du");
  EXPECT_EQ(under.Kinds(), "");
  // The car canvas goes behind a screen: a lower order, and the other is on top.
  high.SetSortOrder(-2);
  tap();
  EXPECT_EQ(under.Kinds(), "du");
  EXPECT_EQ(ui.Raycast({400, 300}), &under.sceneObject());
  // Equal orders: the canvas enabled later is on top.
  high.SetSortOrder(0);
  EXPECT_EQ(ui.Raycast({400, 300}), &over.sceneObject());
  high.SetEnabled(false);
  high.SetEnabled(true);
  low.SetEnabled(false);
  low.SetEnabled(true);
  EXPECT_EQ(ui.Raycast({400, 300}), &under.sceneObject());
  // Within a canvas, later siblings lie over earlier ones.
  auto& top = Panel(low, "top", {300, 200}, {200, 200}).AddComponent<Probe>();
  EXPECT_EQ(ui.Raycast({400, 300}), &top.sceneObject());
  EXPECT_EQ(ui.Raycast({100, 100}), &under.sceneObject());
}

TEST_F(PointerRoutingTest, CanvasGroupsLetPressesThroughOrDeafenTheirButtons) {
  Canvas& c = test::MakeCanvas(scene, "hud");
  int clicks = 0;
  Button& b = MakeButton(c, "b", {100, 100}, &clicks);
  // A full-screen pause panel above the button, faded out but still there.
  SceneObject& pause = Panel(c, "pause", {0, 0}, {800, 600}, {0, 0, 0, 0.5f});
  CanvasGroup& screen = pause.AddComponent<CanvasGroup>();
  auto press = [&] {
    ui.PointerDown(0, Centre(b.sceneObject()));
    ui.PointerUp(0, Centre(b.sceneObject()));
  };
  press();
  EXPECT_EQ(clicks, 0) << "the panel takes the press";
  screen.SetAlpha(0.0f);
  press();
  EXPECT_EQ(clicks, 0) << "alpha alone hides, it does not let presses through";
  screen.SetBlocksPointer(false);
  press();
  EXPECT_EQ(clicks, 1);
  SceneObject* hit = ui.Raycast(Centre(b.sceneObject()));
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->GetComponentInParent<Button>(), &b);
  screen.SetEnabled(false);  // a disabled group does nothing: the panel blocks again
  press();
  EXPECT_EQ(clicks, 1);
  screen.SetEnabled(true);
  // A group above the button that is not interactable: the button still
  // catches the press (nothing below gets it) but does not click.
  CanvasGroup& side = c.sceneObject().AddComponent<CanvasGroup>();
  side.SetInteractable(false);
  press();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b.IsInteractable());
  side.SetInteractable(true);
  press();
  EXPECT_EQ(clicks, 2);
  // Groups that block, nested: any one that lets through lets the branch through.
  side.SetBlocksPointer(false);
  EXPECT_EQ(ui.Raycast(Centre(b.sceneObject())), nullptr);
}

TEST_F(PointerRoutingTest, NestedGroupsMultiplyTheirAlpha) {
  Canvas& c = test::MakeCanvas(scene, "hud");
  SceneObject& panel = Panel(c, "panel", {0, 0}, {400, 400});
  SceneObject& inner = Panel(*panel.GetComponent<Image>(), "inner", {0, 0}, {100, 100});
  SceneObject& leaf = Panel(*inner.GetComponent<Image>(), "leaf", {0, 0}, {10, 10});
  panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(leaf), 0.25f);
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(panel), 0.5f);
  inner.GetComponent<CanvasGroup>()->SetEnabled(false);
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(leaf), 0.5f);
}

// The game's own path: SDL's window points (y down) through the input
// system onto the canvas. With no window, the screen is the renderer's.
TEST_F(PointerRoutingTest, TheMouseAndFingersReachTheCanvasThroughTheInputSystem) {
  InputSystem::Get();
  Canvas& c = test::MakeCanvas(scene, "hud");
  auto& stick = Panel(c, "stick", {0, 0}, {300, 300}).AddComponent<Probe>();
  int clicks = 0;
  Button& b = MakeButton(c, "b", {500, 400}, &clicks);
  auto window = [](glm::vec2 screen) { return glm::ivec2(glm::vec2(screen.x, 600.0f - screen.y)); };
  auto finger = [](glm::vec2 screen) { return glm::vec2(screen.x / 800.0f, 1.0f - screen.y / 600.0f); };

  InputFeed::SetMouseButton(MouseButton::Left, true, window({100, 100}));
  InputFeed::MoveMouse({30, -40}, window({130, 140}));
  InputFeed::SetMouseButton(MouseButton::Left, false, window({130, 140}));
  rt.Frame(0.02f);
  ASSERT_EQ(stick.Kinds(), "dmu");
  EXPECT_EQ(stick.seen[0].e.pointerId, kMousePointer);
  EXPECT_EQ(stick.seen[0].e.position, glm::vec2(100, 100));
  EXPECT_EQ(stick.seen[1].e.position, glm::vec2(130, 140));
  EXPECT_EQ(stick.seen[1].e.delta, glm::vec2(30, 40));

  // Only the mouse's left button presses, and never one SDL made up from a
  // touch (the finger itself comes too); a finger is a pointer of its own.
  const glm::vec2 onB = Centre(b.sceneObject());
  struct Case {
    const char* what;
    std::function<void(bool down)> press;
    int pointer;
    bool presses;
  };
  const Case cases[] = {
      {"left button", [&](bool d) { InputFeed::SetMouseButton(MouseButton::Left, d, window(onB)); }, kMousePointer,
       true},
      {"right button", [&](bool d) { InputFeed::SetMouseButton(MouseButton::Right, d, window(onB)); }, kMousePointer,
       false},
      {"left button made from a touch",
       [&](bool d) { InputFeed::SetMouseButton(MouseButton::Left, d, window(onB), MouseSource::Touch); },
       kMousePointer, false},
      {"finger", [&](bool d) { d ? InputFeed::FingerDown(4, finger(onB)) : InputFeed::FingerUp(4, finger(onB)); }, 4,
       true},
  };
  for (const Case& k : cases) {
    clicks = 0;
    k.press(true);
    rt.Frame(0.02f);
    EXPECT_EQ(ui.IsPointerDown(k.pointer), k.presses) << k.what;
    k.press(false);
    rt.Frame(0.02f);
    EXPECT_FALSE(ui.IsPointerDown(k.pointer)) << k.what;
    EXPECT_EQ(clicks, k.presses ? 1 : 0) << k.what;
  }
}

}  // namespace
}  // namespace engine
