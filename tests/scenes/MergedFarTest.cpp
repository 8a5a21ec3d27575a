// Models drawn merged from afar (a car's parts and shell, the loose parts in
// the garage, trees, the garage itself) change nothing near the camera,
// look the same far away (but for which of two faces in one plane wins, a
// pixel here and there), take fewer draws, and a part taken off a car is
// gone from the car at every distance. So do the merged pieces' coarse
// copies, drawn from farther off still, which take fewer triangles. The Game scene is drawn offscreen at 1280 x 720 from the
// chase view behind the driving car (the parked car, the garage and its
// loose parts far ahead) and from the player's view at the garage; the
// pictures are kept under the build folder, to be compared by eye.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "game/flow/GameController.h"
#include "scenes/content/WorldModels.h"
#include "scenes/game/GameScene.h"
#include "scenes/prefabs/ModelInstance.h"
#include "tests/scenes/ChaseView.h"
#include "tests/support/GameScene.h"
#include "vehicle/cameras/CameraChanger.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Drawn {
  std::vector<std::uint8_t> rgba;
  engine::Renderer::Stats stats;
};

Drawn Draw(gametest::GameScene& game, const std::string& file) {
  engine::Renderer::Get().Draw();
  Drawn d;
  d.stats = engine::Renderer::Get().stats();
  EXPECT_TRUE(game.window()->ReadPixels(d.rgba));
  const std::filesystem::path png = std::filesystem::current_path() / "screens" / file;
  std::filesystem::create_directories(png.parent_path());
  EXPECT_TRUE(game.window()->Screenshot(png.string()));
  return d;
}

// Pixels that differ; the first one found is told in the trace.
int ChangedPixels(const Drawn& a, const Drawn& b) {
  int changed = 0;
  for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
    if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2]) {
      if (changed++ == 0)
        ::testing::Test::RecordProperty(
            "first_change", "x " + std::to_string(i / 4 % kWidth) + " row " + std::to_string(i / 4 / kWidth) + ": " +
                                std::to_string(a.rgba[i]) + "," + std::to_string(a.rgba[i + 1]) + "," +
                                std::to_string(a.rgba[i + 2]) + " vs " + std::to_string(b.rgba[i]) + "," +
                                std::to_string(b.rgba[i + 1]) + "," + std::to_string(b.rgba[i + 2]));
    }
  return changed;
}

// A merged stand-in and the renderers it stands in for: the host (the one
// with far materials of its own) and the other pieces AttachModel put on the
// model's object and its children, which draw nothing from afar. The host is
// on the object or on one of its children, so both are searched; a
// neighbour's piece found that way is stripped with it, which is harmless.
struct Group {
  engine::MeshRenderer* host;
  std::vector<engine::MeshRenderer*> others;
};

std::vector<Group> MergedGroups(gametest::GameScene& game) {
  std::vector<engine::MeshRenderer*> all;
  game.scene().FindObjectsOfType(all, true);
  std::vector<Group> groups;
  for (engine::MeshRenderer* r : all) {
    if (r->farMaterials().empty()) continue;
    Group g{r, {}};
    auto add = [&](engine::Transform& t) {
      auto one = [&](engine::SceneObject& o) {
        auto* p = o.GetComponent<engine::MeshRenderer>();
        if (p && p != r && p->farMaterials().empty() && p->farMesh() && p->farMesh()->indices.empty() &&
            p->switchDistance() > scenes::prefabs::kMergedFarDistance)
          g.others.push_back(p);
      };
      one(t.sceneObject());
      for (int i = 0; i < t.childCount(); ++i) one(t.GetChild(i)->sceneObject());
    };
    add(r->transform());
    if (engine::Transform* parent = r->transform().parent()) add(*parent);
    groups.push_back(std::move(g));
  }
  return groups;
}

// Every model drawn piece by piece at every distance.
void StripMerged(const std::vector<Group>& groups) {
  for (const Group& g : groups) {
    g.host->SetFarMesh(nullptr, 0.0f);
    for (engine::MeshRenderer* o : g.others) o->SetFarMesh(nullptr, 0.0f);
  }
}

// The rows (top row first) in which every pixel sees something nearer than
// `distance`: nothing stands below the lowest ground, so a ray that reaches
// that height within the distance has met what it shows by then.
int FirstNearRow(const engine::Camera& cam, float distance) {
  int first = kHeight;
  for (int y = 0; y < kHeight; ++y) {
    bool near = true;
    for (float x : {0.0f, static_cast<float>(kWidth - 1)}) {
      const engine::Ray ray = cam.ScreenPointToRay({x, static_cast<float>(y) + 1.0f});
      near = near && ray.direction.y < 0 &&
             (ray.origin.y - scenes::content::kTileY) / -ray.direction.y < distance;
    }
    if (near) first = std::min(first, kHeight - 1 - y);
  }
  return first;
}

int ChangedFrom(const Drawn& a, const Drawn& b, int firstRow) {
  Drawn ta, tb;
  const std::size_t from = static_cast<std::size_t>(firstRow) * kWidth * 4;
  ta.rgba.assign(a.rgba.begin() + static_cast<std::ptrdiff_t>(from), a.rgba.end());
  tb.rgba.assign(b.rgba.begin() + static_cast<std::ptrdiff_t>(from), b.rgba.end());
  return ChangedPixels(ta, tb);
}

// How many groups' stand-ins (merged, or their coarse copies) the camera
// draws now.
int StandInsSeen(const std::vector<Group>& groups) {
  const glm::vec3 eye = engine::Camera::Current()->transform().position();
  int seen = 0;
  for (const Group& g : groups) {
    const engine::Mesh* drawn = g.host->MeshSeenFrom(eye);
    if (g.host->sceneObject().activeInHierarchy() && drawn != g.host->mesh().get()) ++seen;
  }
  return seen;
}

// The present moment drawn as the game draws it (`as`) and again once
// `takeOff` has taken a level of detail away (`without`): every pixel that
// sees something nearer than `distance` is the same, and at most a
// thousandth of the picture differs elsewhere (an outline by a pixel here
// and there, or which of two faces in one plane wins).
struct Pictures {
  Drawn as, without;
};
template <class TakeOff>
Pictures DrawnWithAndWithout(gametest::GameScene& game, const std::string& as, const std::string& without,
                             float distance, TakeOff&& takeOff) {
  Pictures p;
  p.as = Draw(game, as);
  takeOff();
  p.without = Draw(game, without);
  const int firstNear = FirstNearRow(*engine::Camera::Current(), distance);
  EXPECT_LT(firstNear, kHeight * 3 / 4) << "a good part of the picture is near";
  EXPECT_EQ(ChangedFrom(p.as, p.without, firstNear), 0) << "pixels near the camera changed (from row " << firstNear << ")";
  EXPECT_LT(ChangedPixels(p.as, p.without), kWidth * kHeight / 1000);
  ::testing::Test::RecordProperty("pixels_changed", ChangedPixels(p.as, p.without));
  return p;
}

void ExpectTheSamePictureInFewerDraws(gametest::GameScene& game, const std::string& view) {
  ASSERT_NE(game.window(), nullptr);
  const std::vector<Group> groups = MergedGroups(game);
  ASSERT_GT(groups.size(), 100u) << "cars, loose parts, trees and the garage are merged from afar";
  EXPECT_GT(StandInsSeen(groups), 0) << "something merged is far enough to be drawn in one go";
  const auto [merged, pieces] = DrawnWithAndWithout(game, view + "-merged.png", view + "-pieces.png",
                                                    scenes::prefabs::kMergedFarDistance, [&] { StripMerged(groups); });
  EXPECT_LT(merged.stats.drawCalls, pieces.stats.drawCalls);
  ::testing::Test::RecordProperty("draws_merged", merged.stats.drawCalls);
  ::testing::Test::RecordProperty("draws_pieces", pieces.stats.drawCalls);
}

TEST(MergedFar, TheChaseViewIsTheSamePictureInFewerDraws) {
  gametest::GameScene game({.draw = true, .size = {kWidth, kHeight}});
  ASSERT_NE(game.window(), nullptr);
  scenestest::DriveAndChase(game);
  // The parked car is far ahead, drawn merged, and so far that it is the
  // merged pieces' coarse copy.
  const glm::vec3 eye = engine::Camera::Current()->transform().position();
  engine::SceneObject& shell = game.Object(scenes::game::kSuvCarName).transform().Find("Shell")->sceneObject();
  auto* host = shell.GetComponent<engine::MeshRenderer>();
  ASSERT_NE(host, nullptr);
  ASSERT_NE(host->coarseMesh(), nullptr);
  EXPECT_EQ(host->MeshSeenFrom(eye), host->coarseMesh().get());
  ExpectTheSamePictureInFewerDraws(game, "chase");
}

TEST(MergedFar, ThePlayersViewAtTheGarageIsTheSamePictureInFewerDraws) {
  gametest::GameScene game({.draw = true, .size = {kWidth, kHeight}});
  game.Frame(30);
  ExpectTheSamePictureInFewerDraws(game, "garage");
}

// The parked car seen from far enough that every piece of it is drawn
// merged: each part taken off leaves exactly the picture that the car drawn
// piece by piece shows without it.
// The parked car, whole, through a narrow lens of `fov` degrees from
// `offset` away, as someone on the road ahead would see it, filling much of
// the picture; the eye's position.
glm::vec3 WatchTheParkedCar(gametest::GameScene& game, const glm::vec3& offset, float fov) {
  auto* gc = game.Find<Torvend::GameController>();
  EXPECT_NE(gc, nullptr);
  if (gc) gc->initStart = false;  // both cars keep their parts
  game.Frame(2);
  engine::Transform& suv = game.Object(scenes::game::kSuvCarName).transform();
  engine::Camera* cam = engine::Camera::Current();
  EXPECT_NE(cam, nullptr);
  if (!cam) return glm::vec3(0.0f);
  const glm::vec3 target = suv.position() + glm::vec3(0.0f, 0.8f, 0.0f);
  cam->transform().SetPosition(target + offset);
  cam->transform().LookAt(target);
  cam->SetFieldOfView(fov);
  return cam->transform().position();
}

TEST(MergedFar, APartTakenOffIsGoneFromTheFarCar) {
  gametest::GameScene game({.draw = true, .size = {kWidth, kHeight}});
  ASSERT_NE(game.window(), nullptr);
  // From well beyond the distance.
  const glm::vec3 eye = WatchTheParkedCar(game, {-60.0f, 8.0f, -60.0f}, 8.0f);
  engine::Transform& suv = game.Object(scenes::game::kSuvCarName).transform();
  ASSERT_GT(glm::length(suv.position() - eye), scenes::prefabs::kMergedFarDistance + 30.0f);
  const std::vector<Group> groups = MergedGroups(game);
  // Parts of every kind: an opening body part, a panel, a wheel, the hood.
  for (const char* part : {"doorFrontLeft", "Roof", "wheelFrontLeft", "bumperFrontMain"}) {
    SCOPED_TRACE(part);
    engine::Transform* slot = suv.Find(std::string("Parts/") + part);
    ASSERT_NE(slot, nullptr);
    auto* host = slot->sceneObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(host, nullptr);
    ASSERT_FALSE(host->farMaterials().empty()) << "the part is merged from afar";
    EXPECT_EQ(host->MeshSeenFrom(eye), host->farMesh().get());

    int partTriangles = 0;
    std::vector<engine::MeshRenderer*> own;
    slot->sceneObject().GetComponentsInChildren(own);
    for (engine::MeshRenderer* r : own) partTriangles += static_cast<int>(r->mesh()->triangleCount());
    const Drawn whole = Draw(game, std::string("far-car-whole.png"));
    slot->sceneObject().SetActive(false);  // as the game takes a part off
    const Drawn without = Draw(game, std::string("far-car-without-") + part + ".png");
    EXPECT_GT(ChangedPixels(whole, without), 0) << "the part shows from here";
    EXPECT_EQ(whole.stats.triangles - without.stats.triangles, partTriangles) << "all of the part is gone";
    // The same moment drawn piece by piece, with and then without the part.
    std::vector<std::pair<engine::MeshRenderer*, std::shared_ptr<engine::Mesh>>> kept;
    std::vector<std::pair<engine::MeshRenderer*, std::vector<std::shared_ptr<engine::Material>>>> keptMaterials;
    std::vector<float> keptDistance;
    for (const Group& g : groups) {
      for (engine::MeshRenderer* r : g.others) {
        kept.emplace_back(r, r->farMesh());
        keptMaterials.emplace_back(r, r->farMaterials());
        keptDistance.push_back(r->switchDistance());
      }
      kept.emplace_back(g.host, g.host->farMesh());
      keptMaterials.emplace_back(g.host, g.host->farMaterials());
      keptDistance.push_back(g.host->switchDistance());
    }
    StripMerged(groups);
    const Drawn piecesWithout = Draw(game, std::string("far-car-pieces-without-") + part + ".png");
    // The same picture but for ties between faces in one plane.
    EXPECT_LT(ChangedPixels(without, piecesWithout), kWidth * kHeight / 1000);
    for (std::size_t i = 0; i < kept.size(); ++i)
      kept[i].first->SetFarMesh(kept[i].second, keptDistance[i], keptMaterials[i].second);
    slot->sceneObject().SetActive(true);  // fitted again
  }
}

// From farther off still, a part taken off takes its coarse copy with it:
// all that the part drew from there is gone, and nothing else drew any of it.
TEST(MergedFar, APartTakenOffIsGoneFromTheCoarseCar) {
  gametest::GameScene game({.draw = true, .size = {kWidth, kHeight}});
  ASSERT_NE(game.window(), nullptr);
  const glm::vec3 eye = WatchTheParkedCar(game, {-110.0f, 12.0f, -110.0f}, 4.0f);
  engine::Transform& suv = game.Object(scenes::game::kSuvCarName).transform();
  for (const char* part : {"doorFrontLeft", "wheelFrontLeft", "bumperFrontMain"}) {
    SCOPED_TRACE(part);
    engine::Transform* slot = suv.Find(std::string("Parts/") + part);
    ASSERT_NE(slot, nullptr);
    auto* host = slot->sceneObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(host, nullptr);
    ASSERT_NE(host->coarseMesh(), nullptr);
    EXPECT_EQ(host->MeshSeenFrom(eye), host->coarseMesh().get());
    std::vector<engine::MeshRenderer*> own;
    slot->sceneObject().GetComponentsInChildren(own);
    int drawnFromHere = 0;
    for (engine::MeshRenderer* r : own) drawnFromHere += static_cast<int>(r->MeshSeenFrom(eye)->triangleCount());
    EXPECT_GT(drawnFromHere, 0);
    const Drawn whole = Draw(game, "coarse-car-whole.png");
    slot->sceneObject().SetActive(false);  // as the game takes a part off
    const Drawn without = Draw(game, std::string("coarse-car-without-") + part + ".png");
    EXPECT_GT(ChangedPixels(whole, without), 0) << "the part shows from here";
    EXPECT_EQ(whole.stats.triangles - without.stats.triangles, drawnFromHere) << "all of the part is gone";
    slot->sceneObject().SetActive(true);  // fitted again
  }
}

// The coarse copies change nothing nearer than the distance they are drawn
// from, next to nothing beyond it (an outline moved by a pixel here and
// there), and take fewer triangles: the picture with them against the same
// moment drawn with the merged pieces in their place.
void ExpectTheSamePictureInFewerTriangles(gametest::GameScene& game, const std::string& view) {
  ASSERT_NE(game.window(), nullptr);
  const std::vector<Group> groups = MergedGroups(game);
  const glm::vec3 eye = engine::Camera::Current()->transform().position();
  int coarseSeen = 0;
  for (const Group& g : groups)
    if (g.host->sceneObject().activeInHierarchy() && g.host->coarseMesh() &&
        g.host->MeshSeenFrom(eye) == g.host->coarseMesh().get())
      ++coarseSeen;
  EXPECT_GT(coarseSeen, 0) << "something is far enough to be drawn coarse";
  const auto [coarse, merged] =
      DrawnWithAndWithout(game, view + "-coarse.png", view + "-coarse-off.png", scenes::prefabs::kCoarseFarDistance, [&] {
        for (const Group& g : groups) g.host->SetCoarseMesh(nullptr, 0.0f);
      });
  EXPECT_LT(coarse.stats.triangles, merged.stats.triangles);
  ::testing::Test::RecordProperty("triangles_coarse", coarse.stats.triangles);
  ::testing::Test::RecordProperty("triangles_merged", merged.stats.triangles);
}

TEST(CoarseFar, TheChaseViewIsTheSamePictureInFewerTriangles) {
  gametest::GameScene game({.draw = true, .size = {kWidth, kHeight}});
  ASSERT_NE(game.window(), nullptr);
  scenestest::DriveAndChase(game);
  ExpectTheSamePictureInFewerTriangles(game, "chase");
}

TEST(CoarseFar, ThePlayersViewAtTheGarageIsTheSamePictureInFewerTriangles) {
  gametest::GameScene game({.draw = true, .size = {kWidth, kHeight}});
  game.Frame(30);
  ExpectTheSamePictureInFewerTriangles(game, "garage");
}

}  // namespace
