// The wheels' sliding effects: the slip amount, the skid-mark ring (strip
// building, spacing, edges, quads, wrap-round, bounds, upload), the marks'
// opacity, the squeal's volume steps, the smoke's rate, and the managers'
// switch by road material; then a real car braking and sliding on real
// Bullet leaves marks on the ground.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "CarScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "tests/audio/AudioTestKit.h"
#include "tests/support/AllocationCounter.h"
#include "vehicle/effects/SkidSoundManager.h"
#include "vehicle/effects/SkidmarkManager.h"
#include "vehicle/effects/SkidmarkMesh.h"
#include "vehicle/effects/WheelSmokeManager.h"
#include "vehicle/physics/RoadMaterialDetector.h"
#include "vehicle/physics/RoadMaterialList.h"

namespace {

using namespace Pandrel::Vexa::Effect;
using Pandrel::Vexa::Physics::RoadMaterial;
using Pandrel::Vexa::Physics::RoadMaterialDetector;
using Pandrel::Vexa::Physics::RoadMaterialList;
using Pandrel::Vexa::Physics::Wheel;
using Pandrel::Vexa::Physics::WheelTestAccess;

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// Only the alpha matters to these tests: at 0.5 a section is committed, while the same black at
// alpha 0 adds nothing.
constexpr glm::vec4 kMark{0.0f, 0.0f, 0.0f, 0.5f};

// A scene with just the skid-mark ring.
struct Ring {
  engine::Runtime rt;
  SkidmarkMesh* mesh = nullptr;
  engine::MeshRenderer* renderer = nullptr;

  explicit Ring(std::int32_t sections = SkidmarkMesh::kDefaultMaxSections) {
    rt.RegisterScene("ring", [this, sections](engine::Scene& s) {
      engine::SceneObject& o = s.CreateObject("Skidmarks");
      renderer = &o.AddComponent<engine::MeshRenderer>();
      mesh = &o.AddComponent<SkidmarkMesh>();
      mesh->SetMaxSections(sections);
    });
    rt.LoadSceneNow("ring");
  }
  // The index is a slot in the ring and not an age. Once the ring has wrapped, slot 0 can hold a
  // newer section than slot 3.
  const SkidmarkMeshSection& At(std::int32_t i) const { return mesh->Sections()[static_cast<std::size_t>(i)]; }
  const engine::MeshVertex& Vertex(std::size_t i) const { return mesh->Mesh()->vertices[i]; }
  // Area of the quad that section h owns.
  float QuadArea(std::int32_t h) const {
    const std::size_t v = 4 * static_cast<std::size_t>(h);
    const glm::vec3 a = Vertex(v).position, b = Vertex(v + 1).position, c = Vertex(v + 2).position,
                    d = Vertex(v + 3).position;
    return 0.5f * glm::length(glm::cross(c - a, b - a)) + 0.5f * glm::length(glm::cross(c - d, b - d));
  }
};

// --- slip amount ------------------------------------------------------------------------------------

TEST(WheelEffect, SlipAmountWeighsSlipAndLoad) {
  struct Case {
    float slipRatio, tanSlipAngle, load, minSlip, maxSlip, amount;
  };
  // The amounts come from m, the length of (slip ratio, half the tangent of the slip angle),
  // placed between minSlip and maxSlip, limited to 0..1 and scaled by load / 5000. In the second
  // row m is sqrt(0.04 + 0.04) = 0.28284, so the share is 0.08284 / 0.2 = 0.41421, and the full
  // load leaves it unchanged.
  const Case cases[] = {
      {0.3f, 0.0f, 2500.0f, 0.2f, 0.4f, 0.25f},     // m 0.3, a 0.5, b 0.5
      {0.2f, 0.4f, 5000.0f, 0.2f, 0.4f, 0.41421f},  // m = sqrt(0.2^2 + 0.2^2)
      {-0.3f, 0.0f, 5000.0f, 0.2f, 0.4f, 0.5f},     // braking slides as much as spinning
      {0.3f, 0.0f, 9000.0f, 0.2f, 0.4f, 0.5f},      // above 5000 N counts as 5000 N
      {0.3f, 0.0f, -100.0f, 0.2f, 0.4f, 0.0f},      // a negative load counts as none
      {0.1f, 0.0f, 5000.0f, 0.2f, 0.4f, 0.0f},      // below the start
      {1.0f, 0.0f, 5000.0f, 0.2f, 0.4f, 1.0f},      // past full
      {0.3f, 0.0f, 5000.0f, 0.3f, 0.3f, 0.0f},      // an empty range: never
  };
  engine::Runtime rt;
  engine::Scene& s = rt.NewScene();
  auto& e = s.CreateObject("Effect").AddComponent<Skidmark>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slipRatio << ", " << c.tanSlipAngle << ", " << c.load);
    e.SetMinSlip(c.minSlip);
    e.SetMaxSlip(c.maxSlip);
    // The table holds the tangent because that is what enters the sum; the method takes the angle
    // itself, so it is converted here.
    EXPECT_NEAR(e.SlipAmountFor(c.slipRatio, std::atan(c.tanSlipAngle), c.load), c.amount, 1e-4f);
  }
  EXPECT_FLOAT_EQ(e.SlipAmount(), 0.0f) << "no wheel: no slip";
}

// --- the skid-mark ring --------------------------------------------------------------------------------

TEST(SkidmarkMesh, IsAllocatedOnceAtItsFullSize) {
  Ring r;
  EXPECT_EQ(r.mesh->Sections().size(), 2048u);
  EXPECT_EQ(r.mesh->Mesh()->vertices.size(), 4u * 2048u);
  EXPECT_EQ(r.mesh->Mesh()->indices.size(), 6u * 2048u);
  EXPECT_EQ(r.mesh->Tangents().size(), 4u * 2048u);
  EXPECT_TRUE(r.mesh->Mesh()->dynamic());
  // Ten thousand sections later: the same arrays, no allocation.
  const std::size_t before = testsupport::AllocationCount();
  std::int32_t last = -1;
  // Each call gets the index that the previous one returned, which links the sections into one
  // strip; -1 starts a new strip. Steps of 0.15 m are above the 0.1 m spacing, so all ten thousand
  // calls commit a section.
  for (int i = 0; i < 10000; ++i) last = r.mesh->Leave(last, {0.15f * static_cast<float>(i), 0.0f, 0.0f}, kUp, kMark, 0.2f);
  r.mesh->UpdateMesh();
  EXPECT_EQ(testsupport::AllocationCount() - before, 0u);
  EXPECT_EQ(r.mesh->Mesh()->vertices.size(), 4u * 2048u);
  // Four full rounds use 8192 sections, so the head ends at 10000 - 8192 = 1808.
  EXPECT_EQ(r.mesh->HeadSectionIndex(), 10000 % 2048);
}

TEST(SkidmarkMesh, BuildsAStripSectionBySection) {
  Ring r;
  const float w = 0.2f;
  // Along +z over flat ground: the mark's left edge lies towards -x.
  struct Step {
    float z;
    std::int32_t returned;
    std::int32_t head;  // after the call
    float quadArea;     // of the section returned
  };
  // Spacing is measured from the last committed section, not from the last call: 0.12 is only 0.06
  // past the rejected point but 0.12 past section 0, so it commits. The first section gets its
  // edges from the second, since one point gives no direction, and the quad between two equal
  // edges has no area. From then on the area is width times distance, 0.2 * (0.30 - 0.12) = 0.036
  // for section 2.
  const Step steps[] = {
      {0.00f, 0, 1, 0.0f},   // a strip's first section owns no quad
      {0.06f, 0, 1, 0.0f},   // closer than 0.1 m: not committed
      {0.12f, 1, 2, 0.0f},   // the second: a quad of no area
      {0.30f, 2, 3, 0.2f * 0.18f},
      {0.30f, 2, 3, 0.2f * 0.18f},  // sliding in place commits nothing
      {0.50f, 3, 4, 0.2f * 0.20f},
  };
  std::int32_t last = -1;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.z);
    last = r.mesh->Leave(last, {0.0f, 0.0f, s.z}, kUp, kMark, w);
    EXPECT_EQ(last, s.returned);
    EXPECT_EQ(r.mesh->HeadSectionIndex(), s.head);
    EXPECT_NEAR(r.QuadArea(s.returned), s.quadArea, 1e-5f);
  }
  const SkidmarkMeshSection& first = r.At(0);
  EXPECT_EQ(first.LastIndex(), -1);
  EXPECT_NEAR(first.Position().y, 0.01f, 1e-6f) << "lifted off the ground";
  EXPECT_EQ(first.PositionLeft(), r.At(1).PositionLeft()) << "the first takes the second's edges";
  const SkidmarkMeshSection& third = r.At(2);
  EXPECT_EQ(third.LastIndex(), 1);
  // The tangent points to the left edge, across both travel and up: +z crossed with +y is -x. Each
  // edge lies half the width, 0.1 m, from the centre along it.
  EXPECT_LT(glm::distance(third.Tangent(), glm::vec3(-1, 0, 0)), 1e-6f);
  EXPECT_LT(glm::distance(third.PositionLeft(), glm::vec3(-0.1f, 0.01f, 0.30f)), 1e-6f);
  EXPECT_LT(glm::distance(third.PositionRight(), glm::vec3(0.1f, 0.01f, 0.30f)), 1e-6f);
  // Section 2's quad: previous left, previous right, current left, current right.
  EXPECT_EQ(r.Vertex(8).position, r.At(1).PositionLeft());
  EXPECT_EQ(r.Vertex(9).position, r.At(1).PositionRight());
  EXPECT_EQ(r.Vertex(10).position, third.PositionLeft());
  EXPECT_EQ(r.Vertex(11).position, third.PositionRight());
  EXPECT_EQ(r.Vertex(10).color, kMark);
  EXPECT_EQ(r.mesh->Tangents()[10], glm::vec4(-1, 0, 0, 0));
  // Six indices belong to each section, so those of section 2 are 12 to 17, and they refer to its
  // vertices 8 to 11. The two triangles share the diagonal from 10 to 9.
  const std::vector<std::uint32_t> tri(r.mesh->Mesh()->indices.begin() + 12, r.mesh->Mesh()->indices.begin() + 18);
  EXPECT_EQ(tri, (std::vector<std::uint32_t>{8, 10, 9, 10, 11, 9}));
  // The quads face up: clockwise seen from above, as the drawing wants.
  const glm::vec3 a = r.Vertex(8).position, b = r.Vertex(10).position, c = r.Vertex(9).position;
  EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
}

// The colour differs from kMark in alpha alone. The -1 returned is also what starts a new strip,
// so a caller that stores the result breaks its mark without further work.
TEST(SkidmarkMesh, ATransparentSectionAddsNothing) {
  Ring r;
  EXPECT_EQ(r.mesh->Leave(-1, glm::vec3(0.0f), kUp, {0, 0, 0, 0}, 0.2f), -1);
  EXPECT_EQ(r.mesh->HeadSectionIndex(), 0);
  EXPECT_FALSE(r.mesh->Dirty());
}

TEST(SkidmarkMesh, AWheelSlidingSixCentimetresAFrameCommitsEverySecondFrame) {
  Ring r;
  std::int32_t last = -1;
  // A call that commits nothing returns the index it was given, so the set counts distinct
  // sections and not calls. Frame 0 commits, frame 1 is 0.06 m away and does not, frame 2 is 0.12
  // m away and does; that leaves the even frames 0 to 38, twenty in all.
  std::set<std::int32_t> committed;
  for (int f = 0; f < 40; ++f) {
    last = r.mesh->Leave(last, {0.06f * static_cast<float>(f), 0.0f, 0.0f}, kUp, kMark, 0.2f);
    committed.insert(last);
  }
  EXPECT_EQ(committed.size(), 20u);
  EXPECT_EQ(r.mesh->HeadSectionIndex(), 20);
}

TEST(SkidmarkMesh, TwoWheelsInterleaveButEachStripLinksOnlyToItsOwn) {
  Ring r;
  std::int32_t left = -1, right = -1;
  for (int i = 0; i < 6; ++i) {
    const float z = 0.2f * static_cast<float>(i);
    left = r.mesh->Leave(left, {-0.8f, 0.0f, z}, kUp, kMark, 0.2f);
    right = r.mesh->Leave(right, {0.8f, 0.0f, z}, kUp, kMark, 0.2f);
  }
  // The left wheel gets the even slots and the right wheel the odd ones, so the predecessor of a
  // section in its own strip is two slots back. Slots 0 and 1 start the strips and have no
  // predecessor, hence the start at 2.
  for (std::int32_t i = 2; i < 12; ++i) {
    const SkidmarkMeshSection& s = r.At(i);
    EXPECT_EQ(s.LastIndex(), i - 2);
    EXPECT_EQ(s.Position().x, r.At(s.LastIndex()).Position().x);
  }
}

TEST(SkidmarkMesh, TheRingOverwritesItsOldestSections) {
  Ring r(8);
  std::int32_t last = -1;
  // Eleven points go into eight slots: points 0 to 7 fill the ring, then 8, 9 and 10 replace slots
  // 0, 1 and 2. The head is left on slot 3, the oldest section still held, which is the next to
  // go.
  for (int i = 0; i < 11; ++i) last = r.mesh->Leave(last, {0.0f, 0.0f, 0.5f * static_cast<float>(i)}, kUp, kMark, 0.2f);
  EXPECT_EQ(last, 2);
  EXPECT_EQ(r.mesh->HeadSectionIndex(), 3);
  EXPECT_NEAR(r.At(0).Position().z, 4.0f, 1e-6f) << "section 0 holds the ninth point now";
  // The link crosses the wrap: the ninth point follows the eighth, which sits in the last slot.
  EXPECT_EQ(r.At(0).LastIndex(), 7);
}

TEST(SkidmarkMesh, UploadsOncePerChangedFrameWithBoundsAroundTheMarks) {
  Ring r;
  EXPECT_EQ(r.renderer->mesh(), nullptr) << "nothing to draw before the first mark";
  // A mark far down the road, kilometres from the origin.
  std::int32_t last = -1;
  for (int i = 0; i < 20; ++i) last = r.mesh->Leave(last, {-4000.0f - 0.5f * static_cast<float>(i), 14.7f, 2.0f}, kUp, kMark, 0.25f);
  EXPECT_TRUE(r.mesh->Dirty());
  r.rt.Frame(1.0f / 60.0f);  // the after-frame upload
  EXPECT_FALSE(r.mesh->Dirty());
  EXPECT_TRUE(r.mesh->BoundsSet());
  ASSERT_EQ(r.renderer->mesh(), r.mesh->Mesh());
  const engine::Bounds b = r.renderer->worldBounds();
  // Slot 0 is left out because it owns no quad and its edges are copies of those of slot 1.
  for (std::int32_t i = 1; i < 20; ++i) {
    EXPECT_TRUE(b.Contains(r.At(i).PositionLeft()));
    EXPECT_TRUE(b.Contains(r.At(i).PositionRight()));
  }
  EXPECT_FALSE(b.Contains(glm::vec3(0.0f))) << "the box is the marks', not one round the origin";
  // Twenty points half a metre apart span 9.5 m in x, so 12 leaves a little room but would fail if
  // the box took in unused vertices at the origin.
  EXPECT_LT(b.size.x, 12.0f);
  // A later mark elsewhere grows the box.
  last = -1;
  for (int i = 0; i < 3; ++i) last = r.mesh->Leave(last, {100.0f, 14.7f, 0.5f * static_cast<float>(i)}, kUp, kMark, 0.25f);
  r.mesh->UpdateMesh();
  EXPECT_TRUE(r.renderer->worldBounds().Contains(r.At(22).PositionLeft()));
  EXPECT_TRUE(r.renderer->worldBounds().Contains(r.At(5).PositionLeft()));
}

// --- the effects on a wheel ---------------------------------------------------------------------------------

// A real car on flat ground; its front-left wheel carries a mark, a squeal
// and a smoke effect of its own; the scene has the ring.
struct Effects {
  engine::Runtime rt;
  cartest::CarRig rig;
  SkidmarkMesh* mesh = nullptr;
  Skidmark* mark = nullptr;
  SkidSound* squeal = nullptr;
  WheelSmoke* smoke = nullptr;
  engine::ParticleEmitter* puffs = nullptr;

  Effects() {
    engine::audiotest::QuietBackends();
    rt.RegisterScene("car", [this](engine::Scene& s) {
      cartest::AddFlatGround(s);
      engine::SceneObject& ring = s.CreateObject("Skidmarks");
      ring.AddComponent<engine::MeshRenderer>();
      mesh = &ring.AddComponent<SkidmarkMesh>();
      cartest::AddCar(s, rig, {});
      engine::Transform& wheel = rig.wheels[0]->transform();
      // The effects are made as children of the wheel and are handed neither the wheel nor the
      // ring. They find both themselves, which the first test on this scene checks.
      mark = &s.CreateObject("Mark", &wheel).AddComponent<Skidmark>();
      squeal = &s.CreateObject("Squeal", &wheel).AddComponent<SkidSound>();
      squeal->SetClip(engine::audiotest::Sine(900.0f, 0.5f));
      engine::SceneObject& smokeObject = s.CreateObject("Smoke", &wheel);
      engine::ParticleSettings ps;
      // This is the authored rate that the smoke test expects to read back and see scaled. The
      // emitter goes on the object before the smoke effect that drives it.
      ps.emissionRate = 40.0f;
      puffs = &smokeObject.AddComponent<engine::ParticleEmitter>(ps);
      smoke = &smokeObject.AddComponent<WheelSmoke>();
    });
    rt.LoadSceneNow("car");
  }
  Wheel& wheel() const { return *rig.wheels[0]; }
  // The wheel on the ground under `load`, sliding at `slipRatio`.
  void Slide(float slipRatio, float load = 5000.0f) {
    WheelTestAccess::SetContact(wheel(), true, load, 10.0f, 0.0f);
    WheelTestAccess::SetSlipRatio(wheel(), slipRatio);
  }
};

TEST(WheelEffects, FindTheirWheelAndFollowItsContact) {
  Effects e;
  EXPECT_EQ(e.mark->Wheel(), &e.wheel());
  EXPECT_EQ(e.mark->Mesh(), e.mesh);
  cartest::Step(e.rt, 30);  // settled on the ground
  ASSERT_TRUE(e.wheel().Grounded());
  e.mark->UpdateMark();
  EXPECT_LT(glm::distance(e.mark->transform().position(), e.wheel().ContactPosition()), 1e-5f);
  // Off the ground it stays where it was.
  const glm::vec3 at = e.mark->transform().position();
  WheelTestAccess::SetContact(e.wheel(), false, 0.0f, 0.0f, 0.0f);
  e.mark->UpdateMark();
  EXPECT_EQ(e.mark->transform().position(), at);
  EXPECT_FLOAT_EQ(e.mark->SlipAmount(), 0.0f);
}

TEST(WheelEffects, TheMarksOpacityFollowsTheSlipAndBreaksWhenItEnds) {
  struct Case {
    float slipRatio, load;
    float alpha;  // 0: no section, the mark breaks
  };
  // The alpha is the slip amount times 0.5, with slip counted from 0.2 to 0.4. For 0.3 at 2500 N
  // that is 0.5 for the slip, 0.5 for the load and 0.5 for the opacity, 0.125 together.
  const Case cases[] = {{0.3f, 2500.0f, 0.125f}, {0.4f, 5000.0f, 0.5f}, {0.3f, 5000.0f, 0.25f}, {0.25f, 5000.0f, 0.125f},
                        {0.1f, 5000.0f, 0.0f},   {0.6f, 5000.0f, 0.5f}};
  Effects e;
  cartest::Step(e.rt, 30);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slipRatio << " at " << c.load << " N");
    const std::int32_t before = e.mesh->HeadSectionIndex();
    e.Slide(c.slipRatio, c.load);
    e.mark->UpdateMark();
    if (c.alpha > 0.0f) {
      ASSERT_GE(e.mark->LastIndex(), 0);
      EXPECT_NEAR(e.mesh->Sections()[static_cast<std::size_t>(e.mark->LastIndex())].Color().a, c.alpha, 1e-5f);
      // The car does not move between the rows, so a strip carried over from the row before would
      // commit nothing here for lack of distance. The count rises only because each row starts
      // anew.
      EXPECT_EQ(e.mesh->HeadSectionIndex(), before + 1) << "a new strip: its first section is always committed";
      // Break the strip for the next row, as a frame without slip does.
      e.Slide(0.0f);
      e.mark->UpdateMark();
    }
    EXPECT_EQ(e.mark->LastIndex(), -1);
  }
  // Suppressed (another material under the wheel): no slip, no mark.
  e.Slide(0.6f);
  e.mark->SetSuppression(true);
  e.mark->UpdateMark();
  EXPECT_EQ(e.mark->LastIndex(), -1);
}

TEST(WheelEffects, TheSquealIsHeardOnlyAboveAThirdAndHoldsBetweenUpdates) {
  Effects e;
  ASSERT_NE(e.squeal->Source(), nullptr);
  EXPECT_TRUE(e.squeal->Source()->loop());
  EXPECT_TRUE(e.squeal->Source()->IsPlaying());
  EXPECT_FLOAT_EQ(e.squeal->Source()->spatialBlend(), 1.0f);
  struct Case {
    float slipRatio;
    float volume;
  };
  // slip amount * 0.5, heard only above 0.3: slip amounts above 0.6.
  const Case cases[] = {{0.4f, 0.5f}, {0.34f, 0.35f}, {0.32f, 0.0f}, {0.2f, 0.0f}, {0.38f, 0.45f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slipRatio);
    e.Slide(c.slipRatio);
    // Without this the rows after the first would find the timer still running at about half a
    // second and would read the volume of the row before.
    e.squeal->timerAudio = 0.0f;  // due this frame, as in the first frame
    e.squeal->UpdateSound(1.0f / 60.0f);
    EXPECT_NEAR(e.squeal->Source()->volume(), c.volume, 1e-5f);
    EXPECT_FLOAT_EQ(e.squeal->timerAudio, 0.5f);
  }
  // Between updates the volume holds, whatever the slip does.
  e.Slide(0.4f);
  // The last row left the timer at 0.5 s and the volume at 0.45. Twenty-nine frames take 0.483 s
  // off it, just short of the next update.
  for (int f = 0; f < 29; ++f) e.squeal->UpdateSound(1.0f / 60.0f);
  EXPECT_NEAR(e.squeal->Source()->volume(), 0.45f, 1e-5f);
  // The thirtieth frame falls right on 0.5 s, where rounding may leave a tiny remainder. The
  // second call makes sure that the update has happened.
  e.squeal->UpdateSound(1.0f / 60.0f);
  e.squeal->UpdateSound(1.0f / 60.0f);
  EXPECT_NEAR(e.squeal->Source()->volume(), 0.5f, 1e-5f);
}

TEST(WheelEffects, SmokeEmitsAtItsAuthoredRateTimesTheSlip) {
  Effects e;
  EXPECT_FLOAT_EQ(e.smoke->DefaultRateOverTimeConstant(), 40.0f);
  EXPECT_FLOAT_EQ(e.puffs->emissionRate(), 0.0f) << "none until the tyre slides";
  struct Case {
    float slipRatio, load, rate;
  };
  // The rate is 40 times the slip amount: 0.3 at full load is an amount of 0.5 and gives 20, and
  // half the load halves that to 10. Slip past the end of the range stays at the authored 40.
  const Case cases[] = {{0.0f, 5000.0f, 0.0f}, {0.25f, 5000.0f, 10.0f}, {0.3f, 5000.0f, 20.0f},
                        {0.3f, 2500.0f, 10.0f}, {0.9f, 5000.0f, 40.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slipRatio);
    e.Slide(c.slipRatio, c.load);
    e.smoke->UpdateSmoke();
    EXPECT_NEAR(e.puffs->emissionRate(), c.rate, 1e-4f);
  }
}

// --- switching by road material -----------------------------------------------------------------------------

// A real car whose four wheels carry the three managers, on ground whose tag
// picks the material: asphalt (the default) has all three effects, grass
// only marks and smoke.
struct Materials {
  engine::Runtime rt;
  cartest::CarRig rig;
  engine::SceneObject* ground = nullptr;
  SkidmarkManager* marks[4] = {};
  SkidSoundManager* squeals[4] = {};
  WheelSmokeManager* smokes[4] = {};
  const RoadMaterial* asphalt = nullptr;
  const RoadMaterial* grass = nullptr;

  Materials() {
    engine::audiotest::QuietBackends();
    rt.RegisterScene("car", [this](engine::Scene& s) {
      cartest::AddFlatGround(s);
      // Takes the object created last as the ground, so nothing may be created between
      // AddFlatGround and this line. The tests change the material under all the wheels through
      // this object's tag.
      ground = s.objects().back().get();
      ground->SetTag("Road");
      engine::SceneObject& templates = s.CreateObject("Templates");
      // Builds one template object under the common parent. The tag argument carries only a type,
      // from which the lambda picks the effect to add; smoke also needs an emitter, which goes on
      // first.
      auto make = [&](const char* name, auto tag) {
        engine::SceneObject& o = s.CreateObject(name, &templates.transform());
        using T = typename decltype(tag)::type;
        if constexpr (std::is_same_v<T, WheelSmoke>) o.AddComponent<engine::ParticleEmitter>();
        o.AddComponent<T>();
        return &o;
      };
      RoadMaterial road, field;
      road.SetName("Asphalt");
      road.SetSkidmarkTemplate(make("AsphaltMark", std::type_identity<Skidmark>{}));
      road.SetSkidSoundTemplate(make("AsphaltSqueal", std::type_identity<SkidSound>{}));
      road.SetWheelSmokeTemplate(make("AsphaltSmoke", std::type_identity<WheelSmoke>{}));
      field.SetName("Grass");
      field.SetSkidmarkTemplate(make("GrassMark", std::type_identity<Skidmark>{}));
      field.SetWheelSmokeTemplate(make("GrassSmoke", std::type_identity<WheelSmoke>{}));
      // Switching off the parent makes all the templates below it inactive, so they do not act as
      // effects themselves. The copies hang under the wheels instead and are expected to be
      // active.
      templates.SetActive(false);
      auto& list = s.CreateObject("RoadMaterials").AddComponent<RoadMaterialList>();
      // The order counts: the tag pairs refer to the materials by index, and the pointers taken
      // after loading use the same positions, 0 for grass and 1 for asphalt.
      list.SetMaterials({field, road});
      list.SetTagMaterialIndexPairs({{"Grass", 0}, {"Road", 1}});
      engine::SceneObject& ringObject = s.CreateObject("Skidmarks");
      ringObject.AddComponent<engine::MeshRenderer>();
      ringObject.AddComponent<SkidmarkMesh>();
      cartest::AddCar(s, rig, {});
      for (int i = 0; i < 4; ++i) {
        engine::SceneObject& w = rig.wheels[i]->sceneObject();
        w.AddComponent<RoadMaterialDetector>();
        marks[i] = &w.AddComponent<SkidmarkManager>();
        squeals[i] = &w.AddComponent<SkidSoundManager>();
        smokes[i] = &w.AddComponent<WheelSmokeManager>();
      }
    });
    rt.LoadSceneNow("car");
    const auto& list = *rt.activeScene().FindObjectOfType<RoadMaterialList>();
    // The tests compare materials by address, so these point to the entries of the list and not to
    // the builder's local variables, which are gone by now.
    grass = &list.Materials()[0];
    asphalt = &list.Materials()[1];
  }
  void Lift(float metres) {
    // A kinematic body is not pulled down by gravity, so the car hangs at its new height while the
    // test steps. It is not switched back, so lowering the car takes a second call with the
    // negative distance.
    rig.rigidbody->SetKinematic(true);
    rig.body->transform().SetPosition(rig.body->transform().position() + glm::vec3(0, metres, 0));
  }
};

TEST(WheelEffectManagers, SwitchInstancesAsTheMaterialUnderTheWheelChanges) {
  Materials m;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(m.marks[i]->CurrentMaterial(), nullptr) << "no material before the first step";
    EXPECT_EQ(m.marks[i]->EffectCount(), 0u);
  }
  cartest::Step(m.rt, 5);
  // The phases build on each other: the ground's tag, the car's height and the instances made so
  // far carry over from one to the next, so they cannot be reordered on their own. The squeal
  // count stays at 1 because grass has no squeal template.
  struct Phase {
    const char* what;
    std::function<void()> act;
    const RoadMaterial* Materials::*material;  // expected current, or none
    std::size_t marks, squeals;                // instances made so far
    bool asphaltOn, grassOn;                   // unsuppressed
  };
  // A null member pointer stands for no material expected. It cannot be followed, so the loop
  // tests it first and then compares with nullptr.
  const RoadMaterial* Materials::*none = nullptr;
  const Phase phases[] = {
      {"on the road", [] {}, &Materials::asphalt, 1, 1, true, false},
      {"onto grass", [&] { m.ground->SetTag("Grass"); }, &Materials::grass, 2, 1, false, true},
      {"in the air", [&] { m.Lift(3.0f); }, none, 2, 1, false, false},
      {"down on grass", [&] { m.Lift(-3.0f); }, &Materials::grass, 2, 1, false, true},
      {"back on the road", [&] { m.ground->SetTag("Road"); }, &Materials::asphalt, 2, 1, true, false},
  };
  std::vector<Skidmark*> firstMarks;
  for (const Phase& p : phases) {
    SCOPED_TRACE(p.what);
    p.act();
    cartest::Step(m.rt, 3);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      const RoadMaterial* want = p.material ? m.*(p.material) : nullptr;
      EXPECT_EQ(m.marks[i]->CurrentMaterial(), want);
      EXPECT_EQ(m.marks[i]->EffectCount(), p.marks);
      EXPECT_EQ(m.squeals[i]->EffectCount(), p.squeals) << "grass has no squeal";
      Skidmark* onRoad = m.marks[i]->EffectFor(m.asphalt);
      ASSERT_NE(onRoad, nullptr);
      EXPECT_EQ(!onRoad->Suppression(), p.asphaltOn);
      EXPECT_EQ(!m.squeals[i]->EffectFor(m.asphalt)->Suppression(), p.asphaltOn);
      // In the first phase no wheel has met grass yet and there is no instance to ask.
      if (Skidmark* onGrass = m.marks[i]->EffectFor(m.grass)) {
        EXPECT_EQ(!onGrass->Suppression(), p.grassOn);
      }
      // Instances are copies of the templates under the wheel, made once.
      EXPECT_EQ(onRoad->transform().parent(), &m.rig.wheels[i]->transform());
      EXPECT_TRUE(onRoad->sceneObject().activeInHierarchy());
      EXPECT_EQ(onRoad->Wheel(), m.rig.wheels[i]);
      // The first phase stores one mark per wheel, in wheel order. From the second phase on the
      // list is full, and the comparison shows whether leaving and returning to asphalt made a new
      // instance.
      if (firstMarks.size() < 4) firstMarks.push_back(onRoad);
      EXPECT_EQ(onRoad, firstMarks[static_cast<std::size_t>(i)]) << "a material met again reuses its instance";
    }
  }
}

// --- a real slide ----------------------------------------------------------------------------------------------

TEST(WheelEffects, ARealCarBrakingHardAndPullingTheHandbrakeLeavesMarksOnTheGround) {
  Materials m;
  auto& car = *m.rig.car;
  // With ABS on, the brakes could be released before the wheels lock, and the slide would leave
  // fewer marks.
  car.BrakeSystem().SetEnableABS(false);
  car.SetThrottleInput(1.0f);
  // The step limit keeps a car that cannot reach the speed from looping for ever; the assertion
  // that follows then ends the test.
  for (int i = 0; i < 600 && car.SpeedKPH() < 70.0f; ++i) cartest::Step(m.rt, 1);
  ASSERT_GT(car.SpeedKPH(), 60.0f);
  auto* ring = m.rt.activeScene().FindObjectOfType<SkidmarkMesh>();
  const std::int32_t before = ring->HeadSectionIndex();
  car.SetThrottleInput(0.0f);
  car.SetBrakeInput(1.0f);
  car.SetHandbrakeInput(true);
  car.SetSteerInput(0.6f);
  cartest::Step(m.rt, 90);
  // The difference counts the new sections only as long as the head has not wrapped round the
  // ring's 2048 slots; the loop below relies on the same. All four wheels write to this ring, so
  // the 40 is their sum.
  const std::int32_t made = ring->HeadSectionIndex() - before;
  EXPECT_GT(made, 40) << "a locked slide from 70 km/h marks metres of road";
  for (std::int32_t i = before; i < ring->HeadSectionIndex(); ++i) {
    const SkidmarkMeshSection& s = ring->Sections()[static_cast<std::size_t>(i)];
    EXPECT_NEAR(s.Position().y, 0.01f, 0.02f) << "on the ground, lifted a centimetre";
    EXPECT_GT(s.Color().a, 0.0f);
    EXPECT_LE(s.Color().a, 0.5f);
  }
}

}  // namespace
