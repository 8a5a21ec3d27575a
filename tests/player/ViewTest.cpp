// The first-person look and its field of view, in a small scene stepped with
// fixed frame times.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Maths.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/store/SavedState.h"
#include "player/entity/Player.h"
#include "player/view/CameraFOVHandler.h"
#include "player/view/PlayerCamera.h"
#include "tests/player/LogCapture.h"

namespace Staltor {
namespace {

// Steps the first-person look and the field of view through a small scene and compares the results
// with numbers worked out by hand. ViewRig builds the scene around one player; tests set values on
// the player record, such as LookInput or IsGrounded, step frames, then read the view, the camera
// or the transforms. Look input x becomes yaw, kept in angle y, and look input y becomes pitch,
// kept in angle x. Eased values depend on how many frames ran and how long each took, so changing
// a frame count or dt changes the expected numbers.
struct ViewRig {
  // The pointers below refer to objects in this runtime's scene and are null until the scene
  // callback has run.
  engine::Runtime rt;
  Player* player = nullptr;
  PlayerCamera* view = nullptr;
  CameraFOVHandler* fov = nullptr;
  engine::Camera* camera = nullptr;
  engine::Transform* root = nullptr;
  engine::Transform* lookRoot = nullptr;

  struct Options {
    bool raw = true;
    // When false the view is not told its look root, though the rig's own lookRoot pointer is
    // still filled in.
    bool lookRoot = true;
    glm::vec3 startEuler{0.0f};
  };

  explicit ViewRig(Options o) {
    // The options are copied because the runtime keeps the callback after the constructor's
    // parameter is gone. The members are captured by reference, so a rig must stay where it was
    // built.
    rt.RegisterScene("view", [&, o](engine::Scene& s) {
      engine::SceneObject& r = s.CreateObject("Player");
      root = &r.transform();
      player = &r.AddComponent<Player>();
      engine::SceneObject& v = s.CreateObject("View", root);
      v.transform().SetLocalEulerAngles(o.startEuler);
      lookRoot = &v.transform();
      view = &v.AddComponent<PlayerCamera>();
      if (o.lookRoot) view->SetLookRoot(lookRoot);
      view->SetPlayerRoot(root);
      view->SetRaw(o.raw);
      camera = &v.AddComponent<engine::Camera>();
      // A fixed aspect keeps the expected field of view independent of the screen size, which the
      // camera would otherwise follow.
      camera->SetAspect(16.0f / 9.0f);
      view->SetWorldCamera(camera);
      fov = &v.AddComponent<CameraFOVHandler>();
      CameraFOVHandler::FOVCameraState idle, run;
      idle.TargetFOV = 90.0f;
      run.TargetFOV = 110.0f;
      run.FOVSetSpeed = 50.0f;
      fov->SetStates(idle, run);
      player->SetCamera(view);
    });
    rt.LoadSceneNow("view");
  }
  void Frame(float dt = 0.02f, int n = 1) {
    for (int i = 0; i < n; ++i) rt.Frame(dt);
  }
};

TEST(View, SensitivityEasesTowardTheGroundedOrAirborneValue) {
  ViewRig rig({});
  rig.Frame();
  // Sensitivity starts at 0 and closes 16 percent of the gap to the grounded value 5 in each
  // frame: 0.8 first, then 1.472.
  EXPECT_NEAR(rig.view->CurrentSensitivity(), 5.0f * 0.16f, 1e-5f);  // the rate is dt * 8
  rig.Frame();
  EXPECT_NEAR(rig.view->CurrentSensitivity(), 0.8f + (5.0f - 0.8f) * 0.16f, 1e-5f);
  rig.player->IsGrounded.Set(false);
  rig.Frame(0.02f, 200);
  EXPECT_NEAR(rig.view->CurrentSensitivity(), 1.5f, 1e-4f);
}

struct LimitCase {
  const char* name;
  bool invert;
  float lookY;  // per frame, held
  // Degrees, negative when looking up, so the pitch range is -60 to 90.
  float expectPitch;
};

class ViewLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ViewLimits, PitchStopsAtTheLimits) {
  ViewRig rig({});
  rig.view->SetInvert(GetParam().invert);
  rig.player->LookInput.Set(glm::vec2(0.0f, GetParam().lookY));
  // Held for 100 frames, the input would turn the view far past either limit, so the exact
  // comparison below tests the clamp and not the easing.
  rig.Frame(0.02f, 100);
  EXPECT_FLOAT_EQ(rig.view->LookAngles().x, GetParam().expectPitch);
  // Positive pitch looks down: the look direction follows the look root.
  const glm::vec3 dir = rig.player->LookDirection.Get();
  // At a pitch of -60 the expected height is -sin(-60 degrees), about 0.866, which points up.
  EXPECT_NEAR(dir.y, -std::sin(GetParam().expectPitch * engine::kDeg2Rad), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(View, ViewLimits,
                         ::testing::Values(LimitCase{"UpStopsSixtyAbove", false, 10.0f, -60.0f},
                                           LimitCase{"DownStopsNinetyBelow", false, -10.0f, 90.0f},
                                           LimitCase{"InvertedUpLooksDown", true, 10.0f, 90.0f}),
                         [](const ::testing::TestParamInfo<LimitCase>& i) { return std::string(i.param.name); });

TEST(View, YawIsNotWrappedButTheRootFollowsIt) {
  ViewRig rig({});
  rig.player->LookInput.Set(glm::vec2(20.0f, 0.0f));
  rig.Frame(0.02f, 60);
  const float yaw = rig.view->LookAngles().y;
  // More than two full turns, so a yaw wrapped at 360 would fail here. The root's angle reads back
  // within one turn, hence Repeat below.
  EXPECT_GT(yaw, 720.0f);
  EXPECT_NEAR(rig.root->localEulerAngles().y, engine::Repeat(yaw, 360.0f), 1e-2f);
  EXPECT_NEAR(rig.view->LastMovement.y, 20.0f * rig.view->CurrentSensitivity(), 1e-3f);
}

TEST(View, AViewTiltedUpAtStartKeepsItsTilt) {
  // Read back as 350 degrees, the tilt used to be clamped to looking down.
  ViewRig rig({.raw = true, .lookRoot = true, .startEuler = glm::vec3(-10.0f, 0, 0)});
  rig.Frame();
  EXPECT_NEAR(rig.view->LookAngles().x, -10.0f, 1e-3f);
  EXPECT_NEAR(rig.lookRoot->localEulerAngles().x, 350.0f, 1e-3f);
}

TEST(View, SmoothingWeighsTheNewestSamplesAndSkipsTheOldest) {
  ViewRig rig({.raw = false});
  const float dt = 1.0f / 60.0f;
  rig.player->LookInput.Set(glm::vec2(0.0f, 1.0f));
  rig.Frame(dt);
  EXPECT_EQ(rig.view->CurrentMouseLook(), glm::vec2(0.0f));  // one sample: no movement yet
  EXPECT_EQ(rig.view->LastMovement, glm::vec2(0.0f));
  rig.player->LookInput.Set(glm::vec2(0.0f, 2.0f));
  rig.Frame(dt);
  EXPECT_NEAR(rig.view->CurrentMouseLook().x, 2.0f, 1e-5f);
  rig.player->LookInput.Set(glm::vec2(0.0f, 3.0f));
  rig.Frame(dt);
  // The newest sample weighs 1 and the one before it 0.4: (3 + 0.8) / 1.4 is about 2.714. The
  // first sample, 1, is still the oldest and must not count.
  EXPECT_NEAR(rig.view->CurrentMouseLook().x, (3.0f + 0.4f * 2.0f) / 1.4f, 1e-4f);
  // A frame that took no time leaves the smoothed input alone.
  const glm::vec2 before = rig.view->CurrentMouseLook();
  // A large value, so that any leak into the smoothed input would show.
  rig.player->LookInput.Set(glm::vec2(0.0f, 50.0f));
  rig.Frame(0.0f);
  EXPECT_EQ(rig.view->CurrentMouseLook(), before);
}

struct SensCase {
  // The factor handed in, the factor the view then uses, and the value written to the saved state.
  float sens, applied, stored;
};

class ViewSensitivity : public ::testing::TestWithParam<SensCase> {};

TEST_P(ViewSensitivity, AppliedAsGivenStoredWithinRange) {
  ViewRig rig({});
  rig.view->SetSensitivity(GetParam().sens);
  EXPECT_EQ(rig.view->SensitivityMod(), GetParam().applied);
  // The stored value is held to 0.2 to 1.3 while the view uses the raw one: 1.5 is applied as 1.5
  // but saved as 1.3. The fallback of -1 lies outside that range, so a missing key cannot pass for
  // a stored value.
  EXPECT_EQ(engine::SavedState::Get().GetFloat("Sensivity", -1.0f), GetParam().stored);
  rig.Frame(0.02f, 300);
  EXPECT_NEAR(rig.view->CurrentSensitivity(), 5.0f * GetParam().applied, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(View, ViewSensitivity,
                         ::testing::Values(SensCase{1.5f, 1.5f, 1.3f}, SensCase{0.1f, 0.1f, 0.2f},
                                           SensCase{1.0f, 1.0f, 1.0f}));

TEST(View, WithoutALookRootTheViewSwitchesItselfOff) {
  // Must exist before the rig, whose constructor already loads the scene and could log.
  testing::LogCapture log;
  ViewRig rig({.raw = true, .lookRoot = false});
  rig.player->LookInput.Set(glm::vec2(5.0f, 0.0f));
  rig.Frame(0.02f, 3);
  // Exactly one message over three frames: the view disables itself and does not complain again.
  EXPECT_EQ(log.Count("Assign the view root in the inspector!"), 1);
  EXPECT_FALSE(rig.view->enabled());
  EXPECT_EQ(rig.view->LookAngles().y, 0.0f);
  EXPECT_TRUE(rig.fov->enabled());  // the rest goes on
}

// --- field of view --------------------------------------------------------------

TEST(ViewFov, HorizontalTargetsBecomeVerticalAtTheAspectRatio) {
  // Half the angle is scaled through its tangent: tan(45 degrees) / (16/9) = 0.5625, whose
  // arctangent is 29.358 degrees, doubled to 58.7155.
  EXPECT_NEAR(CameraFOVHandler::VerticalFOV(90.0f, 16.0f / 9.0f), 58.7155f, 1e-3f);
  EXPECT_NEAR(CameraFOVHandler::VerticalFOV(90.0f, 1.0f), 90.0f, 1e-4f);
  EXPECT_NEAR(CameraFOVHandler::VerticalFOV(90.0f, 0.0f), 90.0f, 1e-4f);  // degenerate window: square
}

TEST(ViewFov, EasesPerStateAndTurnsBackFromWhereItStands) {
  ViewRig rig({});
  const float idle = CameraFOVHandler::VerticalFOV(90.0f, 16.0f / 9.0f);
  const float run = CameraFOVHandler::VerticalFOV(110.0f, 16.0f / 9.0f);
  rig.Frame();  // the record starts: easing toward idle from 60
  EXPECT_EQ(rig.fov->CurrentState(), &rig.fov->IdleState());
  // The idle state eases at 30 degrees a second, which is 0.6 in a frame of 0.02 s.
  EXPECT_NEAR(rig.camera->fieldOfView(), 60.0f - 0.6f, 1e-4f);
  // Only about 0.68 degrees remain, so ten frames are ample, and the last step must land on the
  // target without overshooting.
  rig.Frame(0.02f, 10);
  EXPECT_FLOAT_EQ(rig.camera->fieldOfView(), idle);

  rig.player->Run.ForceStart();
  EXPECT_EQ(rig.fov->CurrentState(), &rig.fov->RunState());
  rig.Frame(0.02f, 5);                    // 50 degrees a second
  const float partWay = idle + 6 * 1.0f;  // the start ran one step at once
  EXPECT_NEAR(rig.camera->fieldOfView(), partWay, 1e-3f);
  // If the run target, about 77.55, had been reached already, the stop below would not test
  // turning back half-way.
  ASSERT_LT(partWay, run);

  rig.player->Run.ForceStop();  // released half-way: back from here at the idle speed
  EXPECT_NEAR(rig.camera->fieldOfView(), partWay - 0.6f, 1e-3f);
  // The stop itself took one step of 0.6, and these two frames add 1.2, giving 1.8.
  rig.Frame(0.02f, 2);
  EXPECT_NEAR(rig.camera->fieldOfView(), partWay - 1.8f, 1e-3f);
  rig.Frame(0.02f, 50);
  EXPECT_FLOAT_EQ(rig.camera->fieldOfView(), idle);
}

}  // namespace
}  // namespace Staltor
