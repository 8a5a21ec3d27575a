// What the soak first found: a fluid can (a thin box, 0.14 m across) that
// lands or tumbles on the grass mesh must come to rest on it, not sink
// through and fall out of the world. Each can of the first car is thrown
// onto the start tile's grass from a table of heights and speeds, the ways
// a can leaves the hand or slides off a car's hood, and must stay on the
// ground for three seconds after.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/RigidBody.h"
#include "scenes/content/WorldModels.h"
#include "tests/scenario/InteractionScenario.h"
#include "tests/scenario/Play.h"

namespace scenario {
namespace {

using Torvend::TypePart;

struct Throw {
  glm::vec3 at;        // where it starts, on the grass beside the road
  glm::vec3 velocity;  // m/s
  glm::vec3 spin;      // rad/s
};

TEST(LooseItemsOnTheGround, ThrownCansComeToRestOnTheGrass) {
  gametest::GameScene g;
  g.Frame();
  play::ContinueWithWholeCars(g);
  g.Frame(30);
  const float grass = scenes::content::kTileY;
  const Throw throws[] = {
      {{318.3f, grass + 0.2f, 22.1f}, {-0.7f, 0.0f, 0.15f}, {0.0f, 0.0f, 0.0f}},   // let go just above it
      {{318.9f, grass + 0.2f, 22.1f}, {-1.5f, -0.5f, 0.2f}, {0.0f, 0.0f, 0.0f}},   // thrown down and on
      {{450.0f, grass + 0.2f, 22.1f}, {-1.5f, -0.5f, 0.2f}, {2.0f, 0.0f, 1.0f}},   // tumbling
      {{318.3f, grass + 0.8f, 22.1f}, {-0.7f, 0.0f, 0.15f}, {0.0f, 0.0f, 0.0f}},   // from the hand
      {{318.3f, grass + 0.8f, 22.1f}, {-6.0f, -1.0f, 1.0f}, {0.0f, 3.0f, 0.0f}},   // off a car's hood at speed
      {{500.0f, grass + 1.0f, -20.0f}, {-22.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 4.0f}},  // off a car at 80 km/h
  };
  for (const TypePart kind : {TypePart::CANISTER, TypePart::ENGINE, TypePart::COOLRANT}) {
    CarItem& can = Can(TypeCar::Muscle, kind);
    engine::RigidBody& body = *can.rb.get();
    for (const Throw& t : throws) {
      SCOPED_TRACE(can.sceneObject().name() + " from " + std::to_string(t.at.x) + ", " + std::to_string(t.at.y) +
                   " at " + std::to_string(t.velocity.x) + ", " + std::to_string(t.velocity.y));
      can.transform().SetPosition(t.at);
      body.SetVelocity(t.velocity);
      body.SetAngularVelocity(t.spin);
      float lowest = t.at.y;
      for (int i = 0; i < 180; ++i) {
        g.Frame();
        lowest = std::min(lowest, can.transform().position().y);
      }
      // It may settle a little into the grass mesh's faces; it must not go
      // through them, and it lies on the grass in the end.
      EXPECT_GT(lowest, grass - 0.2f) << "it sank through the ground";
      EXPECT_NEAR(can.transform().position().y, grass, 0.3f) << "it lies on the grass";
    }
  }
}

// Whatever pushes an item through the ground (a car rolling onto a part on
// the road, the player's weight on a panel), the item is not lost: once it
// is well under every ground it comes back above where it last lay still,
// falls onto the grass and can be taken again. The table moves each kind of
// item where the soak saw them go: through the grass beside a car.
TEST(LooseItemsOnTheGround, AnItemPushedThroughTheGroundComesBack) {
  gametest::GameScene g;
  g.Frame(30);  // a new game: the first car's parts lie loose in the garage
  const float grass = scenes::content::kTileY;
  CarPartsWorld& items = *Game().carParts.get();
  // Carried out to the grass, lying still there, then sinking through it.
  for (const std::string name : {"trunk", "wheelBackLeft", "doorBackRight"}) {
    CarItem* item = nullptr;
    for (const auto& ref : items.carItemsMuscle)
      if (ref.get() && ref.get()->sceneObject().name() == name) item = ref.get();
    ASSERT_NE(item, nullptr) << name;
    SCOPED_TRACE(name);
    ASSERT_TRUE(item->sceneObject().activeInHierarchy());
    engine::RigidBody& body = *item->rb.get();
    const glm::vec3 lay{330.0f, grass + 0.6f, 14.0f};
    item->transform().SetPosition(lay);
    body.SetVelocity(glm::vec3(0.0f));
    g.Frame(120);  // down and still on the grass
    ASSERT_NEAR(item->transform().position().y, grass, 0.5f) << "it lies on the grass";
    // The body slips through the triangles, as under a car's wheel.
    item->transform().SetPosition({330.0f, grass - 1.0f, 14.0f});
    body.SetVelocity({0.0f, -3.0f, 0.0f});
    g.Frame(240);
    const glm::vec3 at = item->transform().position();
    EXPECT_NEAR(at.y, grass, 0.5f) << "it is back on the grass";
    EXPECT_NEAR(at.x, lay.x, 1.5f);
    EXPECT_NEAR(at.z, lay.z, 1.5f);
  }
}

}  // namespace
}  // namespace scenario
