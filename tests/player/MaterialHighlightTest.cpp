// Material highlighting: renderers switch between their own materials and
// shared highlighted copies, and back.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "player/view/MaterialChanger.h"

namespace Staltor {
namespace {

using MaterialPtr = std::shared_ptr<engine::Material>;

// Every call makes a new material, so two with the same name are still different pointers, which
// is what the tests compare.
MaterialPtr Named(const char* name) {
  auto m = engine::Material::Make(glm::vec4(1.0f));
  m->SetName(name);
  return m;
}

struct Scene {
  engine::Runtime rt;
  // Created from rt, which therefore has to be declared first.
  engine::Scene* scene = &rt.NewScene("highlight");

  // An object with a renderer of these materials, and one more on a child
  // that starts switched off.
  MaterialChanger& Thing(std::vector<MaterialPtr> own, std::vector<MaterialPtr> child, bool outline, bool highlight) {
    engine::SceneObject& o = scene->CreateObject("Thing");
    o.AddComponent<engine::MeshRenderer>().SetSharedMaterials(std::move(own));
    if (!child.empty()) {
      engine::SceneObject& c = scene->CreateObject("Part", &o.transform());
      c.AddComponent<engine::MeshRenderer>().SetSharedMaterials(std::move(child));
      // Switched off to check that inactive children are gathered too.
      c.SetActive(false);
    }
    // Settings first, as the scene gives them; then the object goes live.
    o.SetActive(false);
    MaterialChanger& changer = o.AddComponent<MaterialChanger>();
    changer.m_EnableOutline = outline;
    changer.m_EnableHighlight = highlight;
    // Tests read the changer's renderers without running a frame, so its setup has to be complete
    // when this returns.
    o.SetActive(true);
    return changer;
  }
};

// Index 0 is the object's own renderer and 1 its child's. Renderers() must not be null here, and
// an index past the end throws. The result refers to the renderer's current list, so it is to be
// read before the next switch.
const std::vector<MaterialPtr>& Shown(const MaterialChanger& c, int renderer) {
  return c.Renderers()->at(static_cast<std::size_t>(renderer)).Renderer->sharedMaterials();
}

TEST(MaterialHighlight, SwitchesToOutlinedAndHighlightedCopiesAndBack) {
  Scene s;
  const MaterialPtr paint = Named("Paint"), glass = Named("Glass"), chrome = Named("Chrome");
  MaterialChanger& c = s.Thing({paint, glass}, {chrome}, true, true);
  ASSERT_NE(c.Renderers(), nullptr);
  ASSERT_EQ(c.Renderers()->size(), 2u);  // the switched-off child's too
  EXPECT_EQ(Shown(c, 0), (std::vector<MaterialPtr>{paint, glass}));

  c.SetMaterialWithEffects();
  const std::vector<MaterialPtr>& lit = Shown(c, 0);
  ASSERT_EQ(lit.size(), 2u);
  // A different pointer shows that the renderer was given a copy; the name ties that copy to its
  // original.
  EXPECT_NE(lit[0], paint);
  EXPECT_EQ(lit[0]->name(), "Paint_WithEffects");
  EXPECT_FLOAT_EQ(lit[0]->GetFloat("_ASEOutlineWidth"), 0.0065f);
  EXPECT_FLOAT_EQ(lit[0]->GetFloat("_LineTransparency"), 1.0f);
  EXPECT_EQ(lit[1]->name(), "Glass_WithEffects");
  EXPECT_EQ(Shown(c, 1)[0]->name(), "Chrome_WithEffects");
  // The originals are left as they were.
  EXPECT_FALSE(paint->HasFloat("_ASEOutlineWidth"));

  c.SetDefaultMaterial();
  EXPECT_EQ(Shown(c, 0), (std::vector<MaterialPtr>{paint, glass}));
  EXPECT_EQ(Shown(c, 1), (std::vector<MaterialPtr>{chrome}));
}

TEST(MaterialHighlight, WhatIsOnSetsTheCopiesProperties) {
  struct Case {
    bool outline, highlight;
    float width, strength;
  } cases[] = {{true, false, 0.0065f, 0.0f}, {false, true, 0.0f, 1.0f}};
  for (const Case& k : cases) {
    Scene s;
    MaterialChanger& c = s.Thing({Named("Paint")}, {}, k.outline, k.highlight);
    c.SetMaterialWithEffects();
    // The fallback of -1 tells a property that was written as 0 from one that was never set: an
    // effect that is off must still be written to the copy.
    EXPECT_FLOAT_EQ(Shown(c, 0)[0]->GetFloat("_ASEOutlineWidth", -1.0f), k.width) << k.outline;
    EXPECT_FLOAT_EQ(Shown(c, 0)[0]->GetFloat("_LineTransparency", -1.0f), k.strength) << k.outline;
  }
}

TEST(MaterialHighlight, WithNothingOnTheHighlightedSetIsTheMaterialsThemselves) {
  Scene s;
  const MaterialPtr paint = Named("Paint");
  MaterialChanger& c = s.Thing({paint}, {}, false, false);
  c.SetMaterialWithEffects();
  // With neither effect wanted no copy is made, so the pointer is the very same one.
  EXPECT_EQ(Shown(c, 0)[0], paint);
}

TEST(MaterialHighlight, ObjectsWithTheSameMaterialsShareOneSetOfCopies) {
  Scene s;
  const MaterialPtr paint = Named("Paint"), trim = Named("Trim");
  // The count covers all changers and may include sets from earlier tests, so only the growth is
  // checked: two objects with the same list add one set.
  const std::size_t before = MaterialChanger::SharedSetupCount();
  MaterialChanger& a = s.Thing({paint, trim}, {}, true, true);
  MaterialChanger& b = s.Thing({paint, trim}, {}, true, true);
  EXPECT_EQ(MaterialChanger::SharedSetupCount(), before + 1);
  a.SetMaterialWithEffects();
  b.SetMaterialWithEffects();
  // Equal lists of pointers mean the very same copies, not just copies that look alike.
  EXPECT_EQ(Shown(a, 0), Shown(b, 0));
}

TEST(MaterialHighlight, DifferentListsNeverShareASet) {
  // The same two materials in the other order, and the same list with the
  // highlight set otherwise: each its own set (a sum of the materials'
  // numbers would have put the first pair under one key).
  Scene s;
  const MaterialPtr paint = Named("Paint"), trim = Named("Trim");
  MaterialChanger& forward = s.Thing({paint, trim}, {}, true, true);
  MaterialChanger& backward = s.Thing({trim, paint}, {}, true, true);
  MaterialChanger& plain = s.Thing({paint, trim}, {}, true, false);
  for (MaterialChanger* c : {&forward, &backward, &plain}) c->SetMaterialWithEffects();
  // The first slot tells the two orders apart; with a shared set, one of the objects would show
  // its materials swapped.
  EXPECT_EQ(Shown(forward, 0)[0]->name(), "Paint_WithEffects");
  EXPECT_EQ(Shown(backward, 0)[0]->name(), "Trim_WithEffects");
  // Both slots come from the same paint and differ only in the highlight setting, so that setting
  // has to be part of what picks a set.
  EXPECT_NE(Shown(forward, 0)[0], Shown(plain, 0)[0]);
  EXPECT_FLOAT_EQ(Shown(plain, 0)[0]->GetFloat("_LineTransparency", -1.0f), 0.0f);
  for (MaterialChanger* c : {&forward, &backward, &plain}) c->SetDefaultMaterial();
  // Going back must restore each object's own order too.
  EXPECT_EQ(Shown(backward, 0), (std::vector<MaterialPtr>{trim, paint}));
}

TEST(MaterialHighlight, AnEmptySlotStaysEmptyInBothSets) {
  Scene s;
  const MaterialPtr paint = Named("Paint");
  // The empty slot has to keep its place: the list stays two long, with null at index 1 in both
  // sets.
  MaterialChanger& c = s.Thing({paint, nullptr}, {}, true, true);
  c.SetMaterialWithEffects();
  ASSERT_EQ(Shown(c, 0).size(), 2u);
  EXPECT_EQ(Shown(c, 0)[1], nullptr);
  c.SetDefaultMaterial();
  EXPECT_EQ(Shown(c, 0)[1], nullptr);
}

TEST(MaterialHighlight, AnObjectWithoutRenderersDoesNothing) {
  Scene s;
  // This object is active from the start, so the changer is set up as soon as it is added. With no
  // renderers its list stays null, and both switches must cope with that.
  engine::SceneObject& o = s.scene->CreateObject("Bare");
  MaterialChanger& c = o.AddComponent<MaterialChanger>();
  EXPECT_EQ(c.Renderers(), nullptr);
  c.SetMaterialWithEffects();
  c.SetDefaultMaterial();
  EXPECT_EQ(c.Renderers(), nullptr);
}

}  // namespace
}  // namespace Staltor
