/*
 * Builds the flat-coloured materials that the scenes' shapes share. Make fills a Palette through
 * three helpers, for opaque colours, see-through ones and lamp glass, then adjusts a few entries
 * through the returned pointers. Each call to Make creates new material objects, while copies of
 * one Palette point at the same ones. Car paint is made separately, from the colours the caller
 * passes in.
 */
#include "scenes/content/Palette.h"

#include "engine/render/Material.h"

namespace scenes::content {

namespace {

MaterialPtr Solid(const char* name, glm::vec3 rgb) {
  auto m = engine::Material::Make(glm::vec4(rgb, 1.0f));
  m->SetName(name);
  return m;
}

// The fourth component of rgba is the opacity, which Solid fixes at 1. Both faces are drawn, so a
// single sheet of glass shows from either side.
MaterialPtr SeeThrough(const char* name, glm::vec4 rgba) {
  auto m = engine::Material::Make(rgba);
  m->SetName(name);
  m->SetTransparent(true);
  m->SetDoubleSided(true);
  return m;
}

// A lamp glass: its glow colour is there from the start and the lamp's own
// component switches it on and off; "_RampPower" is the lamp's material value.
MaterialPtr Lamp(const char* name, glm::vec3 glass, glm::vec3 glow) {
  auto m = Solid(name, glass);
  m->SetEmissionColor(glm::vec4(glow, 1.0f));
  // Starts at zero, so the value is already set before a lamp component first writes to it.
  m->SetFloat("_RampPower", 0.0f);
  return m;
}

}  // namespace

// Reads nothing from the palette and makes a new pair on each call, so two cars with equal paint
// still hold separate materials and one can be recoloured alone.
CarMaterials Palette::Car(const CarPaint& paint) const {
  return {Solid("CarPaint", paint.body), Solid("CarTrim", paint.trim)};
}

Palette Palette::Make() {
  Palette p;
  p.glass = SeeThrough("Glass", {0.22f, 0.30f, 0.36f, 0.55f});
  p.chrome = Solid("Chrome", {0.78f, 0.80f, 0.83f});
  p.rubber = Solid("Rubber", {0.06f, 0.06f, 0.06f});
  p.rim = Solid("Rim", {0.62f, 0.63f, 0.66f});
  p.blackPlastic = Solid("BlackPlastic", {0.11f, 0.11f, 0.12f});
  p.underbody = Solid("Underbody", {0.16f, 0.15f, 0.15f});
  p.engineBlock = Solid("EngineBlock", {0.30f, 0.31f, 0.33f});
  p.engineAccent = Solid("EngineAccent", {0.70f, 0.12f, 0.08f});
  p.radiator = Solid("Radiator", {0.24f, 0.25f, 0.24f});
  p.battery = Solid("Battery", {0.12f, 0.12f, 0.14f});
  p.terminalRed = Solid("TerminalRed", {0.80f, 0.10f, 0.08f});
  // At 0.8 the fluid covers more of what lies behind it than the glass does at 0.55.
  p.washerFluid = SeeThrough("WasherFluid", {0.30f, 0.55f, 0.95f, 0.8f});
  p.seatFabric = Solid("SeatFabric", {0.20f, 0.17f, 0.15f});
  p.interior = Solid("Interior", {0.25f, 0.23f, 0.21f});
  p.gaugeFace = Solid("GaugeFace", {0.05f, 0.05f, 0.06f});
  p.needle = Solid("Needle", {1.0f, 0.45f, 0.05f});
  // Unlit, so the needle keeps its full colour in a dark cabin.
  p.needle->SetUnlit(true);
  p.headLamp = Lamp("HeadLamp", {0.86f, 0.86f, 0.78f}, {1.0f, 0.96f, 0.8f});
  p.tailLamp = Lamp("TailLamp", {0.55f, 0.05f, 0.04f}, {1.0f, 0.1f, 0.05f});
  // Built with Solid rather than Lamp, so it gets no emission colour or "_RampPower" here; being
  // unlit is what makes it look bright.
  p.brakeLamp = Solid("HandbrakeLamp", {1.0f, 0.15f, 0.1f});
  p.brakeLamp->SetUnlit(true);
  p.plate = Solid("Plate", {0.92f, 0.92f, 0.88f});
  p.spring = Solid("Spring", {0.85f, 0.62f, 0.08f});
  p.fillerCap = Solid("FillerCap", {0.10f, 0.10f, 0.10f});
  p.previewGreen = SeeThrough("PreviewGreen", {0.25f, 1.0f, 0.35f, 0.5f});
  p.previewGreen->SetUnlit(true);
  // The same 0.5 as the alpha in the colour above; keep the two in step when changing either.
  p.previewGreen->SetFloat("_Opacity", 0.5f);

  // From here on the materials are opaque, apart from windowGlass and foodBottle.
  p.asphalt = Solid("Asphalt", {0.20f, 0.20f, 0.21f});
  p.roadLine = Solid("RoadLine", {0.92f, 0.90f, 0.80f});
  p.roadShoulder = Solid("RoadShoulder", {0.42f, 0.38f, 0.32f});
  p.grass = Solid("Grass", {0.30f, 0.48f, 0.20f});
  p.dirt = Solid("Dirt", {0.45f, 0.36f, 0.25f});
  p.concrete = Solid("Concrete", {0.58f, 0.57f, 0.55f});
  p.brickWall = Solid("BrickWall", {0.60f, 0.28f, 0.20f});
  p.plaster = Solid("Plaster", {0.85f, 0.80f, 0.68f});
  p.roofTiles = Solid("RoofTiles", {0.45f, 0.16f, 0.12f});
  p.corrugated = Solid("Corrugated", {0.50f, 0.56f, 0.60f});
  p.wood = Solid("Wood", {0.58f, 0.42f, 0.25f});
  p.darkWood = Solid("DarkWood", {0.36f, 0.24f, 0.14f});
  p.windowGlass = SeeThrough("WindowGlass", {0.55f, 0.70f, 0.80f, 0.45f});
  p.fridge = Solid("Fridge", {0.90f, 0.91f, 0.92f});
  p.shelfMetal = Solid("ShelfMetal", {0.35f, 0.38f, 0.42f});
  p.treeTrunk = Solid("TreeTrunk", {0.36f, 0.26f, 0.17f});
  p.leaves = Solid("Leaves", {0.22f, 0.42f, 0.16f});
  p.pine = Solid("Pine", {0.12f, 0.30f, 0.16f});
  p.rock = Solid("Rock", {0.50f, 0.50f, 0.48f});
  p.barrier = Solid("Barrier", {0.85f, 0.75f, 0.10f});
  p.signBoard = Solid("SignBoard", {0.95f, 0.80f, 0.10f});
  p.brick = Solid("Brick", {0.66f, 0.30f, 0.22f});
  p.canPetrol = Solid("CanPetrol", {0.80f, 0.08f, 0.06f});
  p.canOil = Solid("CanOil", {0.12f, 0.12f, 0.12f});
  p.canCoolant = Solid("CanCoolant", {0.10f, 0.65f, 0.25f});
  p.foodTin = Solid("FoodTin", {0.70f, 0.72f, 0.74f});
  p.foodBread = Solid("FoodBread", {0.80f, 0.58f, 0.30f});
  p.foodApple = Solid("FoodApple", {0.80f, 0.12f, 0.10f});
  p.foodBottle = SeeThrough("FoodBottle", {0.55f, 0.75f, 0.95f, 0.7f});
  p.foodLabel = Solid("FoodLabel", {0.20f, 0.35f, 0.75f});
  return p;
}

}  // namespace scenes::content
