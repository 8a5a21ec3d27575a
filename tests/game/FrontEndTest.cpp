// The loader and the menu camera's dolly zoom, stepped frame by frame: a
// background load slower than the bar's frame budget keeps the loading
// screen up until it is done, requests during a timed load are dropped, a
// loader made by the accessor still loads, one loader serves the run; the
// dolly keeps its target's size on the screen and copes with a distance of 0.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/front/DollyZoom.h"
#include "game/front/Loader.h"

namespace Torvend {
namespace {

// Frame counts below come from seconds divided by this step: 1 s is 60 frames and 0.8 s is 48.
constexpr float kFrame = 1.0f / 60.0f;

// A scene of `stages` build stages (a background load takes one a frame).
std::vector<engine::SceneStage> Stages(int stages, const char* marker) {
  std::vector<engine::SceneStage> list;
  // Only stage 0 makes an object; the later stages are empty and just take up a frame each. The
  // marker pointer is kept as it is, not copied, so it must outlive the registered scene, as the
  // string literals passed here do.
  for (int i = 0; i < stages; ++i)
    list.push_back([i, marker](engine::Scene& s) {
      if (i == 0) s.CreateObject(marker);
    });
  return list;
}

class LoaderTest : public ::testing::Test {
 protected:
  LoaderTest() {
    engine::Tweens::Get(rt);
    // 700 stages outlast the 500 frames for which the bar follows a load, while 3 and 1 finish
    // well inside them.
    rt.RegisterScene("slow", Stages(700, "slow-marker"));
    rt.RegisterScene("fast", Stages(3, "fast-marker"));
    rt.RegisterScene("other", Stages(1, "other-marker"));
  }

  // The loader with its loading screen, as the menu builds it.
  Loader& WithScreen() {
    engine::SceneObject& o = scene.CreateObject("Loader");
    // Kept inactive while it is put together, so that fade, canvas and fillLoad are all set by the
    // time the object is switched on at the end.
    o.SetActive(false);
    auto& loader = o.AddComponent<Loader>();
    engine::SceneObject& screen = scene.CreateObject("LoadingScreen", &o.transform());
    canvas = &screen.AddComponent<engine::Canvas>(100);
    // Canvas off and alpha 0 at the start, so a test that finds the screen showing knows the
    // loader turned it on.
    canvas->SetEnabled(false);
    group = &screen.AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.0f);
    engine::SceneObject& bar = scene.CreateObject("Bar", &screen.transform());
    bar.AddComponent<engine::RectTransform>();
    fill = &bar.AddComponent<engine::Image>();
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    loader.fade = group;
    loader.canvas = canvas;
    loader.fillLoad = fill;
    o.SetActive(true);
    return loader;
  }

  // Steps frames until the condition holds and returns how many were run, or -1 if it still fails
  // after the limit. The condition is checked before each frame, so one that already holds gives 0
  // and runs nothing; the callback sees the state after each frame, the last one included.
  int Until(int limit, const std::function<bool()>& ok, const std::function<void(int)>& each = nullptr) {
    for (int f = 0; f < limit; ++f) {
      if (ok()) return f;
      rt.Frame(kFrame);
      if (each) each(f);
    }
    return ok() ? limit : -1;
  }

  engine::Runtime rt;
  // Has to stay below rt: members are initialized in the order they are declared, and this one
  // calls rt.
  engine::Scene& scene = rt.NewScene("menu");
  engine::Canvas* canvas = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::Image* fill = nullptr;
};

TEST_F(LoaderTest, ALoadSlowerThanTheBarsBudgetKeepsTheScreenUpUntilItIsDone) {
  Loader& loader = WithScreen();
  // The load replaces the scene, so the loop asks this reference whether the loader still exists
  // before it reads from it.
  engine::Ref<Loader> kept(loader);
  engine::Time::SetTimeScale(0.5f);
  loader.LoadScene("slow");
  EXPECT_TRUE(loader.isLoading);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "a slowed game is brought back to speed";
  EXPECT_TRUE(canvas->enabled());
  EXPECT_EQ(fill->fillAmount(), 0.0f);

  int frames = 0, switchedAt = -1, barStoppedAt = -1;
  float lastFill = 0.0f;
  bool shrank = false, droppedEarly = false;
  // The run should take about 760 frames up to the switch and 48 after it; the cap of 2000 turns a
  // load that never ends into a failed check instead of a hang.
  while (kept && kept->isLoading && frames < 2000) {
    rt.Frame(kFrame);
    ++frames;
    if (switchedAt < 0 && rt.activeScene().name() == "slow") switchedAt = frames;
    // The screen starts at alpha 0, so the first 40 frames are left to the fade-in. From then
    // until the switch, a disabled canvas or a drop in alpha counts as the screen going early.
    if (switchedAt < 0 && (!canvas->enabled() || group->alpha() < 0.999f) && frames > 40) droppedEarly = true;
    if (fill->fillAmount() < lastFill) shrank = true;
    // Records the first frame on which the bar did not move. The test for a fill above 0 skips the
    // opening second, when the bar stands still because nothing is loaded yet.
    if (fill->fillAmount() == lastFill && lastFill > 0.0f && barStoppedAt < 0) barStoppedAt = frames;
    lastFill = fill->fillAmount();
  }
  ASSERT_TRUE(kept) << "the loader is kept across the load";
  ASSERT_GT(switchedAt, 0) << "the scene changed";
  EXPECT_GE(switchedAt, 60 + 700) << "a stage a frame, after the first second";
  EXPECT_FALSE(droppedEarly) << "the loading screen stayed up while the load was pending";
  EXPECT_FALSE(shrank) << "the bar only grows";
  // The bar followed the load for its 500 frames and stopped there.
  EXPECT_NEAR(static_cast<float>(barStoppedAt), 60.0f + 500.0f, 3.0f);
  // After 500 of 700 stages the progress is 0.714, and 0.9 of that leaves the bar at about 0.643.
  // It stays there even when the load completes.
  EXPECT_NEAR(fill->fillAmount(), 0.9f * 500.0f / 700.0f, 0.01f);
  // The screen fades out after the switch and goes 0.8 s later.
  EXPECT_NEAR(static_cast<float>(frames - switchedAt), 0.8f / kFrame, 2.0f);
  EXPECT_FALSE(canvas->enabled());
  EXPECT_FALSE(kept->isLoading);
  EXPECT_NE(engine::FindObject("slow-marker"), nullptr);
}

TEST_F(LoaderTest, TheBarEndsFullWhenTheLoadIsDoneWithinItsBudget) {
  Loader& loader = WithScreen();
  loader.LoadScene("fast");
  std::vector<float> seen;
  // The callback also runs on the frame that ends the load, so the last entry is the bar's final
  // fill.
  Until(300, [&] { return !loader.isLoading; }, [&](int) { seen.push_back(fill->fillAmount()); });
  ASSERT_FALSE(seen.empty());
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]) << "frame " << i;
  EXPECT_EQ(seen.back(), 1.0f);
  EXPECT_NEAR(group->alpha(), 0.0f, 1e-3f);
}

TEST_F(LoaderTest, RequestsDuringATimedLoadAreDropped) {
  Loader& loader = WithScreen();
  loader.LoadScene("fast");
  // One frame puts the loader inside its opening second, with the "fast" load accepted but the
  // scene not yet changed.
  rt.Frame(kFrame);
  // Both forms must be refused, the immediate one and the timed one.
  loader.LoadScene("other", true);
  loader.LoadScene("other");
  ASSERT_GE(Until(300, [&] { return !loader.isLoading; }), 0);
  EXPECT_EQ(rt.activeScene().name(), "fast");
  // If the immediate request had been queued instead of dropped, these extra frames would let it
  // switch the scene.
  for (int i = 0; i < 10; ++i) rt.Frame(kFrame);
  EXPECT_EQ(rt.activeScene().name(), "fast");
  // Once done, the next request goes through, at once.
  loader.LoadScene("other", true);
  // A single frame is enough for the immediate form; a timed request would still be in its first
  // 60 frames.
  rt.Frame(kFrame);
  EXPECT_EQ(rt.activeScene().name(), "other");
}

TEST_F(LoaderTest, ALoaderMadeByTheAccessorLoadsWithoutAScreenAndIsReadyAfterwards) {
  Loader& loader = Loader::Instance();
  EXPECT_EQ(loader.sceneObject().name(), "Loader");
  // With no canvas set, the load below has to run its full timing without a screen to show or
  // fade.
  EXPECT_FALSE(loader.canvas);
  loader.LoadScene("fast");
  const int frames = Until(300, [&] { return !loader.isLoading; });
  // 1 s before the load, three stages and the switch, 0.8 s after.
  EXPECT_NEAR(static_cast<float>(frames), 60.0f + 4.0f + 48.0f, 4.0f);
  EXPECT_EQ(rt.activeScene().name(), "fast");
  // A second load through the same reference shows that the loader outlived the first scene change
  // and cleared its loading flag.
  loader.LoadScene("other");
  EXPECT_TRUE(loader.isLoading);
  Until(300, [&] { return !loader.isLoading; });
  EXPECT_EQ(rt.activeScene().name(), "other");
}

TEST_F(LoaderTest, AnUnknownSceneEndsTheTimedLoadAndLeavesTheSceneAlone) {
  Loader& loader = WithScreen();
  std::vector<std::string> errors;
  // The sink writes into the local errors vector, so it is taken down again before the checks and
  // before the vector goes out of scope.
  engine::SetLogSink([&](engine::LogLevel l, std::string_view t) {
    if (l == engine::LogLevel::Error) errors.emplace_back(t);
  });
  loader.LoadScene("nowhere");
  const int frames = Until(300, [&] { return !loader.isLoading; });
  engine::SetLogSink(nullptr);
  // 108 frames: the opening second and the closing 0.8 s still run, but with no stages and no
  // switch between them.
  EXPECT_NEAR(static_cast<float>(frames), 60.0f + 48.0f, 4.0f);
  EXPECT_EQ(rt.activeScene().name(), "menu");
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_FALSE(canvas->enabled());
}

TEST_F(LoaderTest, OneLoaderServesTheRunAndALaterCopyGoes) {
  Loader& first = WithScreen();
  engine::Ref<Loader> kept(first);
  // This scene brings a loader of its own, so loading it puts a second one beside the kept one.
  rt.RegisterScene("menu-again", [](engine::Scene& s) { s.CreateObject("Loader").AddComponent<Loader>(); });
  rt.LoadSceneNow("menu-again");
  rt.Frame(kFrame);
  ASSERT_TRUE(kept);
  EXPECT_EQ(&Loader::Instance(), kept.get());
  std::vector<Loader*> loaders;
  engine::FindObjectsOfType(loaders, true);
  EXPECT_EQ(loaders.size(), 1u);
}

// --- the dolly zoom ------------------------------------------------------------------------

class DollyTest : public ::testing::Test {
 protected:
  DollyTest() {
    engine::Renderer::Get().SetScreenSize({1280, 720});
    target = &scene.CreateObject("Target").transform();
    target->SetPosition({0.0f, 1.0f, 0.0f});
  }
  // Each call points the fixture's cam at the new camera, so ApparentHeight and the checks follow
  // the rig made last.
  DollyZoom& Dolly(glm::vec3 from, float fov, float speed, float duration) {
    engine::SceneObject& o = scene.CreateObject("Camera");
    cam = &o.AddComponent<engine::Camera>();
    cam->SetFieldOfView(fov);
    o.transform().SetPosition(from);
    o.transform().LookAt(target->position());
    auto& d = o.AddComponent<DollyZoom>();
    d.cam = cam;
    d.target = target;
    d.dollySpeed = speed;
    d.zoomDuration = duration;
    return d;
  }
  // How tall a 1 m upright stick at the target looks, pixels.
  float ApparentHeight() const {
    // Projects both ends of the stick and takes the vertical gap. At 9 m with a 40 degree view the
    // screen spans 2 * 9 * tan(20) = 6.55 m, so 1 m covers about 110 of the 720 pixels.
    const glm::vec3 a = cam->WorldToScreenPoint(target->position() + glm::vec3(0.0f, 0.5f, 0.0f));
    const glm::vec3 b = cam->WorldToScreenPoint(target->position() - glm::vec3(0.0f, 0.5f, 0.0f));
    return std::abs(a.y - b.y);
  }

  engine::Runtime rt;
  engine::Scene& scene = rt.NewScene("menu");
  engine::Transform* target = nullptr;
  engine::Camera* cam = nullptr;
};

TEST_F(DollyTest, HeightAndFieldOfViewAreInverses) {
  DollyZoom& d = Dolly({0.0f, 1.0f, -10.0f}, 60.0f, 0.0f, 1.0f);
  struct Case {
    float dist, fov, height;
  };
  // The heights are 2 * distance * tan(fov / 2): 20 * 0.5774 = 11.547, 2 * 1 = 2 and 8 * 0.2679 =
  // 2.1436.
  for (Case c : {Case{10.0f, 60.0f, 11.547f}, Case{1.0f, 90.0f, 2.0f}, Case{4.0f, 30.0f, 2.1436f}}) {
    // ComputeHeight takes only a distance and reads the angle from the camera, so the angle has to
    // be set first.
    cam->SetFieldOfView(c.fov);
    EXPECT_NEAR(d.ComputeHeight(c.dist), c.height, 1e-3f) << c.dist;
    EXPECT_NEAR(d.ComputeFOV(c.height, c.dist), c.fov, 1e-3f) << c.dist;
  }
  EXPECT_EQ(d.ComputeFOV(5.0f, 0.0f), cam->fieldOfView()) << "no distance: the present view";
}

TEST_F(DollyTest, TheTargetKeepsItsSizeWhileTheCameraMovesIn) {
  DollyZoom& d = Dolly({0.0f, 1.0f, -9.0f}, 40.0f, 4.0f, 1.5f);
  rt.Frame(kFrame);
  // Measured before Init, while the dolly is idle, as the size that every later frame is held to.
  const float size = ApparentHeight();
  const glm::vec3 start = d.transform().position();
  d.Init();
  EXPECT_TRUE(d.isInit);
  int frames = 0;
  while (d.isInit && frames < 200) {
    rt.Frame(kFrame);
    ++frames;
    EXPECT_NEAR(ApparentHeight(), size, 0.01f * size) << "frame " << frames;
  }
  // 1.5 s is 90 frames, plus the one on which the effect finds its time is up: 91, give or take
  // one.
  EXPECT_NEAR(static_cast<float>(frames), 1.5f / kFrame + 1.0f, 1.0f);
  EXPECT_NEAR(glm::distance(d.transform().position(), start), 4.0f * static_cast<float>(frames) * kFrame, 1e-3f);
  // The camera goes from 9 m to about 3 m. Keeping 6.55 m in view from there needs 2 * atan(6.55 /
  // 6), about 95 degrees.
  EXPECT_GT(cam->fieldOfView(), 80.0f) << "the view widened as the camera came in";
  const float fov = cam->fieldOfView();
  rt.Frame(kFrame);
  EXPECT_EQ(cam->fieldOfView(), fov) << "idle once the time is up";
}

TEST_F(DollyTest, ACameraOnItsTargetOrPassingThroughItKeepsASaneView) {
  // On the target: nothing to frame, the effect does not start.
  DollyZoom& on = Dolly(target->position(), 50.0f, 4.0f, 1.0f);
  on.Init();
  EXPECT_FALSE(on.isInit);
  rt.Frame(kFrame);
  EXPECT_EQ(cam->fieldOfView(), 50.0f);
  // From here until the next Dolly call, cam points into a destroyed object and must not be used.
  engine::Destroy(on.sceneObject());
  rt.Frame(kFrame);

  // Through it: 1 m away at 4 m/s, it passes at a quarter second and the
  // view stays a view (no NaN, nothing flat or inside out).
  DollyZoom& through = Dolly({0.0f, 1.0f, -1.0f}, 50.0f, 4.0f, 1.0f);
  through.Init();
  // The camera meets the target around frame 15 and the effect ends around frame 60, so 70 frames
  // cover the approach, the crossing, the far side and the idle time after.
  for (int f = 0; f < 70; ++f) {
    rt.Frame(kFrame);
    const float fov = cam->fieldOfView();
    ASSERT_TRUE(std::isfinite(fov)) << "frame " << f;
    ASSERT_GT(fov, 0.0f) << "frame " << f;
    ASSERT_LT(fov, 180.0f) << "frame " << f;
  }
}

}  // namespace
}  // namespace Torvend
