// The driving-input reader fed through the action system, and a drive from
// getting in to getting out.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/GameScene.h"

namespace gametest {
namespace {

using Torvend::GameState;

// Tests here press keys or push the stick through keys, step a frame with g.Frame(), then read the
// record's fields from reader. The scene g must stay the first member, because keys and reader are
// both initialised from it.
struct ReaderTest : ::testing::Test {
  GameScene g{{.secondCar = false}};
  Devices keys{g.input};
  InputCar& reader = *g.inputCar;
  void SetUp() override {
    g.Frame();
    reader.isPause = false;  // as the controller writes it when the player gets in
  }
};

TEST_F(ReaderTest, MoveIsUnitLengthOrZeroWhateverThePush) {
  struct Case {
    const char* name;
    std::vector<engine::Key> keysDown;
    glm::vec2 stick;
    glm::vec2 expected;
  };
  // Each component of a unit vector at 45 degrees: sqrt(0.5) is about 0.7071, and 0.5 + 0.5 gives
  // length 1. The slanted stick at (0.7, -0.7) ends on the same length, as both of its directions
  // count as fully pressed.
  const float d = std::sqrt(0.5f);
  const std::vector<Case> cases = {
      {"up and right", {engine::Key::W, engine::Key::D}, {0, 0}, {d, d}},
      {"back", {engine::Key::S}, {0, 0}, {0, -1}},
      {"left", {engine::Key::A}, {0, 0}, {-1, 0}},
      {"nothing", {}, {0, 0}, {0, 0}},
      // The stick's directions count as pressed from half their travel.
      {"a stick pushed halfway right", {}, {0.5f, 0.0f}, {1, 0}},
      {"a stick past half right", {}, {0.6f, 0.0f}, {1, 0}},
      {"a stick at a slant", {}, {0.7f, -0.7f}, {d, -d}},
      {"a stick under half", {}, {0.4f, 0.0f}, {0, 0}},
      {"a stick within 1e-5 of centre", {}, {0.000001f, 0.0f}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Key states carry over from one case to the next, so all four are released before the case
    // presses its own. The stick needs no such step, since every case sets it.
    for (engine::Key k : {engine::Key::W, engine::Key::S, engine::Key::A, engine::Key::D}) keys.Key(k, false);
    for (engine::Key k : c.keysDown) keys.Key(k, true);
    keys.Stick(c.stick);
    g.Frame();
    EXPECT_NEAR(reader.moveCar.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(reader.moveCar.y, c.expected.y, 1e-5f);
  }
}

// One frame is enough in both directions: the record jumps between 0 and 1. The gradual rise and
// fall of the clutch belongs to the bridge that reads the record.
TEST_F(ReaderTest, HandbrakeAndClutchReadTheirKeys) {
  keys.Key(engine::Key::Space, true);
  keys.Key(engine::Key::Z, true);
  g.Frame();
  EXPECT_FLOAT_EQ(reader.handbr, 1.0f);
  EXPECT_FLOAT_EQ(reader.clutchInput, 1.0f);
  keys.Key(engine::Key::Space, false);
  keys.Key(engine::Key::Z, false);
  g.Frame();
  EXPECT_FLOAT_EQ(reader.handbr, 0.0f);
  EXPECT_FLOAT_EQ(reader.clutchInput, 0.0f);
}

TEST_F(ReaderTest, DeltaInputFollowsTheSteeringAt15UnitsASecond) {
  keys.Key(engine::Key::D, true);
  g.Frame();
  // With a frame of 0.02 s the first step is 15 * 0.02 = 0.3. The value then goes 0.6, 0.9 and
  // stops at 1, so five frames in all must give exactly 1 and not 1.5.
  EXPECT_NEAR(reader.deltaInput.x, 15.0f * kDt, 1e-5f);
  g.Frame(4);
  EXPECT_FLOAT_EQ(reader.deltaInput.x, 1.0f);
}

TEST_F(ReaderTest, PausedTheRecordFreezesAndSetPauseZeroesOnlyMoveAndLook) {
  keys.Key(engine::Key::W, true);
  keys.Key(engine::Key::Space, true);
  keys.Key(engine::Key::Z, true);
  g.Frame();
  // No look input is fed in this test, so the field is written by hand to give SetPause something
  // to clear.
  reader.lookCar = {1.0f, 1.0f};
  reader.SetPause(true);
  EXPECT_EQ(reader.moveCar, glm::vec2(0.0f));
  EXPECT_EQ(reader.lookCar, glm::vec2(0.0f));
  EXPECT_FLOAT_EQ(reader.handbr, 1.0f);
  EXPECT_FLOAT_EQ(reader.clutchInput, 1.0f);
  // Space goes up while the reader is paused. The record must still show the handbrake as pulled
  // after three frames, and it catches up on the first frame after the pause ends.
  keys.Key(engine::Key::Space, false);
  g.Frame(3);
  EXPECT_EQ(reader.moveCar, glm::vec2(0.0f));
  EXPECT_FLOAT_EQ(reader.handbr, 1.0f);
  reader.SetPause(false);
  g.Frame();
  // W was held all through the pause, so the move returns without a new press.
  EXPECT_EQ(reader.moveCar, glm::vec2(0.0f, 1.0f));
  EXPECT_FLOAT_EQ(reader.handbr, 0.0f);
  // The view lock zeroes move and look instead of reading.
  reader.isViewLock = true;
  g.Frame();
  EXPECT_EQ(reader.moveCar, glm::vec2(0.0f));
  // Z is still down: the lock clears move and look but leaves the clutch at 1.
  EXPECT_FLOAT_EQ(reader.clutchInput, 1.0f);
}

TEST_F(ReaderTest, ThePauseKeyOpensAndClosesThePauseScreenPausedOrNot) {
  // The record is frozen before the first press, so the pause key has to work independently of
  // isPause.
  reader.isPause = true;
  keys.Key(engine::Key::Escape, true);
  g.Frame();
  keys.Key(engine::Key::Escape, false);
  g.Frame();
  EXPECT_EQ(g.display->Count("ShowCanvas Pause"), 1);
  EXPECT_EQ(g.game->gameState, GameState::HOLD);
  // The release and the frame after it make this a second press; a key that stayed down would not
  // count as one.
  keys.Key(engine::Key::Escape, true);
  g.Frame();
  keys.Key(engine::Key::Escape, false);
  g.Frame();
  EXPECT_EQ(g.display->Count("HideCanvas Pause"), 1);
  EXPECT_EQ(g.game->gameState, GameState::GAME);
}

TEST_F(ReaderTest, EnablingAgainDoesNotAttachTheHandlersTwice) {
  // A frame runs after each switch, so both the disabled and the enabled state are lived through
  // before the next change.
  for (int i = 0; i < 2; ++i) {
    reader.SetEnabled(false);
    g.Frame();
    reader.SetEnabled(true);
    g.Frame();
  }
  EXPECT_EQ(reader.handlerAttachCount(), 1);
  keys.Key(engine::Key::Escape, true);
  g.Frame();
  keys.Key(engine::Key::Escape, false);
  g.Frame();
  // Once: shown, not shown and hidden again by a second copy of the handler.
  EXPECT_EQ(g.display->Count("ShowCanvas Pause"), 1);
  EXPECT_EQ(g.display->Count("HideCanvas Pause"), 0);
  // The handler toggles, so a second copy would undo the first within one press and leave the
  // state at GAME.
  EXPECT_EQ(g.game->gameState, GameState::HOLD);
  // Disabled, the reader's map reads nothing.
  reader.SetEnabled(false);
  keys.Key(engine::Key::W, true);
  g.Frame();
  // What is checked is the enabled flag of the action map; moveCar is not looked at.
  EXPECT_FALSE(reader.movement->enabled());
}

TEST_F(ReaderTest, OnFootTheDrivingActionsDoNothing) {
  reader.isPause = true;  // on foot
  // Puts the car's own state to occupied without going through the controller's GetInCar, so the
  // game still has the player at WALK.
  g.muscle.stats->SetInCar();
  // Each key is held for one frame and released for one, so the five count as separate presses. R
  // and G are the reset and exit keys used in the drive below.
  for (engine::Key k : {engine::Key::R, engine::Key::G, engine::Key::L, engine::Key::C, engine::Key::O}) {
    keys.Key(k, true);
    g.Frame();
    keys.Key(k, false);
    g.Frame();
  }
  EXPECT_FALSE(g.muscle.stats->isReset);
  EXPECT_EQ(g.game->playerActive, PlayerActive::WALK);
  EXPECT_EQ(g.game->gameState, GameState::GAME);
}

// --- a drive -----------------------------------------------------------------------------------

TEST(DrivingScene, GetInDriveOffStopAndGetOutWithTheEngineRunning) {
  // One continuous drive, where each stage relies on the state the last one left: speed for the
  // refused exit and reset, then a near standstill for the accepted exit.
  GameScene g({.secondCar = false});
  Devices keys(g.input);
  g.Frame(10);
  g.game->GetInCar();
  ASSERT_TRUE(g.muscle.stats->isStart);
  g.Run(1.0f);

  keys.Key(engine::Key::W, true);
  g.Run(4.0f);
  // GetKMHTrue() is in km/h, while GetKmh() is compared with limits in mph. 20 km/h is about 12.4
  // mph, well above the 5 mph exit limit.
  const float kph = g.game->GetKMHTrue();
  EXPECT_GT(kph, 20.0f);
  EXPECT_GT(g.muscle.body->transform().position().z, 5.0f);
  EXPECT_GT(g.game->odometr, 0.005f);
  // At speed the exit action does nothing.
  ASSERT_GE(g.game->GetKmh(), GameController::kGetOutMaxMph);
  keys.Key(engine::Key::G, true);
  g.Frame();
  keys.Key(engine::Key::G, false);
  EXPECT_EQ(g.game->playerActive, PlayerActive::DRIVE);

  // The reset too waits for 2 mph.
  keys.Key(engine::Key::R, true);
  g.Frame();
  keys.Key(engine::Key::R, false);
  EXPECT_FALSE(g.muscle.stats->isReset);

  keys.Key(engine::Key::W, false);
  keys.Key(engine::Key::S, true);
  // Caps the braking at 500 frames, 10 s, so a car that fails to slow down ends in a failed check
  // and not an endless loop. S is let go below 1 mph, because holding it at a standstill changes
  // into reverse.
  int frames = 0;
  while (g.game->GetKmh() >= 1.0f && frames++ < 500) g.Frame();
  keys.Key(engine::Key::S, false);
  keys.Key(engine::Key::Space, true);
  g.Run(0.5f);
  ASSERT_LT(g.game->GetKmh(), GameController::kGetOutMaxMph);
  // Taken before getting out. The body is kinematic afterwards, so the reading must be exactly the
  // same ten seconds later.
  const float odo = g.game->odometr;

  keys.Key(engine::Key::G, true);
  g.Frame();
  keys.Key(engine::Key::G, false);
  keys.Key(engine::Key::Space, false);
  EXPECT_EQ(g.game->playerActive, PlayerActive::WALK);
  EXPECT_TRUE(g.inputCar->isPause);
  EXPECT_TRUE(g.muscle.rb->isKinematic());
  EXPECT_FALSE(g.muscle.car->enabled());
  EXPECT_FALSE(g.muscle.bridge->enabled());
  EXPECT_TRUE(g.player->activeSelf());
  EXPECT_FALSE(g.camCar->sceneObject().activeSelf());
  EXPECT_EQ(g.display->Count("HideCarCanvas"), 1);
  const glm::vec3 exit = g.muscle.getOut->transform().position();
  // The player is put 0.3 above the car's exit point, not on it.
  EXPECT_NEAR(glm::distance(g.player->transform().position(), exit + glm::vec3(0, 0.3f, 0)), 0.0f, 1e-4f);

  // The engine keeps running: the standing car goes on burning fuel, and
  // the odometer stands.
  EXPECT_TRUE(g.muscle.stats->isStart);
  const float fuel = g.muscle.stats->fuelTank;
  g.Run(10.0f);
  // The standing engine burns 0.05 a second, so ten seconds take 0.5 from the tank.
  EXPECT_NEAR(g.muscle.stats->fuelTank, fuel - 10.0f * 0.05f, 1e-3f);
  EXPECT_FLOAT_EQ(g.game->odometr, odo);
}

TEST(DrivingScene, GetOutIsGatedAt5MphAndResetWorksFromTheKey) {
  struct Case {
    float mph;
    bool out;
  };
  GameScene g({.secondCar = false});
  Devices keys(g.input);
  g.Frame();
  // The limit is exclusive: 5.0 still refuses and 4.9 lets the player out. The accepted case comes
  // last and leaves the player on foot for the GetInCar that follows the loop.
  for (const Case c : {Case{5.0f, false}, Case{6.0f, false}, Case{4.9f, true}}) {
    SCOPED_TRACE(c.mph);
    g.game->GetInCar();
    ASSERT_EQ(g.game->playerActive, PlayerActive::DRIVE);
    g.Frame();
    // The speed is written straight into the stats and SetAdjust is called at once, with no frame
    // between them that could replace the value.
    g.muscle.stats->KMH = c.mph;
    g.game->SetAdjust();
    EXPECT_EQ(g.game->playerActive == PlayerActive::WALK, c.out);
    if (!c.out) g.game->GetOutCar();  // leave the car for the next case
  }
  g.game->GetInCar();
  g.Run(1.0f);
  // Read after a second of settling, so the rise measured below comes from the reset and not from
  // the springs.
  const float y = g.muscle.body->transform().position().y;
  keys.Key(engine::Key::R, true);
  g.Frame();
  keys.Key(engine::Key::R, false);
  EXPECT_TRUE(g.muscle.stats->isReset);
  EXPECT_GT(g.muscle.body->transform().position().y, y + 1.5f);
  g.Run(0.5f);
  // Half a second after the reset the body must be back under the physics, not held in the air.
  EXPECT_FALSE(g.muscle.rb->isKinematic());
}

}  // namespace
}  // namespace gametest
