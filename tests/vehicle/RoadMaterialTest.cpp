// Road materials: the scene's lookup tables and the detector that hands a
// wheel the grip, rolling resistance and bumps of the ground under it.

#include <gtest/gtest.h>

#include <vector>

#include "CarScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "vehicle/physics/RoadMaterial.h"
#include "vehicle/physics/RoadMaterialDetector.h"
#include "vehicle/physics/RoadMaterialList.h"
#include "vehicle/physics/Wheel.h"

using namespace Pandrel::Vexa::Physics;
using Pandrel::Common::IntIntPair;
using Pandrel::Common::StringIntPair;

namespace {

// Starts from a default RoadMaterial, so bump period and amplitude stay 0 unless the caller sets
// them on the result.
RoadMaterial Named(const char* name, float mu = 1.0f, float rolling = 0.015f) {
  RoadMaterial m;
  m.SetName(name);
  m.SetMuCoef(mu);
  m.SetRollingResistanceCoef(rolling);
  return m;
}

// A pair's number is an index into the materials in the order given: Grass 0, Asphalt 1, Dirt 2.
// Layer 5 is listed with 0 and then 2, so it ends at Dirt. Layer 7 asks for index 9, which is out
// of range, so the lookup gives null.
TEST(RoadMaterialTable, TagsAndLayersMapToMaterials) {
  engine::Runtime rt;
  engine::Scene& s = rt.NewScene();
  auto& list = s.CreateObject("Materials")
                   .AddComponent<RoadMaterialList>(
                       std::vector<RoadMaterial>{Named("Grass"), Named("Asphalt"), Named("Dirt")},
                       std::vector<StringIntPair>{{"Road", 1}, {"Field", 0}, {"Road", 2}, {"Bad", 3}, {"Neg", -1}},
                       std::vector<IntIntPair>{{5, 0}, {7, 9}, {5, 2}, {6, 1}});
  ASSERT_NE(list.GetMaterialByTag("Field"), nullptr);
  EXPECT_EQ(list.GetMaterialByTag("Field")->Name(), "Grass");
  EXPECT_EQ(list.GetMaterialByTag("Road")->Name(), "Dirt");  // the later pair counts
  EXPECT_EQ(list.GetMaterialByTag("road"), nullptr);          // exact, case-sensitive
  EXPECT_EQ(list.GetMaterialByTag("Bad"), nullptr);           // index == count: skipped
  EXPECT_EQ(list.GetMaterialByTag("Neg"), nullptr);
  EXPECT_EQ(list.GetMaterialByTerrainLayer(5)->Name(), "Dirt");
  EXPECT_EQ(list.GetMaterialByTerrainLayer(6)->Name(), "Asphalt");
  EXPECT_EQ(list.GetMaterialByTerrainLayer(7), nullptr);
  // The default is the second entry, not the first.
  ASSERT_NE(list.ReturnDef(), nullptr);
  EXPECT_EQ(list.ReturnDef()->Name(), "Asphalt");
}

// Index 0 is a valid target and must not be taken for "no mapping". The table above can't show
// this, because there a later pair replaces layer 5's index 0.
TEST(RoadMaterialTable, ATerrainLayerMapsToTheFirstMaterial) {
  engine::Runtime rt;
  auto& list = rt.NewScene().CreateObject("Materials").AddComponent<RoadMaterialList>(
      std::vector<RoadMaterial>{Named("A"), Named("B"), Named("C")}, std::vector<StringIntPair>{},
      std::vector<IntIntPair>{{5, 0}});
  EXPECT_EQ(list.GetMaterialByTerrainLayer(5)->Name(), "A");
}

TEST(RoadMaterialTable, FewerThanTwoMaterialsHaveNoDefault) {
  engine::Runtime rt;
  engine::Scene& s = rt.NewScene();
  auto& none = s.CreateObject("None").AddComponent<RoadMaterialList>();
  EXPECT_EQ(none.ReturnDef(), nullptr);
  // A single entry can still be reached through its tag at index 0, but there is no index 1 for
  // ReturnDef to give.
  auto& one = s.CreateObject("One").AddComponent<RoadMaterialList>(std::vector<RoadMaterial>{Named("Only")},
                                                                   std::vector<StringIntPair>{{"Road", 0}});
  EXPECT_EQ(one.ReturnDef(), nullptr);
  EXPECT_EQ(one.GetMaterialByTag("Road")->Name(), "Only");
}

TEST(RoadMaterialTable, FreshMaterialIsSmoothAsphalt) {
  const RoadMaterial m;
  EXPECT_EQ(m.Name(), "Asphalt");
  EXPECT_EQ(m.MuCoef(), 1.0f);
  EXPECT_EQ(m.RollingResistanceCoef(), 0.015f);
  EXPECT_EQ(m.BumpPeriod(), 0.0f);
  EXPECT_EQ(m.BumpAmplitude(), 0.0f);
  EXPECT_EQ(m.GetEffectTemplate<int>(), nullptr);
}

// Weights are stored cell by cell, with one value per layer. x = 2 falls in cell 0, where layers 1
// and 2 tie at 0.4 and the lower index is returned. x = 7 falls in cell 1, where layer 2 leads
// with 0.9. A point off the terrain, or a layer count of 0, gives -1.
TEST(RoadMaterialTable, DominantTerrainLayer) {
  // Two cells by one, three layers; the terrain spans x 0..10, z 0..10.
  const float weights[] = {0.2f, 0.4f, 0.4f, /* cell 1: */ 0.1f, 0.0f, 0.9f};
  const glm::vec3 origin(0.0f), size(10.0f, 1.0f, 10.0f);
  EXPECT_EQ(RoadMaterialDetector::DominantTerrainLayer({2, 0, 5}, origin, size, 2, 1, 3, weights), 1);
  EXPECT_EQ(RoadMaterialDetector::DominantTerrainLayer({7, 0, 5}, origin, size, 2, 1, 3, weights), 2);
  EXPECT_EQ(RoadMaterialDetector::DominantTerrainLayer({11, 0, 5}, origin, size, 2, 1, 3, weights), -1);
  EXPECT_EQ(RoadMaterialDetector::DominantTerrainLayer({-1, 0, 5}, origin, size, 2, 1, 3, weights), -1);
  EXPECT_EQ(RoadMaterialDetector::DominantTerrainLayer({2, 0, 5}, origin, size, 2, 1, 0, weights), -1);
}

// One wheel on a kinematic carrier over ground tagged `tag`, with or without
// a material list.
struct DetectorRig {
  engine::Runtime rt;
  engine::Transform* carrier = nullptr;
  Wheel* wheel = nullptr;
  RoadMaterialDetector* detector = nullptr;

  // The builder captures the constructor's parameters by reference and moves the materials out, so
  // the scene has to be loaded before the constructor returns, and only once. Loading also fills
  // the three pointers, which the rig does not own. The tag indices 2 to 4 follow the order in
  // Materials(); with a shorter list they are out of range and skipped.
  DetectorRig(const char* tag, std::vector<RoadMaterial> materials, bool withList = true) {
    rt.RegisterScene("road", [&](engine::Scene& s) {
      engine::SceneObject& g = s.CreateObject("Ground");
      g.SetTag(tag);
      g.AddComponent<engine::MeshCollider>(cartest::GridMesh(400.0f));
      if (withList)
        s.CreateObject("Materials")
            .AddComponent<RoadMaterialList>(std::move(materials),
                                            std::vector<StringIntPair>{{"Dirt", 2}, {"Ice", 3}, {"Bumpy", 4}});
      engine::SceneObject& body = s.CreateObject("Carrier");
      body.SetLayer(cartest::kCarLayer);
      // At 0.33 the ground is within the wheel's reach of 0.425, which is radius 0.3 plus travel
      // 0.125.
      body.transform().SetPosition(glm::vec3(0.0f, 0.33f, 0.0f));
      body.AddComponent<engine::RigidBody>().SetKinematic(true);
      carrier = &body.transform();
      engine::SceneObject& wo = s.CreateObject("Wheel", &body.transform());
      wheel = &wo.AddComponent<Wheel>();
      detector = &wo.AddComponent<RoadMaterialDetector>();
    });
    rt.LoadSceneNow("road");
  }

  // The order matters: the cast finds the contact, the material is chosen from it, and then the
  // wheel's values are written. A new ground offset therefore shows in the compression only after
  // the next Collision().
  void Detect() {
    wheel->Collision();
    detector->DetectMaterial();
    detector->UpdateWheelVariables();
  }
};

// The order is fixed by the rig's tag pairs, and the plain RoadMaterial at index 1 serves as the
// default. Grass at index 0 has no tag, so it would turn up only if the first entry were used as
// the default.
std::vector<RoadMaterial> Materials() {
  RoadMaterial bumpy = Named("Bumpy");
  bumpy.SetBumpPeriod(0.5f);
  bumpy.SetBumpAmplitude(0.04f);
  return {Named("Grass", 0.7f, 0.05f), RoadMaterial{}, Named("Dirt", 0.5f, 0.03f), Named("Ice", -1.0f, -0.2f),
          bumpy};
}

// The material's grip scales the wheel's own, while its rolling resistance replaces the wheel's:
// Dirt gives 0.5 x 1.5 = 0.75, but a plain 0.03.
TEST(RoadMaterialDetection, GripAndRollingResistanceByTag) {
  struct Case {
    const char* tag;
    const char* material;
    float mu, rolling;
  } cases[] = {
      {"Dirt", "Dirt", 0.75f, 0.03f},           // half the wheel's 1.5
      {"Ice", "Ice", 0.0f, 0.0f},               // negative grip and resistance give 0
      {"Untagged", "Asphalt", 1.5f, 0.015f},    // unmapped tag: the default material
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    // A fresh rig per case keeps one material's values from carrying over into the next.
    DetectorRig rig(c.tag, Materials());
    rig.Detect();
    ASSERT_NE(rig.detector->Material(), nullptr);
    EXPECT_EQ(rig.detector->Material()->Name(), c.material);
    EXPECT_FLOAT_EQ(rig.wheel->FrictionModel().Mu(), c.mu);
    EXPECT_FLOAT_EQ(rig.wheel->RollingResistanceCoef(), c.rolling);
    EXPECT_EQ(rig.wheel->GroundOffset(), 0.0f);
  }
}

TEST(RoadMaterialDetection, InTheAirTheWheelGetsItsOwnValuesBack) {
  DetectorRig rig("Dirt", Materials());
  rig.Detect();
  EXPECT_FLOAT_EQ(rig.wheel->FrictionModel().Mu(), 0.75f);
  // The wheel is a child of the carrier, so it rises too, and 3 m is far beyond its reach.
  rig.carrier->SetPosition(glm::vec3(0.0f, 3.0f, 0.0f));
  rig.Detect();
  EXPECT_EQ(rig.detector->Material(), nullptr);
  EXPECT_FLOAT_EQ(rig.wheel->FrictionModel().Mu(), 1.5f);
  EXPECT_FLOAT_EQ(rig.wheel->RollingResistanceCoef(), 0.015f);
  EXPECT_EQ(rig.wheel->GroundOffset(), 0.0f);
}

// Two ways to end without a material: no list at all, or an unmapped tag with a list too short to
// have a default. Had "Only" been applied, the grip would read 0.1 x 1.5 = 0.15.
TEST(RoadMaterialDetection, NoListOrNoDefaultLeavesTheWheelAsItIs) {
  DetectorRig noList("Dirt", {}, false);
  noList.Detect();
  EXPECT_EQ(noList.detector->Material(), nullptr);
  EXPECT_FLOAT_EQ(noList.wheel->FrictionModel().Mu(), 1.5f);
  DetectorRig oneMaterial("Untagged", {Named("Only", 0.1f)});
  oneMaterial.Detect();
  EXPECT_EQ(oneMaterial.detector->Material(), nullptr);
  EXPECT_FLOAT_EQ(oneMaterial.wheel->FrictionModel().Mu(), 1.5f);
}

TEST(RoadMaterialDetection, BumpsMoveTheGroundOffsetWithinHalfTheAmplitude) {
  DetectorRig rig("Bumpy", Materials());
  // Both start beyond the range of offsets on the opposite side, so the first sample replaces
  // them.
  float lo = 1.0f, hi = -1.0f;
  for (int i = 0; i < 200; ++i) {
    // Steps of 0.37 and 0.23 are not multiples of the 0.5 bump period, so the samples land at
    // varied points of the bumps.
    rig.carrier->SetPosition(glm::vec3(0.37f * static_cast<float>(i), 0.33f, 0.23f * static_cast<float>(i)));
    rig.Detect();
    ASSERT_EQ(rig.detector->Material()->Name(), "Bumpy");
    lo = std::min(lo, rig.wheel->GroundOffset());
    hi = std::max(hi, rig.wheel->GroundOffset());
  }
  // Half of the 0.04 amplitude set in Materials().
  EXPECT_GE(lo, -0.02f);
  EXPECT_LE(hi, 0.02f);
  EXPECT_LT(lo, -0.005f);  // it really is bumpy
  EXPECT_GT(hi, 0.005f);
  // The next cast sees the offset: a positive one lowers the wheel.
  const float offset = rig.wheel->GroundOffset();
  // The loop's last cast ran before its final offset was written, so one more is needed to compare
  // compression with that offset.
  rig.wheel->Collision();
  // Compression is travel minus the ground distance beyond one radius. An offset of 0.01 gives
  // 0.125 - 0.04 = 0.085, against 0.095 with no offset.
  EXPECT_NEAR(rig.wheel->SuspensionCompression(), 0.125f - (0.33f + offset - 0.3f), 2e-3f);
}

}  // namespace
