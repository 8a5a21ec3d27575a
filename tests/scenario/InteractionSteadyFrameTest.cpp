// Refuelling is steady play: with a can in hand at its filler and the
// interact key held, the can ray, the level label rebuilt every frame and
// the refuel steps allocate nothing on the heap.

#include <gtest/gtest.h>

#include "game/interaction/InteractItem.h"
#include "tests/scenario/InteractionScenario.h"
#include "tests/support/AllocationCounter.h"

namespace scenario {
namespace {

TEST(InteractionSteadyFrame, RefuellingWithTheKeyHeldAllocatesNothing) {
  gametest::GameScene g;
  ContinueWithLooseParts(g, {});
  OnFootPilot pilot(g);
  GameController& game = Game();
  Torvend::CarStats& stats = Stats(TypeCar::Muscle);
  stats.fuelTank = 40.0f;
  CarItem& can = Can(TypeCar::Muscle, Torvend::TypePart::CANISTER);
  Torvend::InteractItem* fuel = nullptr;
  std::vector<Torvend::InteractItem*> fillers;
  g.scene().FindObjectsOfType(fillers, true);
  for (Torvend::InteractItem* f : fillers)
    if (f->typeCar == TypeCar::Muscle && f->typeInt == ::TypeInteract::TANK) fuel = f;
  ASSERT_NE(fuel, nullptr);

  const glm::vec3 canAt = can.transform().position();
  ASSERT_TRUE(pilot.WalkPath({{604.8f, 0.0f, 6.8f}, {604.8f, 0.0f, 16.0f}, {canAt.x, 0.0f, 16.2f}}, 0.2f));
  pilot.Tap(Act::Crouch);
  pilot.Step(36);
  ASSERT_TRUE(pilot.LookAt(canAt, 1.0f));
  pilot.Step(12);
  pilot.Tap(Act::Interact);
  ASSERT_EQ(game.carItem.get(), &can);
  pilot.Tap(Act::Crouch);
  ASSERT_TRUE(pilot.WalkPath({{604.8f, 0.0f, 16.0f}, {604.8f, 0.0f, 6.8f}, {602.9f, 0.0f, 6.9f}}, 0.15f));
  ASSERT_TRUE(pilot.LookAt(fuel->transform().position(), 1.0f));
  pilot.Press(Act::Interact, true);
  pilot.Step(120);  // every buffer has grown to what refuelling needs
  ASSERT_TRUE(Look().isShowedObj);
  const float level = stats.fuelTank;
  const std::size_t before = testsupport::AllocationCount();
  pilot.Step(120);
  EXPECT_EQ(testsupport::AllocationCount() - before, 0u);
  pilot.Press(Act::Interact, false);
  EXPECT_GT(stats.fuelTank, level + 0.5f) << "it was refuelling all along";
}

}  // namespace
}  // namespace scenario
