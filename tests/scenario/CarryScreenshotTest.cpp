// What the player sees while carrying, drawn offscreen on the real Game
// scene at 1280 x 720: the engine (the biggest part there is), a wheel and
// the petrol can, each taken through the interact key and carried to the
// road's edge, leave the middle of the view and the road ahead in sight and
// cover under a quarter of the picture. And the look-at label, the take
// button and the interact button never lie over one another: at a fitted
// wheel, at the driver's door, and at the seat after getting out of the car,
// with the seat in the view's middle and off it. Kept as PNGs under the
// build folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "scenes/content/WorldModels.h"
#include "tests/scenario/InteractionScenario.h"
#include "tests/support/Screenshot.h"

namespace scenario {
namespace {

using testsupport::Picture;
using testsupport::Rgb;
using Torvend::TypePart;

// Spots on the apron and in the garage (the first car stands on the apron
// facing down the road, its left side toward the road).
constexpr glm::vec3 kRoadSide{604.8f, 0.0f, 6.8f};
constexpr glm::vec3 kBehindCars{604.8f, 0.0f, 11.5f};
constexpr glm::vec3 kBeforeGarage{604.8f, 0.0f, 16.0f};
constexpr glm::vec3 kBesideWheel{599.55f, 0.0f, 6.4f};
constexpr glm::vec3 kBesideBay{599.7f, 0.0f, 7.3f};
constexpr glm::vec3 kBesideDoor{600.85f, 0.0f, 7.0f};
constexpr int kCrouchFrames = 36;  // the view goes down or up and settles
constexpr float kRoadY = scenes::content::kTileY + scenes::content::kRoadLift;

// A screen rectangle in pixels.
struct Rect {
  glm::vec2 lo, hi;
  bool Meets(const Rect& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
};
Rect OnScreen(const engine::RectTransform& r) {
  const engine::RectLayout l = r.ComputeLayout();
  const glm::vec2 a = l.ToScreen(l.min), b = l.ToScreen(l.max);
  return {glm::min(a, b), glm::max(a, b)};
}
std::string Describe(const Rect& r) {
  return "(" + std::to_string(static_cast<int>(r.lo.x)) + ", " + std::to_string(static_cast<int>(r.lo.y)) + ")-(" +
         std::to_string(static_cast<int>(r.hi.x)) + ", " + std::to_string(static_cast<int>(r.hi.y)) + ")";
}

class CarryScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(g_.window(), nullptr);
    ContinueWithLooseParts(g_, {});
  }
  void Crouch() {
    pilot_.Tap(Act::Crouch);
    pilot_.Step(kCrouchFrames);
  }
  // Takes what the view points at with the interact key.
  void Take(const glm::vec3& aim, const CarItem* expected) {
    LookUntilShown(pilot_, aim);
    pilot_.Tap(Act::Interact);
    ASSERT_EQ(Game().playerActive, PlayerActive::TAKED);
    if (expected) {
      ASSERT_EQ(Game().carItem.get(), expected);
    }
  }
  // To the road's edge, looking down the road ahead, the item still in hand.
  void ToTheRoad() {
    ASSERT_TRUE(pilot_.WalkTo(kRoadSide, 0.2f)) << "at " << FeetOf(pilot_);
    ASSERT_TRUE(pilot_.LookAt({kRoadSide.x - 40.0f, kRoadY, 0.0f}, 0.5f));
    pilot_.Step(60);  // the item has come to the hand, the view is still
    ASSERT_EQ(Game().playerActive, PlayerActive::TAKED);
  }

  // The share of the picture that the carried item covers, and of its middle
  // ninth: the picture with the item against the same picture without it,
  // both drawn again from the view as it stands now.
  struct Cover {
    float all = 0, middle = 0;
    std::vector<bool> mask;
  };
  Cover CoverOf(const std::string& name) {
    engine::Renderer::Get().Draw();
    const Picture with = testsupport::Shoot(*g_.window(), "carry-" + name);
    CarItem& item = *Game().carItem.get();
    std::vector<engine::MeshRenderer*> drawn;
    item.sceneObject().GetComponentsInChildren(drawn);
    for (engine::MeshRenderer* r : drawn) r->SetEnabled(false);
    engine::Renderer::Get().Draw();
    const Picture without = testsupport::Shoot(*g_.window(), "carry-" + name + "-hidden");
    for (engine::MeshRenderer* r : drawn) r->SetEnabled(true);
    Cover c;
    c.mask.resize(static_cast<std::size_t>(with.width * with.height));
    int all = 0, middle = 0;
    for (int y = 0; y < with.height; ++y)
      for (int x = 0; x < with.width; ++x) {
        const Rgb a = with.At(x, y), b = without.At(x, y);
        const bool covered = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
        c.mask[static_cast<std::size_t>(y * with.width + x)] = covered;
        all += covered ? 1 : 0;
        const bool inMiddle = x >= with.width / 3 && x < 2 * with.width / 3 && y >= with.height / 3 &&
                              y < 2 * with.height / 3;
        middle += covered && inMiddle ? 1 : 0;
      }
    c.all = static_cast<float>(all) / static_cast<float>(with.width * with.height);
    c.middle = static_cast<float>(middle) / static_cast<float>((with.width / 3) * (with.height / 3));
    RecordProperty("cover_" + name, std::to_string(c.all));
    RecordProperty("cover_middle_" + name, std::to_string(c.middle));
    return c;
  }
  // The carried item leaves the view open: under a quarter of the picture,
  // almost none of its middle, and the road 20 m and 40 m ahead in sight.
  void ExpectTheViewOpen(const std::string& name) {
    const Cover c = CoverOf(name);
    EXPECT_LT(c.all, 0.25f) << name;
    EXPECT_LT(c.middle, 0.02f) << name << " in the middle of the view";
    const engine::Camera& cam = *Game().WorldCam();
    for (float ahead : {20.0f, 40.0f}) {
      const glm::vec3 s = cam.WorldToScreenPoint({kRoadSide.x - ahead, kRoadY, 0.0f});
      ASSERT_GT(s.z, 0.0f);
      const int w = g_.window()->size().x;
      int hidden = 0;
      for (int dy = -8; dy <= 8; ++dy)
        for (int dx = -8; dx <= 8; ++dx) {
          const int x = std::clamp(static_cast<int>(s.x) + dx, 0, w - 1);
          const int y = std::clamp(static_cast<int>(s.y) + dy, 0, g_.window()->size().y - 1);
          hidden += c.mask[static_cast<std::size_t>(y * w + x)] ? 1 : 0;
        }
      EXPECT_EQ(hidden, 0) << name << " hides the road " << ahead << " m ahead";
    }
  }

  // The label, the take button and the interact button as they stand now.
  void ExpectApart(const std::string& where) {
    const Rect label = OnScreen(*Gui().txtNameTarget->sceneObject().GetComponent<engine::RectTransform>());
    const Rect take = OnScreen(*Look().rect);
    EXPECT_FALSE(label.Meets(take)) << where << ": label " << Describe(label) << ", take " << Describe(take);
    if (InteractButtonShown()) {
      const Rect interact = OnScreen(*Look().rectOpen);
      EXPECT_FALSE(label.Meets(interact)) << where << ": label " << Describe(label) << ", interact "
                                          << Describe(interact);
      EXPECT_FALSE(take.Meets(interact)) << where << ": take " << Describe(take) << ", interact "
                                         << Describe(interact);
    }
  }

  gametest::GameScene g_{{.draw = true, .size = {1280, 720}}};
  OnFootPilot pilot_{g_};
};

TEST_F(CarryScreenshot, TheEngineLeavesTheMiddleOfTheViewAndTheRoadInSight) {
  CarPart& hood = Slot(TypeCar::Muscle, CarParts::hood);
  ASSERT_TRUE(pilot_.WalkPath({kRoadSide, kBesideBay}, 0.15f)) << "at " << FeetOf(pilot_);
  LookUntilShown(pilot_, hood.offsetObj->position());
  pilot_.Tap(Act::Adjust);
  pilot_.Step(60);
  ASSERT_TRUE(hood.isOpened);
  glm::vec3 top = Slot(TypeCar::Muscle, CarParts::engine).transform().position();
  top.y = 15.56f;  // the top of the block, seen from beside the bay
  Take(top, nullptr);
  ASSERT_EQ(Game().carItem->carPart, CarParts::engine);
  ToTheRoad();
  ExpectTheViewOpen("engine");
}

TEST_F(CarryScreenshot, AWheelLeavesTheMiddleOfTheViewAndTheRoadInSight) {
  const glm::vec3 hub = Slot(TypeCar::Muscle, CarParts::wheelFrontLeft).offsetObj->position();
  ASSERT_TRUE(pilot_.WalkPath({kRoadSide, {kBesideWheel.x, 0.0f, 6.9f}, kBesideWheel}, 0.15f)) << FeetOf(pilot_);
  Crouch();
  Take(hub + glm::vec3(0.0f, -0.2f, 0.1f), nullptr);
  ASSERT_EQ(Game().carItem->carPart, CarParts::wheelFrontLeft);
  Crouch();
  ToTheRoad();
  ExpectTheViewOpen("wheel");
}

TEST_F(CarryScreenshot, TheCanLeavesTheMiddleOfTheViewAndTheRoadInSight) {
  CarItem& can = Can(TypeCar::Muscle, TypePart::CANISTER);
  const glm::vec3 canAt = can.transform().position();
  ASSERT_TRUE(pilot_.WalkPath({kRoadSide, kBehindCars, kBeforeGarage, {canAt.x, 0.0f, 16.2f}}, 0.2f))
      << FeetOf(pilot_);
  Crouch();
  Take(canAt, &can);
  Crouch();
  ASSERT_TRUE(pilot_.WalkPath({kBeforeGarage, kBehindCars}, 0.2f)) << FeetOf(pilot_);
  ToTheRoad();
  ExpectTheViewOpen("can");
}

TEST_F(CarryScreenshot, TheLabelAndTheButtonsNeverLieOverOneAnother) {
  // A fitted wheel: its name and the take button at its hub.
  CarPart& door = Slot(TypeCar::Muscle, CarParts::doorFrontLeft);
  CarPart& seat = Slot(TypeCar::Muscle, CarParts::seatFrontLeft);
  const glm::vec3 wheel = Slot(TypeCar::Muscle, CarParts::wheelFrontLeft).offsetObj->position();
  ASSERT_TRUE(pilot_.WalkPath({kRoadSide, {kBesideWheel.x, 0.0f, 6.9f}, kBesideWheel}, 0.15f)) << FeetOf(pilot_);
  Crouch();
  LookUntilShown(pilot_, wheel + glm::vec3(0.0f, -0.2f, 0.1f));
  pilot_.Step(30);  // the label has faded in, the button popped in
  ASSERT_EQ(Label(), Game().GetTextPart(CarParts::wheelFrontLeft));
  testsupport::Shoot(*g_.window(), "labels-wheel");
  ExpectApart("at the wheel");
  Crouch();

  // The driver's door opened, in, and out again: the seat's take and "Get in".
  ASSERT_TRUE(pilot_.WalkTo(kBesideDoor, 0.15f)) << FeetOf(pilot_);
  LookUntilShown(pilot_, door.offsetObj->position());
  ExpectApart("at the door");
  pilot_.Tap(Act::Adjust);
  pilot_.Step(60);
  LookUntilShown(pilot_, seat.offsetObj->position());
  ASSERT_EQ(InteractCaption(), "Get in");
  pilot_.Tap(Act::Adjust);
  ASSERT_EQ(Game().playerActive, PlayerActive::DRIVE);
  pilot_.Step(30);
  pilot_.Tap(Act::GetOut);
  ASSERT_EQ(Game().playerActive, PlayerActive::WALK);
  // Getting in shut the door: back to it, open it and look at the seat.
  ASSERT_TRUE(pilot_.WalkTo(kBesideDoor, 0.15f)) << FeetOf(pilot_);
  ASSERT_FALSE(door.isOpened);
  LookUntilShown(pilot_, door.offsetObj->position());
  pilot_.Tap(Act::Adjust);
  pilot_.Step(60);
  LookUntilShown(pilot_, seat.offsetObj->position());
  pilot_.Step(30);
  ASSERT_TRUE(InteractButtonShown());
  ASSERT_EQ(InteractCaption(), "Get in");
  testsupport::Shoot(*g_.window(), "labels-seat-after-getting-out");
  ExpectApart("at the seat after getting out");

  // The view turned up and left, still on the seat: its button now stands
  // low at the right, where a button fixed beside the view's middle would be.
  const engine::Transform& view = Game().WorldCam()->transform();
  const glm::vec3 anchor = seat.offsetObj->position();
  const float away = glm::distance(pilot_.eye(), anchor);
  ASSERT_TRUE(pilot_.LookAt(anchor - view.right() * (0.12f * away) + view.up() * (0.08f * away), 0.3f));
  pilot_.Step(Torvend::RaycastManager::kCastEveryFrames * 3);
  ASSERT_TRUE(Look().isShowedObj && Look().carPart.get() == &seat)
      << "still the seat: " << Label() << " at " << Look().rect->position().x << ", " << Look().rect->position().y;
  ASSERT_TRUE(InteractButtonShown());
  testsupport::Shoot(*g_.window(), "labels-seat-off-centre");
  ExpectApart("at the seat off the view's middle");
}

}  // namespace
}  // namespace scenario
