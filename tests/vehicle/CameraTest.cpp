// The vehicle cameras: the changer's order, parenting and guards; the chase
// camera's pose, damping and reverse flip; the in-car camera's limits and
// re-centring; the orbit camera's rates and limits. The cars are real cars
// on real Bullet; the game is a recording stand-in.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "CarScene.h"
#include "FakeVehicleHost.h"
#include "engine/core/Maths.h"
#include "engine/core/Runtime.h"
#include "engine/physics/RigidBody.h"
#include "vehicle/cameras/CameraChanger.h"
#include "vehicle/cameras/ChaseCamera.h"
#include "vehicle/cameras/FixedCamera.h"
#include "vehicle/cameras/OrbitCamera.h"

namespace {

using namespace Pandrel::Vexa::Camera;
using Pandrel::Vexa::Physics::Transmission;

// The chase camera's damping share of 5 * dt comes to 1/12 at this frame time, which sets how many
// frames the tests below need for settling.
constexpr float kFrame = 1.0f / 60.0f;

// The shortest turn between two headings, degrees.
float AngleGap(float a, float b) { return std::abs(engine::DeltaAngle(a, b)); }

// One car on flat ground, and the vehicle camera object with its changer and
// three cameras (chase, in-car, orbit), as the Game scene holds them.
struct Rig {
  engine::Runtime rt;
  // The host has to exist before the constructor body loads the scene, because the changer reports
  // its first selection to it during that load.
  vehicletest::FakeVehicleHost host;
  cartest::CarRig car;
  engine::SceneObject* cameraObject = nullptr;
  engine::Transform* outside = nullptr;
  engine::Transform* anchors[2] = {};
  CameraChanger* changer = nullptr;
  ChaseCamera* chase = nullptr;
  FixedCamera* fixed = nullptr;
  OrbitCamera* orbit = nullptr;

  explicit Rig(cartest::CarOptions o = {}, bool withCameras = true) {
    // The target car is static state of CameraBase, shared between tests, so it is cleared before
    // the rig is built and again when it is destroyed.
    CameraBase::SetTargetCar(nullptr);
    // The callback fills the rig's pointers while the scene is being built, so they are valid once
    // LoadCarScene has returned.
    car = cartest::LoadCarScene(rt, o, [this, withCameras](engine::Scene& s) {
      cartest::AddFlatGround(s);
      outside = &s.CreateObject("Outside").transform();
      anchors[0] = &s.CreateObject("AnchorMuscle").transform();
      anchors[0]->SetPosition({0.3f, 1.1f, 0.2f});
      anchors[1] = &s.CreateObject("AnchorSuv").transform();
      // The second anchor lies some 20 m from the first, so a camera attached to the wrong one
      // cannot pass a position check.
      anchors[1]->SetPosition({-20.0f, 1.4f, 5.0f});
      cameraObject = &s.CreateObject("CarCamera");
      // An arbitrary pose away from the origin lets the tests tell a camera that kept its place
      // from one that was reset.
      cameraObject->transform().SetPosition({3.0f, 4.0f, -9.0f});
      changer = &cameraObject->AddComponent<CameraChanger>();
      chase = &cameraObject->AddComponent<ChaseCamera>();
      fixed = &cameraObject->AddComponent<FixedCamera>();
      // Of the three cameras just this one is marked fixed. It is the one the tests expect on a
      // car's anchor and reported to the host with false.
      fixed->isFixed = true;
      orbit = &cameraObject->AddComponent<OrbitCamera>();
      // The order in this list gives the indexes used throughout: 0 chase, 1 in-car, 2 orbit.
      if (withCameras) changer->SetCameras({chase, fixed, orbit});
      // Slot 0 is the parent for the in-car view and slot 1 the one for outside views.
      // SetParent(i) puts entry i of parentHood into slot 0. Both lists must be filled before the
      // first selection, which already attaches the camera object to slot 1.
      changer->camParent = {anchors[0], outside};
      changer->parentHood = {anchors[0], anchors[1]};
    });
  }
  ~Rig() { CameraBase::SetTargetCar(nullptr); }

  // The flags come in the same order as the changer's list, so position i answers for camera index
  // i.
  std::vector<bool> Enabled() const { return {chase->enabled(), fixed->enabled(), orbit->enabled()}; }
  glm::vec3 CenterOfMass() const { return car.rigidbody->worldCenterOfMass(); }
};

// --- the changer ----------------------------------------------------------------------------

TEST(CameraChanger, SelectsTheFirstCameraOnCreationAndTellsTheGame) {
  Rig r;
  EXPECT_EQ(r.changer->SelectedCameraIndex(), 0);
  EXPECT_EQ(r.changer->SelectedCamera(), r.chase);
  EXPECT_EQ(r.Enabled(), (std::vector<bool>{true, false, false}));
  // Comparing the whole list also proves that the first selection is reported just once.
  EXPECT_EQ(r.host.tachoCalls, (std::vector<bool>{true}));
  EXPECT_EQ(r.cameraObject->transform().parent(), r.outside);
}

TEST(CameraChanger, CyclesForwardAndBackwardThroughTheList) {
  struct Case {
    bool forward;
    int expect;
    std::vector<bool> enabled;
    bool tacho;  // false for the in-car view
  };
  const Case cases[] = {
      {true, 1, {false, true, false}, false}, {true, 2, {false, false, true}, true},
      {true, 0, {true, false, false}, true},  // past the last: the first
      {false, 2, {false, false, true}, true},  // back from the first: the last
      {false, 1, {false, true, false}, false},
  };
  // One rig serves all the cases, so each starts where the one before it ended: 0, 1, 2, 0, 2, 1.
  Rig r;
  for (const Case& c : cases) {
    if (c.forward)
      r.changer->ChangeToNextCamera();
    else
      r.changer->ChangeToPrevCamera();
    EXPECT_EQ(r.changer->SelectedCameraIndex(), c.expect);
    EXPECT_EQ(r.Enabled(), c.enabled) << "exactly one camera runs";
    EXPECT_EQ(r.host.tachoCalls.back(), c.tacho);
  }
  // One report from the selection on creation plus five changes make six.
  EXPECT_EQ(r.host.tachoCalls.size(), 1u + std::size(cases)) << "one report per change";
}

TEST(CameraChanger, TheInCarCameraSitsExactlyOnTheAnchorAndOutsideCamerasKeepTheWorldPose) {
  Rig r;
  engine::Transform& cam = r.cameraObject->transform();
  r.changer->ChangeCamera(1);
  EXPECT_EQ(cam.parent(), r.anchors[0]);
  // The comparison is exact because the local position has to be set to zero, not worked out from
  // world coordinates.
  EXPECT_EQ(cam.localPosition(), glm::vec3(0.0f));
  EXPECT_LT(glm::distance(cam.position(), r.anchors[0]->position()), 1e-5f);

  // The other car's anchor is only recorded; the object moves at the next
  // change to the in-car camera.
  r.changer->SetParent(1);
  EXPECT_EQ(cam.parent(), r.anchors[0]);
  // At this point the camera still stands on the first anchor. Moving it under another parent must
  // recompute its local pose so that the world position does not jump.
  const glm::vec3 before = cam.position();
  r.changer->ChangeCamera(2);
  EXPECT_EQ(cam.parent(), r.outside);
  EXPECT_LT(glm::distance(cam.position(), before), 1e-5f) << "world pose kept until the camera's step";
  r.changer->ChangeCamera(1);
  EXPECT_EQ(cam.parent(), r.anchors[1]);
  EXPECT_LT(glm::distance(cam.position(), r.anchors[1]->position()), 1e-5f);
}

TEST(CameraChanger, IgnoresIndexesOutsideItsLists) {
  Rig r;
  // Starting from the last camera exposes a bad index that falls back to 0, which would go
  // unnoticed if camera 0 were already selected.
  r.changer->ChangeCamera(2);
  for (int bad : {-1, 3, 100}) {
    SCOPED_TRACE(bad);
    r.changer->ChangeCamera(bad);
    EXPECT_EQ(r.changer->SelectedCameraIndex(), 2);
    EXPECT_EQ(r.Enabled(), (std::vector<bool>{false, false, true}));
    // parentHood has two entries, so all three values lie outside it as well.
    r.changer->SetParent(bad);
    EXPECT_EQ(r.changer->camParent[0].get(), r.anchors[0]) << "no such car: the anchor stays";
  }
  // The two reports are the selection on creation and the change to camera 2; a rejected index
  // must not tell the host anything.
  EXPECT_EQ(r.host.tachoCalls.size(), 2u);
}

TEST(CameraChanger, AnEmptyListSelectsNothingAndCyclesNowhere) {
  Rig r({}, /*withCameras=*/false);
  EXPECT_EQ(r.changer->SelectedCamera(), nullptr);
  // With no entries there is no index to wrap round to, so cycling must leave the selection as it
  // is.
  r.changer->ChangeToNextCamera();
  r.changer->ChangeToPrevCamera();
  r.changer->ChangeCamera(0);
  EXPECT_EQ(r.changer->SelectedCamera(), nullptr);
  EXPECT_TRUE(r.host.tachoCalls.empty());
  r.changer->SetTargetCar(r.car.car);
  EXPECT_EQ(CameraBase::TargetCar(), nullptr) << "no camera to take the car";
}

TEST(CameraChanger, OneTargetCarIsSharedByEveryCameraAndReadsNoneOnceGone) {
  // The rig lives on the heap so that it can be destroyed in the middle of the test.
  auto r = std::make_unique<Rig>();
  r->changer->SetTargetCar(r->car.car);
  EXPECT_EQ(r->chase->TargetCar(), r->car.car);
  EXPECT_EQ(r->orbit->TargetCar(), r->car.car);
  EXPECT_EQ(r->changer->TargetCar(), r->car.car);
  r.reset();
  EXPECT_EQ(CameraBase::TargetCar(), nullptr);
}

// --- the chase camera -------------------------------------------------------------------------

TEST(ChaseCamera, StandsBehindAndAboveTheCarLookingAtItsCentre) {
  for (float yaw : {0.0f, 90.0f, -135.0f, 200.0f}) {
    SCOPED_TRACE(yaw);
    cartest::CarOptions o;
    o.rotation = engine::QuatFromEuler({0.0f, yaw, 0.0f});
    Rig r(o);
    r.changer->SetTargetCar(r.car.car);
    r.chase->Follow(1.0f);  // every damping share reaches 1: the settled pose
    const glm::vec3 p = r.CenterOfMass();
    const glm::vec3 fwd = r.car.car->transform().forward();
    // The heading is flattened to the ground plane, so a slight pitch of the car on its springs
    // does not shorten the 6 m expected behind it.
    const glm::vec3 flatFwd = glm::normalize(glm::vec3(fwd.x, 0.0f, fwd.z));
    const glm::vec3 cam = r.cameraObject->transform().position();
    EXPECT_NEAR(cam.y, p.y + 2.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(glm::vec2(cam.x, cam.z), glm::vec2(p.x, p.z) - 6.0f * glm::vec2(flatFwd.x, flatFwd.z)),
                0.0f, 1e-3f);
    // The aim point is 1 m above the centre of mass, so from 2 m above it the camera looks
    // slightly down.
    const glm::vec3 look = glm::normalize(p + glm::vec3(0, 1, 0) - cam);
    // A cosine of 0.99999 allows about a quarter of a degree.
    EXPECT_GT(glm::dot(r.cameraObject->transform().forward(), look), 0.99999f);
  }
}

// At dt 0.02 the share is 0.1. From 350° to 10° the short way is +20°, so the heading moves 2° to
// 352°; from 10° to 350° it is -20°, giving 8°. At dt 0.5 the share would be 2.5 and is held at 1,
// so the camera lands on 90° without overshooting.
TEST(ChaseCamera, HeadingAndHeightStepByTheirDampingShare) {
  struct Case {
    float cameraYaw, carYaw, dt, heading;
  };
  // share = 5 * dt, the shorter way round.
  const Case cases[] = {{0, 90, 0.02f, 9},    {350, 10, 0.02f, 352}, {10, 350, 0.02f, 8},
                        {0, 180, 0.02f, 18},  {0, 90, 0.5f, 90},     {270, 0, 0.1f, 315}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cameraYaw << " -> " << c.carYaw << " dt " << c.dt);
    cartest::CarOptions o;
    o.rotation = engine::QuatFromEuler({0.0f, c.carYaw, 0.0f});
    Rig r(o);
    r.changer->SetTargetCar(r.car.car);
    engine::Transform& cam = r.cameraObject->transform();
    cam.SetPositionAndRotation({0.0f, 10.0f, -8.0f}, engine::QuatFromEuler({20.0f, c.cameraYaw, 0.0f}));
    const float p = r.CenterOfMass().y;
    r.chase->Follow(c.dt);
    // Comparing by the shortest turn lets readings such as -8 and 352 count as the same heading.
    EXPECT_LT(AngleGap(cam.eulerAngles().y, c.heading), 1e-2f) << cam.eulerAngles().y;
    const float share = std::min(5.0f * c.dt, 1.0f);
    // Height closes the same share of its gap: from 10 m towards 2 m above the centre of mass, a
    // tenth of the way at dt 0.02.
    EXPECT_NEAR(cam.position().y, 10.0f + (p + 2.0f - 10.0f) * share, 1e-3f);
  }
}

// The flip has memory, so the order of the cases matters. It turns on when reverse is engaged and
// the car is no longer rolling forward fast, and off when reverse is left and the backward roll
// has slowed. At -10 km/h in first gear the view stays in front because it was there before; at -4
// it goes back.
TEST(ChaseCamera, SwingsToTheFrontWhileReversingAndBackOnceOutOfReverse) {
  Rig r;
  r.changer->SetTargetCar(r.car.car);
  Pandrel::Vexa::Physics::CarController& car = *r.car.car;
  struct Case {
    int gear;
    float forwardKPH;
    bool flip;
  };
  const Case cases[] = {
      {1, 0.0f, false},
      {Transmission::ReverseGear, 10.0f, false},  // still rolling on forward too fast
      {Transmission::ReverseGear, 3.0f, true},    // shifted into reverse at 3 km/h
      {Transmission::ReverseGear, -20.0f, true},  // reversing
      {1, -10.0f, true},                          // out of reverse, still rolling back fast
      {1, -4.0f, false},                          // slow enough: back behind
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gear " << c.gear << " at " << c.forwardKPH << " km/h");
    // Setting the gear on the transmission skips the timed change, so the new gear counts from the
    // first Follow.
    car.Transmission().SetGear(c.gear);
    // No physics step runs inside the loop, just Follow, so the speed set here holds for the whole
    // case.
    r.car.rigidbody->SetVelocity(car.transform().forward() * (c.forwardKPH / 3.6f));
    r.car.rigidbody->SetAngularVelocity(glm::vec3(0.0f));
    ASSERT_NEAR(car.ForwardSpeedKPH(), c.forwardKPH, 0.01f);
    // Two seconds of frames: the view settles on its side of the car.
    float firstStep = -1.0f;
    const float before = r.cameraObject->transform().eulerAngles().y;
    // Each frame leaves 11/12 of the remaining turn. After 120 frames well under a hundredth of a
    // degree is left of a half turn.
    for (int i = 0; i < 120; ++i) {
      r.chase->Follow(kFrame);
      if (i == 0) firstStep = AngleGap(r.cameraObject->transform().eulerAngles().y, before);
    }
    EXPECT_EQ(r.chase->Flip(), c.flip);
    const glm::vec3 toCamera = r.cameraObject->transform().position() - r.CenterOfMass();
    // The projection on the car's forward axis is near +6 m in front and -6 m behind, so a limit
    // of 5 separates the sides clearly.
    const float side = glm::dot(toCamera, car.transform().forward());
    if (c.flip)
      EXPECT_GT(side, 5.0f) << "in front of the car";
    else
      EXPECT_LT(side, -5.0f) << "behind the car";
    // A half turn starts with 180 / 12 = 15° in the first frame, just under this limit; a jump
    // would show the full 180°.
    EXPECT_LT(firstStep, 20.0f) << "the view swings over frames, it does not jump";
  }
}

TEST(ChaseCamera, FollowsTheDirectionOfTravelWhenAsked) {
  Rig r;
  r.changer->SetTargetCar(r.car.car);
  r.chase->SetFollowVelocity(true);
  // Sliding sideways along +x at 36 km/h while the car faces +z.
  r.car.rigidbody->SetVelocity({10.0f, 0.0f, 0.0f});
  // Three seconds of frames leave practically nothing of the 90° between the car's heading and its
  // direction of travel.
  for (int i = 0; i < 180; ++i) r.chase->Follow(kFrame);
  EXPECT_LT(AngleGap(r.cameraObject->transform().eulerAngles().y, 90.0f), 0.5f);
  EXPECT_NEAR(r.chase->VelocityDirection().x, 1.0f, 1e-3f);
  // Standing still in reverse: no flip in this mode; the heading is from
  // the camera to the car.
  r.car.car->Transmission().SetGear(Transmission::ReverseGear);
  r.car.rigidbody->SetVelocity(glm::vec3(0.0f));
  // At rest the velocity gives no direction. The camera settled behind the car along -x, so the
  // line from it to the car still points along +x and the view does not turn.
  r.chase->Follow(kFrame);
  EXPECT_FALSE(r.chase->Flip());
  EXPECT_NEAR(r.chase->VelocityDirection().x, 1.0f, 1e-2f) << "the camera stood behind along -x";
}

TEST(ChaseCamera, DoesNothingWithoutATargetCar) {
  Rig r;
  const glm::vec3 at = r.cameraObject->transform().position();
  // With a target, a step of one second would bring the camera all the way to its settled pose, so
  // an unchanged position shows that nothing was applied.
  r.chase->Follow(1.0f);
  EXPECT_EQ(r.cameraObject->transform().position(), at);
}

// --- the in-car camera -------------------------------------------------------------------------

TEST(FixedCamera, LookInputTurnsOneDegreePerUnitAndStopsAtTheLimits) {
  Rig r;
  r.changer->SetTargetCar(r.car.car);
  FixedCamera& f = *r.fixed;
  struct Case {
    glm::vec2 look;
    int frames;
    float x, y;
  };
  // The cases run on from one another: after 40° right, 80 of the 200 frames reach -40° and the
  // rest press against the limit. Positive y input looks up and lowers orbitY, so the range runs
  // from -30 up to 50.
  const Case cases[] = {
      {{1.0f, 0.0f}, 10, 10.0f, 0.0f},    // ten frames, ten degrees right
      {{1.0f, 0.0f}, 60, 40.0f, 0.0f},    // past 40: held at 40
      {{-1.0f, 0.0f}, 200, -40.0f, 0.0f},  // and at -40 the other way
      {{0.0f, 1.0f}, 100, -40.0f, -30.0f},  // up looks up, to 30 degrees
      {{0.0f, -1.0f}, 200, -40.0f, 50.0f},  // down to 50
  };
  for (const Case& c : cases) {
    for (int i = 0; i < c.frames; ++i) {
      f.GatherLook(c.look);
      // GatherLook hands in the input and Follow applies it. The speed of 0 keeps re-centring out
      // of this test, so orbitX stays at -40 while just y is turned.
      f.Follow(kFrame, 0.0f);
    }
    EXPECT_FLOAT_EQ(f.orbitX, c.x);
    EXPECT_FLOAT_EQ(f.orbitY, c.y);
  }
}

TEST(FixedCamera, ReCentresAfterTwoIdleSecondsOnlyAbove30KPH) {
  struct Case {
    float kph, idleSeconds;
    bool centred;
  };
  // Both limits are bracketed. At 50 km/h, 1.9 s is too short and 2.1 s is enough; 31 km/h is fast
  // enough, while exactly 30 is not, however long the wait.
  const Case cases[] = {{50, 1.9f, false}, {50, 2.1f, true}, {31, 2.1f, true},
                        {30, 5.0f, false}, {20, 10.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kph << " km/h, idle " << c.idleSeconds << " s");
    Rig r;
    r.changer->SetTargetCar(r.car.car);
    FixedCamera& f = *r.fixed;
    for (int i = 0; i < 25; ++i) {
      // 25 frames of this input give 25° to the right and 10° down, so both angles have something
      // to lose.
      f.GatherLook({1.0f, -0.4f});
      f.Follow(kFrame, c.kph);
    }
    ASSERT_FLOAT_EQ(f.orbitX, 25.0f);
    // 1.9 s becomes 114 frames and 2.1 s becomes 126, either side of the 120 that make two
    // seconds. Rounding keeps a quotient just below a whole number from losing a frame.
    const int frames = static_cast<int>(std::lround(c.idleSeconds / kFrame));
    for (int i = 0; i < frames; ++i) f.Follow(kFrame, c.kph);
    // The test is for exact zeros: a few frames past the limit the angles must have been reset,
    // not merely be on their way.
    EXPECT_EQ(f.orbitX == 0.0f && f.orbitY == 0.0f, c.centred) << f.orbitX;
  }
}

TEST(FixedCamera, TheViewLockHoldsTheLookInputButNotTheReCentring) {
  Rig r;
  r.changer->SetTargetCar(r.car.car);
  FixedCamera& f = *r.fixed;
  // One call with 20 units turns 20° in a single frame; the rate is per unit of input, not per
  // second.
  f.GatherLook({20.0f, 0.0f});
  f.Follow(kFrame, 50.0f);
  ASSERT_FLOAT_EQ(f.orbitX, 20.0f);
  f.isViewLock = true;
  // 150 frames are 2.5 s. Locked input must neither turn the view nor restart the idle time; if it
  // did the latter, the angles would never return to 0.
  for (int i = 0; i < 150; ++i) {
    f.GatherLook({1.0f, 1.0f});
    f.Follow(kFrame, 50.0f);
  }
  EXPECT_FLOAT_EQ(f.orbitX, 0.0f);
  EXPECT_FLOAT_EQ(f.orbitY, 0.0f);
}

TEST(FixedCamera, TurnsWithTheCarAndItsLookOffset) {
  for (float offset : {0.0f, 30.0f, -25.0f}) {
    SCOPED_TRACE(offset);
    cartest::CarOptions o;
    o.rotation = engine::QuatFromEuler({0.0f, 70.0f, 0.0f});
    Rig r(o);
    r.changer->SetTargetCar(r.car.car);
    r.changer->ChangeCamera(1);
    FixedCamera& f = *r.fixed;
    f.orbitX = offset;
    // Four seconds let the view settle. The idle time is long past its limit by then, but a speed
    // of 0 keeps the offset from being re-centred.
    for (int i = 0; i < 240; ++i) f.Follow(kFrame, 0.0f);
    // The offset is applied in the car's own frame: with the car at 70°, an offset of 30 looks
    // along 100° and -25 along 45°.
    const glm::vec3 want = r.car.car->transform().rotation() * engine::QuatFromEuler({0.0f, offset, 0.0f}) * glm::vec3(0, 0, 1);
    EXPECT_GT(glm::dot(r.cameraObject->transform().forward(), want), 0.99999f);
  }
}

// --- the orbit camera ---------------------------------------------------------------------------

TEST(OrbitCamera, TurnsTwoDegreesPerUnitWhateverTheFrameTime) {
  for (float dt : {0.001f, kFrame, 0.1f}) {
    SCOPED_TRACE(dt);
    Rig r;
    r.changer->SetTargetCar(r.car.car);
    r.orbit->Follow(dt, {1.0f, 0.5f});
    EXPECT_FLOAT_EQ(r.orbit->HorizontalAngle(), 47.0f);
    EXPECT_FLOAT_EQ(r.orbit->VerticalAngle(), 34.0f);
  }
  Rig r;
  r.changer->SetTargetCar(r.car.car);
  // 359 + 2 = 361, which must wrap to 1 instead of growing without bound.
  r.orbit->SetHorizontalAngle(359.0f);
  r.orbit->Follow(kFrame, {1.0f, 0.0f});
  EXPECT_FLOAT_EQ(r.orbit->HorizontalAngle(), 1.0f) << "kept in [0, 360)";
}

TEST(OrbitCamera, PitchAndDistanceStayWithinTheirLimits) {
  struct Case {
    glm::vec2 look;
    float distance;
    float pitch, heldDistance;
  };
  // From the initial 35°, 100 units either way would lead to 235° or -165° and are held at 80 and
  // -10, while 5 units up give an unclamped 25. Distance is held between 2 and 16.
  const Case cases[] = {{{0.0f, -100.0f}, 30.0f, 80.0f, 16.0f},
                        {{0.0f, 100.0f}, 0.0f, -10.0f, 2.0f},
                        {{0.0f, 5.0f}, 8.0f, 25.0f, 8.0f}};
  for (const Case& c : cases) {
    Rig r;
    r.changer->SetTargetCar(r.car.car);
    r.orbit->SetDistance(c.distance);
    r.orbit->Follow(kFrame, c.look);
    EXPECT_FLOAT_EQ(r.orbit->VerticalAngle(), c.pitch);
    EXPECT_FLOAT_EQ(r.orbit->Distance(), c.heldDistance);
  }
}

TEST(OrbitCamera, JumpsToItsTargetsWhenEnabledAndCirclesThePivot) {
  Rig r;
  r.changer->SetTargetCar(r.car.car);
  // The orbit camera is still disabled here, so these calls change its targets. Enabling it must
  // copy them to the current values, or the view would sweep in from an old pose.
  r.orbit->SetHorizontalAngle(120.0f);
  r.orbit->SetDistance(5.0f);
  r.changer->ChangeCamera(2);
  EXPECT_FLOAT_EQ(r.orbit->CurrentHorizontalAngle(), 120.0f);
  EXPECT_FLOAT_EQ(r.orbit->CurrentVerticalAngle(), 35.0f);
  EXPECT_FLOAT_EQ(r.orbit->CurrentDistance(), 5.0f);

  // With no input the current values already equal the targets, so this frame places the camera
  // without any smoothing.
  r.orbit->Follow(kFrame, glm::vec2(0.0f));
  const glm::quat rot = engine::QuatFromEuler({35.0f, 120.0f, 0.0f});
  const glm::vec3 pivot = r.car.car->transform().position();
  const engine::Transform& cam = r.cameraObject->transform();
  // The camera sits 5 m back along its own view direction, and the whole circle is raised by 1 m,
  // the same height as the point it looks at.
  EXPECT_LT(glm::distance(cam.position(), pivot + rot * glm::vec3(0, 0, -5) + glm::vec3(0, 1, 0)), 1e-4f);
  const glm::vec3 aim = glm::normalize(pivot + glm::vec3(0, 1, 0) - cam.position());
  EXPECT_GT(glm::dot(cam.forward(), aim), 0.99999f) << "looks at the point above the pivot";

  // A new target is reached over frames at lerpSpeed, not at once.
  r.orbit->Follow(kFrame, {10.0f, 0.0f});
  // Ten units move the target by 20°. At a rate of 10 per second one frame covers a sixth of that,
  // about 3.33°, so the angle reads 123.33.
  EXPECT_NEAR(r.orbit->CurrentHorizontalAngle(), 120.0f + 20.0f * 10.0f * kFrame, 1e-3f);
}

}  // namespace
