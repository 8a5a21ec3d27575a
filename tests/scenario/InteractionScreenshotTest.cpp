// What the player sees of the look-at interaction, drawn offscreen and kept
// as PNGs under the build folder: the name of the door looked at with the
// take and "Open" buttons, and the green preview of the empty slot of a
// carried wheel. Checked by the pixels where they must appear.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Window.h"
#include "engine/ui/RectTransform.h"
#include "tests/scenario/InteractionScenario.h"
#include "tests/support/Picture.h"

namespace scenario {
namespace {

using testsupport::Picture;
using testsupport::Rgb;

bool White(Rgb c) { return c.r > 215 && c.g > 215 && c.b > 215; }
bool Green(Rgb c) { return c.g > c.r + 40 && c.g > c.b + 30; }

class InteractionScreenshot : public ::testing::Test {
 protected:
  static constexpr glm::ivec2 kSize{960, 540};

  void SetUp() override {
    g_ = std::make_unique<gametest::GameScene>(gametest::GameSceneOptions{.draw = true, .size = kSize});
    ASSERT_NE(g_->window(), nullptr);
    ContinueWithLooseParts(*g_, {});
    pilot_ = std::make_unique<OnFootPilot>(*g_);
  }
  Picture Shoot(const std::string& name) {
    Picture pic;
    pic.width = g_->window()->size().x;
    pic.height = g_->window()->size().y;
    EXPECT_TRUE(g_->window()->ReadPixels(pic.rgba));
    const std::filesystem::path png = std::filesystem::current_path() / "screens" / (name + ".png");
    std::filesystem::create_directories(png.parent_path());
    EXPECT_TRUE(g_->window()->Screenshot(png.string()));
    RecordProperty(name, png.string());
    return pic;
  }
  // The screen box of a canvas element, in pixels.
  static glm::vec2 Centre(const engine::RectTransform& r) { return r.ComputeLayout().ToScreen(glm::vec2(0.0f)); }
  static glm::ivec2 Half(const engine::RectTransform& r) {
    const glm::vec2 s = r.ComputeLayout().size();
    return {static_cast<int>(0.5f * s.x), static_cast<int>(0.5f * s.y)};
  }

  std::unique_ptr<gametest::GameScene> g_;
  std::unique_ptr<OnFootPilot> pilot_;
};

TEST_F(InteractionScreenshot, TheNameOfTheDoorLookedAtWithTheTakeAndOpenButtons) {
  ASSERT_TRUE(pilot_->WalkPath({{604.8f, 0.0f, 6.8f}, {600.85f, 0.0f, 7.0f}}, 0.15f));
  // Looking past the car first: no label.
  ASSERT_TRUE(pilot_->LookAt(pilot_->eye() + glm::vec3(-3.0f, 0.0f, -3.0f), 2.0f));
  pilot_->Step(30);
  const engine::RectTransform& label = *Gui().txtNameTarget->sceneObject().GetComponent<engine::RectTransform>();
  const Picture before = Shoot("lookat-none");
  const int whiteBefore = before.Count(Centre(label), Half(label), White);

  const CarPart& door = Slot(TypeCar::Muscle, CarParts::doorFrontLeft);
  ASSERT_TRUE(pilot_->LookAt(door.offsetObj->position(), 1.0f));
  for (int i = 0; i < 90 && !(Look().isShowedObj && Look().isComplete); ++i) pilot_->Step();
  pilot_->Step(30);  // the label's fade and the buttons' pop-in are over
  ASSERT_TRUE(Look().isShowedObj);
  ASSERT_EQ(Label(), Game().GetTextPart(CarParts::doorFrontLeft));
  ASSERT_EQ(InteractCaption(), "Open");
  const Picture after = Shoot("lookat-door-label");

  // The name reads in white text in the label's box.
  const int whiteAfter = after.Count(Centre(label), Half(label), White);
  EXPECT_GT(whiteAfter, whiteBefore + 60) << "label text at " << Centre(label).x << ", " << Centre(label).y;
  // The take button stands at the door's handle, the interact button with it.
  const engine::RectTransform& take = *Look().rect;
  const engine::RectTransform& open = *Look().rectOpen;
  const glm::vec3 handle = Game().WorldCam()->WorldToScreenPoint(door.offsetObj->position());
  EXPECT_LT(glm::distance(Centre(take), glm::vec2(handle)), 3.0f) << "the take button sits on the handle";
  EXPECT_GT(after.Count(Centre(open), Half(open), White), 10) << "the interact button's caption";
  auto changed = [&](glm::vec2 c, glm::ivec2 h) {
    int n = 0;
    for (int dy = -h.y; dy <= h.y; dy += 2)
      for (int dx = -h.x; dx <= h.x; dx += 2) {
        const Rgb a = before.At(static_cast<int>(c.x) + dx, static_cast<int>(c.y) + dy);
        const Rgb b = after.At(static_cast<int>(c.x) + dx, static_cast<int>(c.y) + dy);
        n += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60 ? 1 : 0;
      }
    return n;
  };
  EXPECT_GT(changed(Centre(take), Half(take)), 20) << "the take button is drawn";
}

TEST_F(InteractionScreenshot, TheEmptySlotOfACarriedWheelShowsGreen) {
  CarPart& slot = Slot(TypeCar::Muscle, CarParts::wheelFrontLeft);
  ASSERT_TRUE(pilot_->WalkPath({{604.8f, 0.0f, 6.8f}, {599.55f, 0.0f, 6.9f}}, 0.15f));
  // Stand back a little, so the whole wheel is in the picture.
  ASSERT_TRUE(pilot_->WalkTo({599.55f, 0.0f, 6.4f}, 0.1f));
  const glm::vec3 hub = slot.offsetObj->position();
  const glm::vec3 low = hub + glm::vec3(0.0f, -0.2f, 0.1f);
  ASSERT_TRUE(pilot_->LookAt(low, 1.0f));
  pilot_->Step(10);
  const Picture fitted = Shoot("preview-wheel-fitted");
  const glm::vec3 at = Game().WorldCam()->WorldToScreenPoint(hub + glm::vec3(0.0f, 0.0f, 0.05f));
  ASSERT_GT(at.z, 0.0f);
  const int greenFitted = fitted.Count(glm::vec2(at), {12, 12}, Green);

  // Crouch, take the wheel off and keep looking at its place.
  pilot_->Tap(Act::Crouch);
  pilot_->Step(36);
  ASSERT_TRUE(pilot_->LookAt(low, 1.0f));
  for (int i = 0; i < 60 && !(Look().isShowedObj && Look().layerType == Torvend::TypeLayer::PART); ++i) pilot_->Step();
  pilot_->Tap(Act::Interact);
  ASSERT_EQ(Game().playerActive, PlayerActive::TAKED);
  ASSERT_TRUE(slot.isGreen);
  // The carried wheel hangs below the view centre: stand up and look a
  // little past the slot, so it shows beside the wheel in hand.
  pilot_->Tap(Act::Crouch);
  pilot_->Step(36);
  ASSERT_TRUE(pilot_->LookAt({hub.x, 14.75f, 7.4f}, 1.0f));
  pilot_->Step(40);
  const Picture green = Shoot("preview-wheel-green");
  const glm::vec3 now = Game().WorldCam()->WorldToScreenPoint(hub + glm::vec3(0.0f, 0.0f, 0.05f));
  const int greenPreview = green.Count(glm::vec2(now), {12, 12}, Green);
  EXPECT_GT(greenPreview, greenFitted + 100) << "at " << now.x << ", " << now.y;
}

}  // namespace
}  // namespace scenario
