// The head-up display drawn offscreen on the real Game scene, as a player
// sees it: on foot (the vitals bars, the day), with the pause screen up (the
// pause key) and with the death screen up (the distance driven). Each
// picture is checked by the colours of its pixels where the display's
// pieces lie, and kept under the build folder as a PNG for a person to look
// at.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Window.h"
#include "engine/ui/Graphic.h"  // before Button.h
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hooks/TextHook.h"
#include "tests/scenario/Play.h"
#include "tests/support/Picture.h"

namespace {

using namespace play;

using testsupport::Picture;
using testsupport::Rgb;

// Where a canvas element lies on the screen, in pixels.
struct Box {
  int x0, y0, x1, y1;
  int cx() const { return (x0 + x1) / 2; }
  int cy() const { return (y0 + y1) / 2; }
};
Box OnScreen(const engine::SceneObject& o) {
  const engine::RectLayout l = o.GetComponent<engine::RectTransform>()->ComputeLayout();
  const glm::vec2 a = l.ToScreen(l.min), b = l.ToScreen(l.max);
  return {static_cast<int>(std::min(a.x, b.x)), static_cast<int>(std::min(a.y, b.y)),
          static_cast<int>(std::max(a.x, b.x)), static_cast<int>(std::max(a.y, b.y))};
}

Picture Shoot(gametest::GameScene& g, const char* name) {
  Picture pic;
  pic.width = g.window()->size().x;
  pic.height = g.window()->size().y;
  EXPECT_TRUE(g.window()->ReadPixels(pic.rgba));
  const std::filesystem::path png = std::filesystem::current_path() / "screens" / (std::string(name) + ".png");
  std::filesystem::create_directories(png.parent_path());
  EXPECT_TRUE(g.window()->Screenshot(png.string()));
  ::testing::Test::RecordProperty(name, png.string());
  return pic;
}

bool Close(Rgb c, glm::vec4 want, int tolerance) {
  return std::abs(c.r - static_cast<int>(want.r * 255.0f)) <= tolerance &&
         std::abs(c.g - static_cast<int>(want.g * 255.0f)) <= tolerance &&
         std::abs(c.b - static_cast<int>(want.b * 255.0f)) <= tolerance;
}
bool White(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool Dark(Rgb c) { return c.r < 60 && c.g < 60 && c.b < 70; }

// The filled share of a bar: the columns along its middle row that show the bar's colour.
float FilledShare(const Picture& pic, const Box& bar, glm::vec4 colour) {
  int filled = 0;
  for (int x = bar.x0 + 1; x < bar.x1; ++x) filled += Close(pic.At(x, bar.cy()), colour, 40) ? 1 : 0;
  return static_cast<float>(filled) / static_cast<float>(std::max(1, bar.x1 - bar.x0 - 1));
}

TEST(HudScreenshot, OnFootThePauseScreenAndTheDeathScreen) {
  gametest::GameScene g({.draw = true, .size = {1280, 720}});
  ASSERT_NE(g.window(), nullptr);
  g.Frame(40);
  GameController& game = Game(g);
  GUIController& gui = Gui();
  // Health and food part used, so each bar shows its fill.
  Torvend::PlayerVitals& v = Vitals(g);
  v.LoadVitals(0.5f * v.maxFood, 0.75f * v.maxHealth);
  v.SetThirst(0.3f * v.maxThirst);
  gui.SetFillThirst(v.thirst / v.maxThirst);
  game.odometr = 12.4f;
  g.Run(1.0f);

  // --- on foot ---
  {
    const Picture pic = Shoot(g, "hud-on-foot");
    const Box hp = OnScreen(gui.hpSlider->sceneObject());
    const Box food = OnScreen(gui.foodSlider->sceneObject());
    ASSERT_GT(hp.x1 - hp.x0, 50) << "the health bar is on the screen";
    EXPECT_NEAR(FilledShare(pic, hp, gui.hpSlider->color()), 0.75f, 0.06f);
    EXPECT_NEAR(FilledShare(pic, food, gui.foodSlider->color()), 0.5f, 0.06f);
    // The day, in white letters.
    const Box day = OnScreen(gui.txtDay->sceneObject());
    EXPECT_EQ(gui.txtDay->text(), std::string(Torvend::Translate("Day")) + ": 1");
    EXPECT_GT(pic.Count(day.x0, day.y0, day.x1, day.y1, White), 20);
    // No screen over the world: the middle of the picture is not darkened.
    EXPECT_LT(pic.Count(pic.width / 2 - 50, pic.height - 60, pic.width / 2 + 50, pic.height - 20, Dark), 500);
  }

  // --- the pause screen, on the pause key ---
  {
    g.Hold(engine::Key::Escape, 2);
    g.Run(0.6f);
    ASSERT_TRUE(gui.IsShown(CanvasType::Pause));
    const Picture pic = Shoot(g, "hud-pause");
    // The world behind is dimmed: the sky at the top is dark now.
    EXPECT_GT(pic.Count(pic.width / 2 - 50, pic.height - 60, pic.width / 2 + 50, pic.height - 20, Dark), 3000);
    const Box driven = OnScreen(gui.txtDriven->sceneObject());
    EXPECT_EQ(gui.txtDriven->text(), std::string(Torvend::Translate("Distance Driven")) + ": 12 km");
    EXPECT_GT(pic.Count(driven.x0, driven.y0, driven.x1, driven.y1, White), 80);
    const Box save = OnScreen(gui.btnSave->sceneObject());
    EXPECT_GT(pic.Count(save.x0, save.y0, save.x1, save.y1, [](Rgb c) { return c.r > 150 && c.b < 100; }), 500)
        << "the save button stands out";
    g.Hold(engine::Key::Escape, 2);
    g.Run(0.6f);
  }

  // --- the death screen ---
  {
    v.SetHealth(0.0f);
    g.Frame();
    ASSERT_TRUE(gui.IsShown(CanvasType::Death));
    g.Run(0.6f);
    const Picture pic = Shoot(g, "hud-death");
    EXPECT_GT(pic.Count(pic.width / 2 - 50, pic.height - 60, pic.width / 2 + 50, pic.height - 20, Dark), 3000);
    const Box driven = OnScreen(gui.txtDrivenOver->sceneObject());
    EXPECT_EQ(gui.txtDrivenOver->text(), std::string(Torvend::Translate("Distance Driven")) + ": 12 km");
    EXPECT_GT(pic.Count(driven.x0, driven.y0, driven.x1, driven.y1, White), 80);
    EXPECT_FALSE(gui.pauseGroup->sceneObject().activeSelf()) << "the pause screen has gone";
  }
}

}  // namespace
