// The menu drawn offscreen as a player sees it, in English and in Russian,
// and the loading screen half way through loading the game: checked by the
// colours of the pixels where the flags, the buttons, the captions and the
// bar stand. The pictures are kept under the build folder (screens/).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Window.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/front/Loader.h"
#include "tests/scenario/MenuScene.h"
#include "tests/support/Picture.h"

namespace {

using menutest::MenuOptions;
using menutest::MenuScene;
namespace sm = scenes::menu;

using testsupport::Picture;
using testsupport::Rgb;

Picture Take(MenuScene& m, const std::string& file) {
  Picture p;
  p.width = m.window()->size().x;
  p.height = m.window()->size().y;
  EXPECT_TRUE(m.window()->ReadPixels(p.rgba));
  const std::filesystem::path png = std::filesystem::current_path() / "screens" / file;
  std::filesystem::create_directories(png.parent_path());
  EXPECT_TRUE(m.window()->Screenshot(png.string()));
  ::testing::Test::RecordProperty(file, png.string());
  return p;
}

// A point of an element's rectangle: (0, 0) its bottom-left, (1, 1) its top-right.
glm::vec2 Point(const engine::SceneObject& o, glm::vec2 uv) {
  const engine::RectLayout l = o.GetComponent<engine::RectTransform>()->ComputeLayout();
  return l.ToScreen(l.min + (l.max - l.min) * uv);
}

bool Near(glm::ivec3 got, glm::ivec3 want, int tolerance = 40) {
  const glm::ivec3 d = glm::abs(got - want);
  return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}
bool Orange(glm::ivec3 c) { return c.r > 170 && c.g > 90 && c.g < 170 && c.b < 60; }
bool Bright(glm::ivec3 c) { return c.r > 200 && c.g > 200 && c.b > 200; }

// The caption's white pixels across the middle band of a button, as a
// string of 0s and 1s: the shape of the word as a row of the picture.
std::string CaptionRow(const Picture& p, const engine::SceneObject& button) {
  std::string row;
  for (float u = 0.05f; u < 0.95f; u += 0.005f) row += Bright(p.At(Point(button, {u, 0.5f}))) ? '1' : '0';
  return row;
}

struct Menu {
  Picture picture;
  std::string newGameRow;
};

Menu ShowMenu(const char* language, const char* file) {
  MenuScene m({.language = language, .draw = true});
  EXPECT_NE(m.window(), nullptr);
  if (!m.window()) return {};
  m.Frame(40);
  Menu shot{Take(m, file), {}};
  const Picture& p = shot.picture;
  // The buttons wear their orange; the caption is white on it.
  engine::SceneObject& newGame = m.Object(sm::kNewGameName);
  EXPECT_TRUE(Orange(p.At(Point(newGame, {0.06f, 0.5f})))) << file;
  EXPECT_TRUE(Orange(p.At(Point(m.Object(sm::kContinueName), {0.06f, 0.5f})))) << file;
  shot.newGameRow = CaptionRow(p, newGame);
  EXPECT_NE(shot.newGameRow.find('1'), std::string::npos) << file << ": a caption on the button";
  // The flag of the language in use.
  engine::SceneObject& flag = m.Object(sm::kFlagName);
  if (std::string(language).rfind("ru", 0) == 0) {
    EXPECT_TRUE(Near(p.At(Point(flag, {0.5f, 0.85f})), {255, 255, 255})) << "white on top";
    EXPECT_TRUE(Near(p.At(Point(flag, {0.5f, 0.5f})), {0, 57, 166})) << "blue in the middle";
    EXPECT_TRUE(Near(p.At(Point(flag, {0.5f, 0.15f})), {213, 43, 30})) << "red below";
  } else {
    EXPECT_TRUE(Near(p.At(Point(flag, {0.5f, 0.5f})), {200, 16, 46})) << "the red cross at the centre";
    EXPECT_TRUE(Near(p.At(Point(flag, {0.3f, 0.88f})), {1, 33, 105})) << "a blue field";
  }
  return shot;
}

TEST(MenuScreenshot, TheMenuInEnglishAndInRussian) {
  const Menu en = ShowMenu("en_GB.UTF-8", "menu-en.png");
  const Menu ru = ShowMenu("ru_RU.UTF-8", "menu-ru.png");
  EXPECT_NE(en.newGameRow, ru.newGameRow) << "the captions differ between the languages";
}

TEST(MenuScreenshot, TheLoadingScreenHalfWay) {
  MenuScene m({.language = "ru_RU.UTF-8", .draw = true});
  ASSERT_NE(m.window(), nullptr);
  m.Frame(10);
  m.Click(sm::kNewGameName);
  engine::Image& bar = *m.Object(sm::kLoadingBarName).GetComponent<engine::Image>();
  ASSERT_GE(m.Until(600, [&] { return bar.fillAmount() >= 0.4f; }), 0) << "the load got half way";
  const float fill = bar.fillAmount();
  EXPECT_LE(fill, 0.65f);
  const Picture p = Take(m, "loading-half.png");
  engine::SceneObject& back = m.Object("LoadingBarBack");
  EXPECT_TRUE(Orange(p.At(Point(back, {0.5f * fill, 0.5f})))) << "filled up to the progress";
  EXPECT_FALSE(Orange(p.At(Point(back, {0.5f + 0.5f * fill, 0.5f})))) << "empty beyond it";
  // Opaque and dark everywhere else: nothing of the menu shows through.
  for (glm::vec2 at : {glm::vec2{40, 40}, glm::vec2{640, 650}, glm::vec2{1200, 200}, glm::vec2{200, 400}}) {
    const glm::ivec3 c = p.At(at);
    EXPECT_LT(std::max({c.r, c.g, c.b}), 30) << at.x << ", " << at.y;
  }
  // The title is written in white above the bar.
  engine::SceneObject& title = m.Object("LoadingTitle");
  int white = 0;
  for (float u = 0.05f; u < 0.95f; u += 0.01f) white += Bright(p.At(Point(title, {u, 0.5f}))) ? 1 : 0;
  EXPECT_GT(white, 3);
}

}  // namespace
