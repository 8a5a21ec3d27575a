// A recorded walk and a recorded drive of the real Game scene, reduced to one
// number each: the bits of every object's local pose and active flag and of
// every rigid body's velocities when the recording ends. The walk is steered
// by the on-foot pilot from what it sees and the drive's keys are fixed, so
// the same build gives the same numbers every time.
//
// The numbers are printed, not compared with stored ones: they are for work
// that must change nothing the player can see (a restructured controller, a
// cheaper physics sync). Build the commit before and after such a change and
// run `scenario_tests --gtest_filter='ReplayHash.*'` with both; the printed
// lines must match. A change that is meant to alter play (a retuned car)
// changes them, and that is expected.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "tests/scenario/InteractionScenario.h"
#include "tests/scenario/Play.h"

namespace {

using namespace play;

// FNV-1a over raw bits: a pose that moved by one unit in the last place
// changes the number.
class StateHash {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      value_ ^= p[i];
      value_ *= 0x100000001b3ull;
    }
  }
  template <class T>
  void Of(const T& v) {
    Bytes(&v, sizeof v);
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

std::uint64_t HashOf(const engine::Scene& scene) {
  StateHash h;
  std::vector<engine::RigidBody*> bodies;
  for (const auto& object : scene.objects()) {
    if (!object || object->destroyRequested()) continue;
    h.Bytes(object->name().data(), object->name().size());
    const engine::Transform& t = object->transform();
    h.Of(t.localPosition());
    h.Of(t.localRotation());
    h.Of(t.localScale());
    h.Of(object->activeSelf());
    bodies.clear();
    object->GetComponents<engine::RigidBody>(bodies);
    for (const engine::RigidBody* body : bodies) {
      h.Of(body->velocity());
      h.Of(body->angularVelocity());
    }
  }
  return h.value();
}

struct Replay {
  std::uint64_t walk = 0;
  std::uint64_t drive = 0;
  float walked = 0.0f;  // m, from the garage
  float driven = 0.0f;  // m, from where the car stood
};

// On the apron of the garage (the cars stand facing down the road, toward -x).
constexpr glm::vec3 kRoadSide{604.8f, 0.0f, 6.8f};
constexpr glm::vec3 kBehindCars{604.8f, 0.0f, 11.5f};
constexpr glm::vec3 kBeforeGarage{604.8f, 0.0f, 16.0f};
constexpr glm::vec3 kBesideDoor{600.85f, 0.0f, 7.0f};

// A walk round the parked cars to the garage and back to the first car's
// door, with a run and a jump on the way; then opening the door, getting in
// by the seat and
// ten seconds at the wheel: full throttle, a bend to the right and the brake.
Replay Record() {
  gametest::GameScene g;
  g.Frame();
  ContinueWithWholeCars(g);
  scenario::OnFootPilot pilot(g);
  Replay r;
  const glm::vec3 feet = pilot.feet();
  EXPECT_TRUE(pilot.WalkPath({kRoadSide, kBehindCars}));
  pilot.Key(engine::Key::Space, true);
  pilot.Step(2);
  pilot.Key(engine::Key::Space, false);
  pilot.Key(engine::Key::LeftShift, true);
  EXPECT_TRUE(pilot.WalkPath({kBeforeGarage}));
  pilot.Key(engine::Key::LeftShift, false);
  pilot.Step(30);
  r.walk = HashOf(g.scene());
  r.walked = glm::distance(feet, pilot.feet());

  EXPECT_TRUE(pilot.WalkPath({kBehindCars, kRoadSide, kBesideDoor}, 0.15f));
  scenario::LookUntilShown(pilot, scenario::Slot(TypeCar::Muscle, Torvend::CarParts::doorFrontLeft).offsetObj->position());
  pilot.Tap(scenario::Act::Adjust);
  pilot.Step(60);
  scenario::LookUntilShown(pilot, scenario::Slot(TypeCar::Muscle, Torvend::CarParts::seatFrontLeft).offsetObj->position());
  pilot.Tap(scenario::Act::Adjust);
  EXPECT_EQ(Game(g).playerActive, PlayerActive::DRIVE);
  const glm::vec3 parked = g.Car(TypeCar::Muscle).transform().position();
  pilot.Key(engine::Key::W, true);
  for (int f = 0; f < 600; ++f) {
    if (f == 240) pilot.Key(engine::Key::D, true);
    if (f == 300) pilot.Key(engine::Key::D, false);
    if (f == 480) {
      pilot.Key(engine::Key::W, false);
      pilot.Key(engine::Key::S, true);
    }
    pilot.Step();
  }
  pilot.Key(engine::Key::S, false);
  r.drive = HashOf(g.scene());
  r.driven = glm::distance(parked, g.Car(TypeCar::Muscle).transform().position());
  return r;
}

TEST(ReplayHash, AWalkAndADriveEndInTheSameStateEachTime) {
  const Replay first = Record();
  const Replay second = Record();
  std::printf("replay walk  %016llx\nreplay drive %016llx\n", static_cast<unsigned long long>(first.walk),
              static_cast<unsigned long long>(first.drive));
  EXPECT_EQ(first.walk, second.walk) << "the same keys walked to a different state";
  EXPECT_EQ(first.drive, second.drive) << "the same keys drove to a different state";
  // A recording that went nowhere would hash the same before and after
  // almost any change.
  EXPECT_GT(first.walked, 8.0f);
  EXPECT_GT(first.driven, 50.0f);
  std::printf("walked %.1f m, drove %.1f m\n", first.walked, first.driven);
}

}  // namespace
