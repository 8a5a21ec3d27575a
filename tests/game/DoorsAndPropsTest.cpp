// Doors (house, fridge, garage), the crouch height and the self-contained
// props, in the fixture scene.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Maths.h"
#include "game/world/DeactivateDelay.h"
#include "game/world/RbSleep.h"
#include "game/world/RotateX.h"
#include "tests/game/PlayRig.h"

namespace gametest {
namespace {

using Torvend::DeactivateDelay;
using Torvend::SoundHook;

// Works doors, the crouch height and small props the way a player would, then checks angles,
// heights and flags after measured stretches of simulated time. House and fridge doors turn a
// pivot over a fixed time, whereas garage doors hand the movement to a clip player and follow its
// state. Run lengths are chosen to land just before or just after the end of a movement, and they
// add up within a test. Angles are compared through DeltaAngle because a pivot turned to -90 reads
// back as 270. Door sounds are counted through the scene's recording hooks.
float Yaw(const engine::SceneObject& pivot) { return pivot.transform().localEulerAngles().y; }
// The same, from -180 to 180.
float SignedYaw(const engine::SceneObject& pivot) { return engine::DeltaAngle(0.0f, Yaw(pivot)); }

// A garage door: its clips lift the door panel 2.5 m in 1 s and lower it.
engine::ClipPlayer& Garage(engine::Scene& s, DoorHandle*& handle, bool openStart, bool withClips = true) {
  engine::SceneObject& o = s.CreateObject("GarageDoor");
  o.transform().SetPosition({-40.0f, 0.0f, 0.0f});
  // The name has to match the "Panel" target in the clips below, which is how their curves find
  // this object.
  engine::SceneObject& panel = s.CreateObject("Panel", &o.transform());
  panel.AddComponent<engine::BoxCollider>(glm::vec3(3.0f, 2.5f, 0.1f));
  auto& clips = o.AddComponent<engine::ClipPlayer>();
  // Without clips the object still has its clip player, a different case from a door with no
  // player at all; both are tested.
  if (withClips) {
    engine::PoseClip open{DoorHandle::kOpenClip, {{"Panel", engine::PoseChannel::PositionY,
                                                   engine::Curve::Linear(0.0f, 0.0f, 1.0f, 2.5f)}}};
    // Starts at the 2.5 m where the opening clip ends, so the panel does not jump when the
    // direction changes.
    engine::PoseClip close{DoorHandle::kCloseClip, {{"Panel", engine::PoseChannel::PositionY,
                                                     engine::Curve::Linear(0.0f, 2.5f, 1.0f, 0.0f)}}};
    clips.AddClip(open);
    clips.AddClip(close);
  }
  handle = &o.AddComponent<DoorHandle>();
  handle->isGarage = true;
  handle->openStart = openStart;
  return clips;
}

struct Doors : ::testing::Test {
  PlayScene p;
  DoorHandle& door = *p.rig.door;
  engine::SceneObject& pivot = *p.rig.doorPivot;
  void SetUp() override {
    // The player stands on the door's -z side, facing +z.
    const glm::vec3 handle = door.offsetObj->position();
    // Where the player stands decides which way the door swings, so the fixture fixes a side: 1.2
    // m from the handle towards -z.
    p.rig.Aim(handle + glm::vec3(0.0f, 0.0f, -1.2f), handle);
    p.Frame();
  }
};

TEST_F(Doors, AHouseDoorSwingsAwayFromThePlayerIn15sAndEndsItsTurn) {
  door.HandleDoor();
  EXPECT_TRUE(door.isOpen);
  EXPECT_TRUE(door.isHandle);
  // 90 degrees in 1.5 s is 60 a second, so 0.76 s gives 45.6 degrees, inside the tolerance around
  // 45. The second run ends at 1.52 s, just past the end of the turn.
  p.Run(0.76f);
  EXPECT_NEAR(engine::DeltaAngle(Yaw(pivot), -45.0f), 0.0f, 1.5f) << "half way, at an even pace";
  p.Run(0.76f);
  EXPECT_NEAR(engine::DeltaAngle(Yaw(pivot), -90.0f), 0.0f, 1e-3f);
  EXPECT_FALSE(door.isHandle) << "the turn ends by time, though 270 never reads back as -90";
  // The leaf went to the far side: its free end is now on the +z side.
  const glm::vec3 leaf = door.transform().position() - pivot.transform().position();
  EXPECT_GT(leaf.z, 0.4f);
  // Either of two neighbouring sound numbers may be played, so their counts are added; the sum of
  // one means the swing sounded once.
  EXPECT_EQ(p.Count(SoundHook::kHouseDoor) + p.Count(SoundHook::kHouseDoor + 1), 1);

  door.HandleDoor();
  EXPECT_FALSE(door.isOpen);
  p.Run(1.52f);
  EXPECT_NEAR(engine::DeltaAngle(Yaw(pivot), 0.0f), 0.0f, 1e-3f);
  EXPECT_FALSE(door.isHandle);
}

TEST_F(Doors, FromTheOtherSideTheDoorSwingsTheOtherWay) {
  const glm::vec3 handle = door.offsetObj->position();
  p.rig.Aim(handle + glm::vec3(0.0f, 0.0f, 1.2f), handle);
  door.HandleDoor();
  p.Run(1.6f);
  EXPECT_NEAR(engine::DeltaAngle(Yaw(pivot), 90.0f), 0.0f, 1e-3f);
  door.isReverseDoor = true;
  // The door is still open from the first turn, so this call only shuts it. The next one opens it
  // again and shows the effect of the reversed flag, with the player still on the same side.
  door.HandleDoor();
  p.Run(1.6f);
  door.HandleDoor();
  p.Run(1.6f);
  EXPECT_NEAR(engine::DeltaAngle(Yaw(pivot), -90.0f), 0.0f, 1e-3f) << "a reversed door swings the other way";
}

TEST_F(Doors, ToggledHalfWayTheDoorTurnsBackFromWhereItStands) {
  door.HandleDoor();
  p.Run(0.76f);
  const float halfWay = SignedYaw(pivot);
  ASSERT_NEAR(halfWay, -45.6f, 1.0f);
  door.HandleDoor();
  p.Frame();
  EXPECT_LT(std::abs(SignedYaw(pivot) - halfWay), 2.0f) << "no jump";
  // With the single frame above this makes 0.76 s, about half of the 1.5 s. The way back takes the
  // full time even for a shorter arc, so it runs slower than the opening: about 22.8 of 45.6
  // degrees are left.
  p.Run(0.74f);
  EXPECT_NEAR(SignedYaw(pivot), halfWay * 0.5f, 2.0f) << "back over 1.5 s from where it stood";
  p.Run(0.8f);
  EXPECT_NEAR(engine::DeltaAngle(Yaw(pivot), 0.0f), 0.0f, 1e-3f);
  EXPECT_FALSE(door.isHandle);
}

TEST_F(Doors, AFridgeDoorOpensToMinus120AboutZ) {
  DoorHandle& fridge = *p.rig.fridge;
  fridge.HandleDoor();
  p.Run(1.6f);
  const glm::vec3 e = p.rig.fridgePivot->transform().localEulerAngles();
  // This door turns about z, and the y check makes sure that the house door's axis is left alone.
  EXPECT_NEAR(engine::DeltaAngle(e.z, -120.0f), 0.0f, 1e-3f);
  EXPECT_NEAR(engine::DeltaAngle(e.y, 0.0f), 0.0f, 1e-3f);
  EXPECT_FALSE(fridge.isHandle);
  fridge.HandleDoor();
  p.Run(1.6f);
  EXPECT_NEAR(engine::DeltaAngle(p.rig.fridgePivot->transform().localEulerAngles().z, 0.0f), 0.0f, 1e-3f);
}

TEST_F(Doors, LayingTheHouseOutShutsAnOpenDoorAtOnce) {
  door.HandleDoor();
  p.Run(0.5f);
  // Called 0.5 s into the swing, at about 30 degrees, so it has to drop the running turn as well
  // as put the pivot back.
  door.SetInit();
  EXPECT_FALSE(door.isOpen);
  EXPECT_FALSE(door.isHandle);
  EXPECT_NEAR(engine::DeltaAngle(Yaw(pivot), 0.0f), 0.0f, 1e-4f);
  p.Run(1.0f);
  EXPECT_NEAR(engine::DeltaAngle(Yaw(pivot), 0.0f), 0.0f, 1e-4f) << "no turn goes on afterwards";
}

TEST(Garage, IgnoresTheInteractWhileItsClipPlaysAndSoundsOnlyOnClosing) {
  DoorHandle* garage = nullptr;
  engine::ClipPlayer* clips = nullptr;
  // The setup callback runs while the scene is being built and fills both pointers through the
  // captured references, so they can be used once p exists.
  PlayScene p({}, [&](PlayScene& s) { clips = &Garage(*s.g.building, garage, false); });
  p.Frame();
  garage->HandleDoor();
  EXPECT_TRUE(garage->isOpen);
  EXPECT_TRUE(clips->IsPlaying(DoorHandle::kOpenClip));
  EXPECT_TRUE(p.hooks->sounds.empty());
  p.Run(0.5f);
  garage->HandleDoor();
  EXPECT_TRUE(garage->isOpen) << "ignored while the clip plays";
  p.Run(0.6f);
  // The clip lasts 1 s and 1.1 s have passed. Were it still playing, the next call would be
  // ignored and the checks after it would mislead.
  ASSERT_FALSE(clips->IsPlaying());
  garage->HandleDoor();
  EXPECT_FALSE(garage->isOpen);
  EXPECT_TRUE(clips->IsPlaying(DoorHandle::kCloseClip));
  // The count covers the whole test. No sound had been recorded after opening, so the single one
  // belongs to the closing.
  EXPECT_EQ(p.Count(SoundHook::kHouseDoor) + p.Count(SoundHook::kHouseDoor + 1), 1);
}

TEST(Garage, OpenAtStartOnlyWithItsClipAndShutByTheLayoutThroughItsClip) {
  struct Case {
    const char* name;
    bool clips;
    bool open;
  };
  for (const Case c : {Case{"with clips", true, true}, Case{"without a clip player's clips", false, false}}) {
    SCOPED_TRACE(c.name);
    DoorHandle* garage = nullptr;
    engine::ClipPlayer* player = nullptr;
    PlayScene p({}, [&](PlayScene& s) { player = &Garage(*s.g.building, garage, true, c.clips); });
    p.Frame();
    // With nothing to play, openStart is ignored and the door counts as shut, so the flag cannot
    // disagree with where the panel stands.
    EXPECT_EQ(garage->isOpen, c.open);
    p.Run(1.1f);
    garage->SetInit();
    EXPECT_FALSE(garage->isOpen);
    // The layout marks the garage shut at once, but the panel comes down through the closing clip,
    // which can play only if the clip was added.
    EXPECT_EQ(player->IsPlaying(DoorHandle::kCloseClip), c.clips);
  }
  // No clip player at all: a door marked open at start stays shut.
  PlayScene p({}, [](PlayScene& s) { s.rig.door->openStart = true; });
  p.Frame();
  EXPECT_FALSE(p.rig.door->isOpen);
}

// --- crouching ------------------------------------------------------------------------------

struct Crouch : ::testing::Test {
  PlayScene p;
  HeightChanger& h = *p.rig.height;
  float Height() const { return p.rig.view->transform().localPosition().y; }
  void SetUp() override { p.Frame(); }
};

TEST_F(Crouch, ASecondRequestDuringTheChangeOnlyKicksAThirdAfterItRaises) {
  const float full = Height();
  ASSERT_FLOAT_EQ(h.startOffset, full);
  h.ChangeHeight();
  p.Run(0.3f);
  // Comes 0.3 s into the change. isUp is true while the view is lowered, so its staying true means
  // this call did not turn the movement round.
  h.ChangeHeight();
  EXPECT_TRUE(h.isUp) << "the second request changed nothing";
  // 0.54 s in all, just past the end of the change, with the view at half its full height. Only
  // now is a request accepted again.
  p.Run(0.24f);
  EXPECT_TRUE(h.isComplete);
  EXPECT_NEAR(Height(), full * 0.5f, 1e-4f);
  h.ChangeHeight();
  EXPECT_FALSE(h.isUp);
  p.Run(0.54f);
  EXPECT_NEAR(Height(), full, 1e-4f);
}

TEST_F(Crouch, GettingInPutsTheViewBackAtFullHeightAtOnceEvenMidChange) {
  const float full = Height();
  h.ChangeHeight();
  p.Run(0.6f);
  ASSERT_NEAR(Height(), full * 0.5f, 1e-4f);
  p.game().GetInCar();
  EXPECT_FLOAT_EQ(Height(), full);
  EXPECT_FALSE(h.isUp);
  p.game().GetOutCar();
  // Mid-change: the tween is stopped, so it cannot pull the view down after.
  h.ChangeHeight();
  // Stops part of the way down. The 0.6 s after getting in would be enough for a tween left
  // running to finish, so an unchanged height shows that it was stopped.
  p.Run(0.2f);
  p.game().GetInCar();
  p.Run(0.6f);
  EXPECT_FLOAT_EQ(Height(), full);
  // A stopped change has to be marked complete as well, or the next request would be ignored as
  // one made during a change.
  EXPECT_TRUE(h.isComplete);
  p.game().GetOutCar();
  h.ChangeHeight();
  EXPECT_TRUE(h.isUp) << "the next request lowers again";
}

// --- props -------------------------------------------------------------------------------------

TEST(Props, ABumpedPropIsBackInItsPlace10sLaterAndFurtherBumpsDoNotReschedule) {
  RbSleep* prop = nullptr;
  engine::RigidBody* ball = nullptr;
  PlayScene p({}, [&](PlayScene& s) {
    engine::Scene& sc = *s.g.building;
    engine::SceneObject& crate = Box(sc, "Crate", nullptr, {-50.0f, 0.26f, 0.0f}, glm::vec3(0.5f), 0, false);
    crate.AddComponent<engine::RigidBody>().SetMass(10.0f);
    prop = &crate.AddComponent<RbSleep>();
    engine::SceneObject& bumper = Box(sc, "Bumper", nullptr, {-52.0f, 0.3f, 0.0f}, glm::vec3(0.4f), 0, false);
    bumper.SetTag("Player");
    ball = &bumper.AddComponent<engine::RigidBody>();
    ball->SetMass(80.0f);
  });
  p.Frame();
  // The resting place is noted after the first frame and before the push; the return is compared
  // with it to within 0.1 mm.
  const glm::vec3 rest = prop->transform().localPosition();
  EXPECT_TRUE(prop->isActive);
  ball->SetVelocity({6.0f, 0.0f, 0.0f});
  float t = 0.0f;
  // Waits for the contact itself, not a fixed time, so the 10 s are counted from the bump. The 2 s
  // limit ends the loop if the two never touch.
  while (prop->isActive && t < 2.0f) {
    p.Frame();
    t += kDt;
  }
  ASSERT_FALSE(prop->isActive) << "the bump was seen";
  p.Run(1.0f);
  EXPECT_GT(glm::distance(prop->transform().localPosition(), rest), 0.2f) << "knocked away";
  // More bumps while loose: the return stays 10 s after the first.
  ball->transform().SetPosition(prop->transform().position() - glm::vec3(1.5f, 0.0f, 0.0f));
  ball->SetVelocity({6.0f, 0.0f, 0.0f});
  p.Run(8.9f);  // 9.9 s after the first bump
  EXPECT_FALSE(prop->isActive);
  p.Run(0.2f);
  EXPECT_TRUE(prop->isActive);
  EXPECT_LT(glm::distance(prop->transform().localPosition(), rest), 1e-4f);
  // Back in place, the crate is held by its kinematic flag again, ready for the next bump.
  EXPECT_TRUE(prop->rb->isKinematic());
}

TEST(Props, ASpinnerTurnsAboutItsOwnXAndAnEffectSwitchesItselfOff2sAfterEachEnable) {
  RotateX* spinner = nullptr;
  DeactivateDelay* effect = nullptr;
  PlayScene p({}, [&](PlayScene& s) {
    engine::SceneObject& fan = s.g.building->CreateObject("Fan");
    // The fan is yawed by 90 degrees so that its own x axis differs from the world's; otherwise a
    // turn about the wrong one would pass unnoticed.
    fan.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    spinner = &fan.AddComponent<RotateX>();
    spinner->speedX = 90.0f;
    effect = &s.g.building->CreateObject("Effect").AddComponent<DeactivateDelay>();
  });
  const glm::quat start = spinner->transform().localRotation();
  p.Run(1.0f);
  // Multiplying on the right applies the turn in the fan's own axes: 90 degrees a second for 1 s.
  const glm::quat want = start * engine::QuatFromEuler({90.0f, 0.0f, 0.0f});
  // A quaternion and its negative are the same rotation, hence the absolute value; near 1 means
  // the two agree.
  EXPECT_GT(std::abs(glm::dot(spinner->transform().localRotation(), want)), 0.9999f);
  EXPECT_TRUE(effect->sceneObject().activeSelf());
  p.Run(1.1f);
  EXPECT_FALSE(effect->sceneObject().activeSelf());
  // Enabling it again starts a new 2 s delay: still on after 1.9 s, off by 2.1 s.
  effect->sceneObject().SetActive(true);
  p.Run(1.9f);
  EXPECT_TRUE(effect->sceneObject().activeSelf());
  p.Run(0.2f);
  EXPECT_FALSE(effect->sceneObject().activeSelf());
}

}  // namespace
}  // namespace gametest
