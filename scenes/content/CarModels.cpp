/*
 * Builds the meshes of a car from the measurements in a CarShape: a fixed shell, separate parts
 * that can be posed on their own, and small cabin and engine fittings. Drawing is done in the
 * car's frame, with x to the right, y up from the ground and z forward, so the left side has
 * negative x. MakePart shifts such a drawing to the part's pivot, and MakeMirrored makes the
 * right-hand twin from the same left-hand drawing. CabinOf runs first, because the shell's
 * dashboard, the seats, the steering wheel and the needles must agree on its values. A stack of
 * bricks is built separately.
 */
#include "scenes/content/CarModels.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Maths.h"

namespace scenes::content {

using Torvend::CarParts;

namespace {

using Build = std::function<void(ModelBuilder&)>;

// A reflection, which no rotation can replace: a right-hand part needs its own mesh and cannot be
// the left one turned round.
const glm::mat4 kMirror = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f));
glm::vec3 Mirror(glm::vec3 v) { return {-v.x, v.y, v.z}; }

// Seat, dashboard and steering wheel follow the seat row, not the body outline.
struct Cabin {
  float seatZ;       // front seat pivot
  float seatY;       // floor under the seats
  float dashFaceZ;   // the gauges' face, toward the driver
  // Negative, so the driver sits on the left; the wheel, gauges, needles and eye point take their
  // x from here.
  float driverX;
};

Cabin CabinOf(const CarShape& s) {
  Cabin c;
  // The seat takes whichever limit lies further back. With doorSplitZ 0.10 and hoodRearZ 0.80 the
  // choices are 0.08 and -0.05, so seatZ is -0.05 and dashFaceZ 0.57. The second limit also
  // guarantees the dashboard in BuildShell a depth of at least 0.20.
  c.seatZ = std::min(s.doorSplitZ - 0.02f, s.hoodRearZ - 0.85f);
  // The same height as the middle of the carpet in BuildShell, so the seats stand on it.
  c.seatY = s.sillY + 0.10f;
  c.dashFaceZ = c.seatZ + 0.62f;
  c.driverX = -0.40f;
  return c;
}

// bumperY is the middle of the bumper: at 0.45 with a height of 0.20 the top is 0.55. The front
// panel, radiator, fan and rear panel are measured from this edge, so they follow when the bumper
// changes.
float BumperTop(const CarShape& s) { return s.bumperY + s.bumperHeight * 0.5f; }
// Where the tailgate (or the rear panel under a trunk lid) ends.
float RearPanelTop(const CarShape& s) { return s.tailgate ? BumperTop(s) + 0.3f : s.beltY - 0.03f; }

// A side panel across x0..x1 and z0..z1, from yBottom to yTop, with a wheel
// arch round (archZ, archY) cut from its lower edge; built of upright columns,
// each a convex piece, so the arch follows a circle.
void ArchedPanel(ModelBuilder& b, float x0, float x1, float z0, float z1, float yBottom, float yTop, float archZ,
                 float archY, float r) {
  // Cut positions along the panel in rising order, both ends included; each neighbouring pair
  // becomes one column.
  std::vector<float> zs{z0};
  const int kArchSteps = 10;
  for (int i = 0; i <= kArchSteps; ++i) {
    const float z = archZ - r + 2.0f * r * static_cast<float>(i) / static_cast<float>(kArchSteps);
    // Samples on or beyond the panel's ends are dropped. That avoids columns of no width and lets
    // an arch run past the end of its panel.
    if (z > z0 && z < z1) zs.push_back(z);
  }
  zs.push_back(z1);
  auto bottom = [&](float z) {
    const float d = z - archZ;
    // Returning early keeps the square root off negative numbers. With archY 0.33 and r 0.40, the
    // edge at d = 0.40 gives yBottom, d = 0.24 gives 0.33 + 0.32 = 0.65, and the centre gives
    // 0.73.
    if (std::abs(d) >= r) return yBottom;
    return std::max(yBottom, archY + std::sqrt(r * r - d * d));
  };
  for (std::size_t i = 0; i + 1 < zs.size(); ++i) {
    const float za = zs[i], zb = zs[i + 1];
    const float ya = bottom(za), yb = bottom(zb);
    // A column is left out when even its lower corner comes within 0.02 of the top, as there is no
    // panel left above the arch.
    if (std::min(ya, yb) > yTop - 0.02f) continue;
    // The points are (z, y) pairs. If one corner alone is too high it is held 0.02 below the top,
    // so the edges cannot cross: with yTop 0.80, a corner at 0.79 becomes 0.78.
    const glm::vec2 outline[4] = {{za, std::min(ya, yTop - 0.02f)},
                                  {zb, std::min(yb, yTop - 0.02f)},
                                  {zb, yTop},
                                  {za, yTop}};
    b.ProfileX(outline, x0, x1);
  }
}

// Builds a part in the car's frame and keeps it in its own frame.
PartModel MakePart(CarParts id, glm::vec3 pivot, glm::vec3 anchor, const Build& build) {
  ModelBuilder b;
  // The frame subtracts the pivot, so build can use car coordinates while the mesh ends up with
  // the pivot at its origin. Placing the mesh at p.pivot puts it back where it was drawn.
  b.SetFrame(glm::translate(glm::mat4(1.0f), -pivot));
  // Runs here and is not stored, so the callers' lambdas may capture their locals by reference.
  build(b);
  PartModel p;
  p.id = id;
  p.model = b.Build();
  p.pivot = pivot;
  // The anchor arrives in the car's frame and is kept relative to the pivot, so it moves with the
  // part.
  p.anchor = anchor - pivot;
  return p;
}

// The right-hand twin of a left-hand part.
PartModel MakeMirrored(CarParts id, glm::vec3 leftPivot, glm::vec3 leftAnchor, const Build& buildLeft) {
  const glm::vec3 pivot = Mirror(leftPivot);
  ModelBuilder b;
  // The mirror must act first and the shift second, since pivot is already the mirrored one. With
  // a left pivot at x = -0.85, a point at -0.90 becomes 0.90 and then 0.05; the other order would
  // give 1.75.
  b.SetFrame(glm::translate(glm::mat4(1.0f), -pivot) * kMirror);
  buildLeft(b);
  PartModel p;
  p.id = id;
  p.model = b.Build();
  p.pivot = pivot;
  p.anchor = Mirror(leftAnchor) - pivot;
  return p;
}

// Unlike the parts, a fitting is drawn around its own origin, with no frame set. Position and
// rotation are stored beside the mesh, so the origin should lie on the hinge or axis the fitting
// turns about.
Fitting MakeFitting(glm::vec3 position, glm::quat rotation, const Build& buildLocal) {
  ModelBuilder b;
  buildLocal(b);
  Fitting f;
  f.model = b.Build();
  f.position = position;
  f.rotation = rotation;
  return f;
}

// --- the shell ---------------------------------------------------------------------------

// How far in the glass of the side windows stands at height y.
float GlassX(const CarShape& s, float y) {
  // Runs from 0 at the belt line to 1 at the roof, and is held there outside that range. The
  // division needs roofY to differ from beltY.
  const float t = engine::Clamp01((y - s.beltY) / (s.roofY - s.beltY));
  // With a half width of 0.85 and an inset of 0.16, the glass stands at -0.81 at the belt, -0.75
  // halfway up and -0.69 at the roof. The result is for the left side; the right side comes from
  // mirroring.
  return -(s.halfWidth() - 0.04f - (s.greenhouseInset - 0.04f) * t);
}

// Draws the left side in whatever frame the builder has. BuildShell calls it a second time with
// the mirror set, so it must not set a frame itself.
void ShellSide(ModelBuilder& b, const CarShape& s, const Palette& pal, const CarMaterials& paint) {
  const float hw = s.halfWidth();
  // Sill under the doors.
  b.Use(paint.paint).Box({-hw + 0.05f, s.sillY + 0.07f, 0.5f * (s.frontDoorZ + s.rearDoorRearZ)},
                         {0.10f, 0.14f, s.frontDoorZ - s.rearDoorRearZ});
  // Rear quarter with the rear wheel arch.
  ArchedPanel(b, -hw, -hw + 0.06f, s.rearZ + 0.12f, s.rearDoorRearZ, s.sillY + 0.02f, s.beltY, s.rearAxleZ,
              s.wheelRadius, s.archRadius);
  // Inner wheel wells, dark, so nothing shows through the arches.
  const float well = s.track * 0.5f - s.wheelWidth * 0.5f - 0.06f;
  b.Use(pal.underbody);
  // An upright wall inboard of the tyre, from the height of the wheel's centre to just under the
  // belt. The front axle is included although its arch belongs to the fender, so the wall remains
  // when that part is absent.
  for (float axle : {s.frontAxleZ, s.rearAxleZ})
    b.Box({-well, 0.5f * (s.wheelRadius + s.beltY - 0.05f), axle},
          {0.03f, s.beltY - 0.05f - s.wheelRadius, 2.0f * s.archRadius});
  // A flat cover from the wall out to the body side closes the top of the wheel well.
  for (float axle : {s.frontAxleZ, s.rearAxleZ})
    b.Box({-0.5f * (well + hw), s.beltY - 0.07f, axle}, {hw - well, 0.03f, 2.0f * s.archRadius});

  // Pillars: A from the windscreen foot to the roof, B between the doors.
  b.Use(paint.paint);
  // The foot stands at the same z as the lower edge of the windscreen, and the top ends at the
  // roof's front edge, so pillar and glass lean together.
  const glm::vec3 aPillar[2] = {{-hw + 0.10f, s.beltY, s.hoodRearZ + 0.02f},
                                {-hw + s.greenhouseInset + 0.02f, s.roofY - 0.03f, s.roofFrontZ}};
  b.Tube(aPillar, 0.07f);
  b.Box({GlassX(s, 0.5f * (s.beltY + s.roofY)) + 0.02f, 0.5f * (s.beltY + s.roofY), s.doorSplitZ},
        {0.07f, s.roofY - s.beltY, 0.10f});
  // These pillars are upright while the glass leans, so they take its position at half the window
  // height as a middle value.
  const float cx = GlassX(s, 0.5f * (s.beltY + s.roofY)) + 0.02f;
  if (!s.tailgate) {
    // A broad C pillar sloping down to the trunk lid.
    const glm::vec2 c[4] = {{s.rearDoorRearZ, s.beltY},
                            {s.rearDoorRearZ, s.roofY - 0.01f},
                            {s.roofRearZ - 0.02f, s.roofY - 0.01f},
                            {s.rearGlassBaseZ, s.beltY}};
    // The four points are (z, y) pairs; the thickness of 0.08 is centred on cx.
    b.ProfileX(c, cx - 0.04f, cx + 0.04f);
  } else {
    // C pillar behind the rear door, a quarter window, and a D pillar at the back.
    b.Box({cx, 0.5f * (s.beltY + s.roofY), s.rearDoorRearZ - 0.04f}, {0.08f, s.roofY - s.beltY, 0.08f});
    // The D pillar's front edge comes to rearZ + 0.30 and the C pillar's back edge to
    // rearDoorRearZ - 0.08. The quarter window below uses the same two numbers, so moving a pillar
    // means moving the glass.
    b.Box({cx, 0.5f * (s.beltY + s.roofY), s.rearZ + 0.22f}, {0.08f, s.roofY - s.beltY, 0.16f});
    b.Use(pal.glass);
    const glm::vec3 q[4] = {{GlassX(s, s.beltY), s.beltY, s.rearDoorRearZ - 0.08f},
                            {GlassX(s, s.beltY), s.beltY, s.rearZ + 0.30f},
                            {GlassX(s, s.roofY - 0.06f), s.roofY - 0.06f, s.rearZ + 0.30f},
                            {GlassX(s, s.roofY - 0.06f), s.roofY - 0.06f, s.rearDoorRearZ - 0.08f}};
    b.Face(q, {-1.0f, 0.0f, 0.0f});
  }
}

// The shell is drawn without a pivot shift, so its mesh stays in the car's frame.
Model BuildShell(const CarShape& s, const Palette& pal, const CarMaterials& paint, const Cabin& cab) {
  ModelBuilder b;
  const float hw = s.halfWidth();
  // Floor pan, firewall and the trunk floor.
  b.Use(pal.underbody);
  // The pan stops 0.25 short of the car's front and rear ends, where the bumpers and end panels
  // take over.
  b.Box({0.0f, s.sillY + 0.04f, 0.5f * (s.frontZ + s.rearZ)}, {s.width - 0.12f, 0.08f, s.frontZ - s.rearZ - 0.5f});
  b.Box({0.0f, 0.5f * (s.sillY + s.beltY), s.hoodRearZ - 0.01f}, {s.width - 0.2f, s.beltY - s.sillY, 0.04f});
  // Engine bay rails along each side.
  for (float side : {-1.0f, 1.0f})
    b.Box({side * (hw - 0.16f), s.sillY + 0.25f, 0.5f * (s.hoodRearZ + s.frontZ - 0.2f)},
          {0.06f, 0.14f, s.frontZ - 0.2f - s.hoodRearZ});
  // A crossmember under the radiator.
  b.Box({0.0f, BumperTop(s) - 0.02f, s.frontZ - 0.28f}, {s.width - 0.3f, 0.06f, 0.1f});

  // Both sides: the left built, the right mirrored.
  ShellSide(b, s, pal, paint);
  // The same drawing again, reflected. The frame must go back to identity afterwards, or the
  // off-centre things below, such as the gauges and filler necks, would land on the wrong side.
  b.SetFrame(kMirror);
  ShellSide(b, s, pal, paint);
  b.SetFrame(glm::mat4(1.0f));

  // Windscreen and rear glass.
  b.Use(pal.glass);
  // The lower edge is wider than the upper one, following the roof's inset, and lies further
  // forward, which gives the screen its slope.
  const glm::vec3 ws[4] = {{-hw + 0.12f, s.beltY + 0.01f, s.hoodRearZ + 0.02f},
                           {hw - 0.12f, s.beltY + 0.01f, s.hoodRearZ + 0.02f},
                           {hw - s.greenhouseInset - 0.02f, s.roofY - 0.03f, s.roofFrontZ + 0.02f},
                           {-hw + s.greenhouseInset + 0.02f, s.roofY - 0.03f, s.roofFrontZ + 0.02f}};
  b.Face(ws, {0.0f, 0.6f, 0.8f});
  // With a tailgate the rear glass is drawn as part of that lid, so that it swings with it; here
  // it would stay behind in the opening.
  if (!s.tailgate) {
    const glm::vec3 rg[4] = {{-hw + s.greenhouseInset + 0.04f, s.roofY - 0.03f, s.roofRearZ - 0.02f},
                             {hw - s.greenhouseInset - 0.04f, s.roofY - 0.03f, s.roofRearZ - 0.02f},
                             {hw - 0.16f, s.beltY + 0.01f, s.rearGlassBaseZ + 0.03f},
                             {-hw + 0.16f, s.beltY + 0.01f, s.rearGlassBaseZ + 0.03f}};
    b.Face(rg, {0.0f, 0.7f, -0.7f});
  }

  // Cabin: dashboard, gauge cluster, rear shelf, carpet.
  b.Use(pal.blackPlastic);
  // Fills the space from the gauges' face to 0.03 short of the hood's rear edge. CabinOf keeps the
  // face at least 0.23 behind that edge, so the depth does not fall below 0.20.
  const float dashDepth = s.hoodRearZ - 0.03f - cab.dashFaceZ;
  b.Box({0.0f, s.beltY - 0.10f, cab.dashFaceZ + 0.5f * dashDepth}, {s.width - 0.24f, 0.24f, dashDepth});
  b.Box({cab.driverX, s.beltY + 0.03f, cab.dashFaceZ + 0.06f}, {0.56f, 0.16f, 0.12f});
  b.Use(pal.gaugeFace);
  // The dials stand 0.005 proud of the cluster and their back ends sink into it, so the two
  // surfaces do not share a plane and flicker.
  const float face = cab.dashFaceZ - 0.005f;
  auto gauge = [&](float x, float y, float r) { b.Cylinder({x, y, face + 0.01f}, {x, y, face}, r, 16); };
  // BuildCarModels places the needles at these same x and y values, so a dial and its needle must
  // be moved together.
  gauge(cab.driverX - 0.13f, s.beltY + 0.03f, 0.065f);  // rev counter
  gauge(cab.driverX + 0.13f, s.beltY + 0.03f, 0.065f);  // speedometer
  gauge(cab.driverX - 0.245f, s.beltY + 0.07f, 0.03f);  // heat
  gauge(cab.driverX - 0.245f, s.beltY - 0.01f, 0.03f);  // fuel
  gauge(cab.driverX, s.beltY - 0.02f, 0.025f);          // oil warning
  b.Use(pal.interior);
  // Reaches from 1.2 behind the seat pivot to 0.6 ahead of it, which covers the rear bench and
  // ends just before the dashboard's face.
  b.Box({0.0f, s.sillY + 0.10f, cab.seatZ - 0.3f}, {s.width - 0.2f, 0.02f, 1.8f});
  // The shelf closes the space under the sloping rear glass; a car with a tailgate has its load
  // space open to the cabin.
  if (!s.tailgate) b.Box({0.0f, s.beltY - 0.02f, s.rearGlassBaseZ + 0.2f}, {s.width - 0.24f, 0.03f, 0.4f});

  // Filler necks: fuel behind the left rear door, oil beside the engine,
  // coolant in an expansion tank on the right.
  b.Use(pal.blackPlastic);
  // The filler openings are matched by fuelCap, oilCap and coolantCap in BuildCarModels, which
  // repeat these offsets; change both places together.
  b.Box({-hw - 0.002f, s.beltY - 0.16f, s.rearAxleZ - 0.62f}, {0.01f, 0.12f, 0.12f});
  b.Use(pal.engineBlock);
  b.Cylinder({-hw + 0.30f, s.beltY - 0.30f, s.hoodRearZ + 0.22f}, {-hw + 0.30f, s.beltY - 0.14f, s.hoodRearZ + 0.22f},
             0.03f, 10);
  b.Use(pal.plate);
  b.Box({hw - 0.30f, s.beltY - 0.24f, s.hoodRearZ + 0.25f}, {0.14f, 0.16f, 0.14f});

  // Exhaust tips under the rear.
  b.Use(pal.chrome);
  // A V engine gets a pipe on both sides, any other engine one on the left. Both branches make a
  // temporary vector, which lives until the loop ends.
  for (float x : s.vEngine ? std::vector<float>{-0.5f, 0.5f} : std::vector<float>{-0.45f})
    b.Cylinder({x, s.sillY - 0.04f, s.rearZ + 0.4f}, {x, s.sillY - 0.04f, s.rearZ - 0.04f}, 0.04f, 10);
  return b.Build();
}

// --- parts ------------------------------------------------------------------------------

// A door, left side: outer skin, inner card, glass with its frame, handle.
void DoorLeft(ModelBuilder& b, const CarShape& s, const Palette& pal, const CarMaterials& paint, float zFront,
              float zRear, bool front) {
  const float hw = s.halfWidth();
  const float len = zFront - zRear;
  const float midZ = 0.5f * (zFront + zRear);
  // The lower edge is 0.02 below the top of the sill, whose box ends at sillY + 0.14, so no gap
  // shows beneath a closed door.
  const float y0 = s.sillY + 0.12f;
  b.Use(paint.paint).Box({-hw + 0.03f, 0.5f * (y0 + s.beltY), midZ}, {0.06f, s.beltY - y0, len});
  b.Use(paint.trim).Box({-hw - 0.002f, s.beltY - 0.22f, midZ}, {0.01f, 0.05f, len - 0.04f});
  // The card starts at the inner face of the skin, 0.06 in from the outside, and stops short of
  // its edges so that a painted rim remains.
  b.Use(pal.interior).Box({-hw + 0.075f, 0.5f * (y0 + s.beltY) + 0.04f, midZ}, {0.03f, s.beltY - y0 - 0.1f, len - 0.08f});
  // The handle sits near the rear edge, away from the hinge at the front.
  b.Use(pal.chrome).Box({-hw - 0.012f, s.beltY - 0.09f, zRear + 0.16f}, {0.02f, 0.03f, 0.14f});
  // Glass: the front door's front edge follows the windscreen pillar.
  const float top = s.roofY - 0.05f;
  glm::vec3 g[4];
  if (front) {
    // The corners run lower front, lower rear, upper rear, upper front. The lower front one may
    // not pass the windscreen's foot: a door starting at z = 0.95 with hoodRearZ 0.80 has its
    // glass begin at 0.78, although the skin goes on.
    g[0] = {GlassX(s, s.beltY), s.beltY, std::min(zFront, s.hoodRearZ) - 0.02f};
    g[1] = {GlassX(s, s.beltY), s.beltY, zRear + 0.02f};
    g[2] = {GlassX(s, top), top, zRear + 0.02f};
    g[3] = {GlassX(s, top), top, s.roofFrontZ - 0.03f};
  } else {
    // Without a tailgate the roof may end before the door does, and the upper corner then stops
    // with it. For zRear -0.95 and roofRearZ -0.80 the larger of -0.93 and -0.80 is -0.80, giving
    // a slanted rear edge.
    const float rearTop = s.tailgate ? zRear + 0.02f : std::max(zRear + 0.02f, s.roofRearZ);
    g[0] = {GlassX(s, s.beltY), s.beltY, zFront - 0.02f};
    g[1] = {GlassX(s, s.beltY), s.beltY, zRear + 0.02f};
    g[2] = {GlassX(s, top), top, rearTop};
    g[3] = {GlassX(s, top), top, zFront - 0.02f};
  }
  b.Use(pal.glass).Face(g, {-1.0f, 0.0f, 0.0f});
  b.Use(paint.trim);
  // The frame goes up the front, along the top and down the rear. The lower edge is left open
  // because the glass meets the door skin there.
  const glm::vec3 frame[4] = {g[0], g[3], g[2], g[1]};
  b.Tube(frame, 0.025f);
  if (front) {
    // The wing mirror.
    b.Use(pal.blackPlastic).Box({-hw - 0.09f, s.beltY + 0.07f, zFront - 0.14f}, {0.14f, 0.08f, 0.05f});
    // The foot spans from the door skin to the mirror housing, which on its own would hang 0.02
    // clear of the door.
    b.Box({-hw - 0.02f, s.beltY + 0.03f, zFront - 0.14f}, {0.04f, 0.03f, 0.03f});
  }
}

void FenderLeft(ModelBuilder& b, const CarShape& s, const CarMaterials& paint) {
  const float hw = s.halfWidth();
  b.Use(paint.paint);
  // The same thickness and arch radius as the rear quarter in ShellSide, but round the front axle,
  // so that the front and rear arches match.
  ArchedPanel(b, -hw, -hw + 0.06f, s.frontDoorZ + 0.01f, s.frontZ - 0.14f, s.sillY + 0.05f, s.beltY, s.frontAxleZ,
              s.wheelRadius, s.archRadius);
  // A ledge on the inner side of the panel, near its top. It starts 0.06 in from the outside, the
  // same inset the hood uses for its sides.
  b.Box({-hw + 0.09f, s.beltY - 0.02f, 0.5f * (s.frontDoorZ + s.frontZ - 0.14f)},
        {0.06f, 0.04f, s.frontZ - 0.15f - s.frontDoorZ});
  b.Use(paint.trim).Box({-hw - 0.002f, s.beltY - 0.22f, 0.5f * (s.frontDoorZ + s.frontZ) - 0.05f},
                        {0.01f, 0.05f, s.frontZ - s.frontDoorZ - 0.3f});
}

void WheelLeft(ModelBuilder& b, const CarShape& s, const Palette& pal, glm::vec3 c) {
  const float r = s.wheelRadius, w = s.wheelWidth;
  const glm::vec3 x(1.0f, 0.0f, 0.0f);
  b.Use(pal.rubber);
  // The tread is 0.03 narrower at each side than the tyre; the two frustums fill those strips
  // while narrowing by 0.035, so the full width is still w.
  b.Cylinder(c - x * (w * 0.5f - 0.03f), c + x * (w * 0.5f - 0.03f), r, 20);
  // Rounded shoulders.
  b.Frustum(c - x * (w * 0.5f), c - x * (w * 0.5f - 0.03f), r - 0.035f, r, 20);
  b.Frustum(c + x * (w * 0.5f - 0.03f), c + x * (w * 0.5f), r, r - 0.035f, 20);
  b.Use(pal.rim);
  // The rim is drawn on the outer face, toward negative x. Mirroring turns it outward on the
  // right-hand wheels as well.
  b.Cylinder(c - x * (w * 0.5f + 0.005f), c - x * (w * 0.5f - 0.06f), r * 0.62f, 16);
  b.Use(pal.chrome);
  b.Cylinder(c - x * (w * 0.5f + 0.02f), c - x * (w * 0.5f), r * 0.22f, 12);
  b.Use(pal.underbody);
  for (int k = 0; k < 5; ++k) {
    // Five bolts 72 degrees apart, the first straight ahead of the hub. Their circle at 0.38 r
    // lies between the cap's edge at 0.22 r and the rim's at 0.62 r.
    const float a = 2.0f * engine::kPi * static_cast<float>(k) / 5.0f;
    const glm::vec3 p = c + glm::vec3(-(w * 0.5f + 0.012f), std::sin(a) * r * 0.38f, std::cos(a) * r * 0.38f);
    b.Box(p, {0.02f, 0.035f, 0.035f});
  }
}

void SuspensionLeft(ModelBuilder& b, const CarShape& s, const Palette& pal, glm::vec3 base) {
  b.Use(pal.spring);
  // Five rings at heights from 0.04 to 0.28 above the base stand in for a coil spring, and the rod
  // below runs through their middle.
  for (int i = 0; i < 5; ++i)
    b.Torus(base + glm::vec3(0.0f, 0.04f + 0.06f * static_cast<float>(i), 0.0f), {0, 1, 0}, 0.07f, 0.022f, 10);
  b.Use(pal.chrome);
  b.Cylinder(base + glm::vec3(0.0f, -0.04f, 0.0f), base + glm::vec3(0.0f, 0.38f, 0.0f), 0.025f, 8);
  b.Use(pal.underbody);
  // Negative x runs out toward the wheel and positive x inboard, so the arm spreads to its two
  // points under the car.
  const glm::vec3 arm[3] = {base + glm::vec3(-0.08f, -0.05f, 0.0f), base + glm::vec3(0.22f, -0.08f, 0.12f),
                            base + glm::vec3(0.22f, -0.08f, -0.12f)};
  b.Tube(arm, 0.04f);
  (void)s;
}

// The point p lies on the floor under the seat. The width alone tells a bucket seat from the
// bench, so both keep the same cushion height and backrest angle.
void SeatShape(ModelBuilder& b, const Palette& pal, glm::vec3 p, float width) {
  b.Use(pal.underbody).Box(p + glm::vec3(0.0f, 0.03f, 0.0f), {width - 0.1f, 0.06f, 0.42f});
  b.Use(pal.seatFabric);
  b.Box(p + glm::vec3(0.0f, 0.12f, 0.0f), {width, 0.12f, 0.50f});
  // The backrest leans to the rear by 12 degrees. Its top therefore comes to about z = -0.33,
  // which is why the front seats put their head rest at -0.34.
  b.Box(p + glm::vec3(0.0f, 0.45f, -0.27f), {width, 0.60f, 0.12f}, Turn({-12.0f, 0.0f, 0.0f}));
}

}  // namespace

CarModels BuildCarModels(const CarShape& s, const Palette& pal, const CarMaterials& paint) {
  CarModels m;
  const Cabin cab = CabinOf(s);
  const float hw = s.halfWidth();
  m.shell = BuildShell(s, pal, paint, cab);
  // A part's slot is its id, so storing the same id twice would replace the first model. The calls
  // below cover 32 different ids.
  auto set = [&](PartModel p) { m.parts[static_cast<std::size_t>(p.id)] = std::move(p); };
  const float doorY = 0.5f * (s.sillY + s.beltY);

  // Doors hinge on their front edges.
  {
    // The pivot is the hinge line at the door's front edge, and the anchor lies just outside the
    // skin at the middle of the door. Both are given for the left side; MakeMirrored reflects them
    // for the right.
    const glm::vec3 pivot{-hw + 0.03f, doorY, s.frontDoorZ};
    const glm::vec3 anchor{-hw - 0.05f, doorY + 0.1f, 0.5f * (s.frontDoorZ + s.doorSplitZ)};
    // The door stops 0.01 short of each limit. The rear door starts 0.01 behind the split, so a
    // gap of 0.02 separates the two.
    auto door = [&](ModelBuilder& b) { DoorLeft(b, s, pal, paint, s.frontDoorZ - 0.01f, s.doorSplitZ + 0.01f, true); };
    set(MakePart(CarParts::doorFrontLeft, pivot, anchor, door));
    set(MakeMirrored(CarParts::doorFrontRight, pivot, anchor, door));
  }
  {
    const glm::vec3 pivot{-hw + 0.03f, doorY, s.doorSplitZ - 0.01f};
    const glm::vec3 anchor{-hw - 0.05f, doorY + 0.1f, 0.5f * (s.doorSplitZ + s.rearDoorRearZ)};
    auto door = [&](ModelBuilder& b) { DoorLeft(b, s, pal, paint, s.doorSplitZ - 0.01f, s.rearDoorRearZ, false); };
    set(MakePart(CarParts::doorBackLeft, pivot, anchor, door));
    set(MakeMirrored(CarParts::doorBackRight, pivot, anchor, door));
  }

  // Hood, hinged at the windscreen.
  {
    const float z0 = s.hoodRearZ, z1 = s.frontZ - 0.18f, x = hw - 0.06f;
    // The pivot is at the rear edge, so the front of the hood rises when it turns about x.
    const glm::vec3 pivot{0.0f, s.beltY, z0};
    set(MakePart(CarParts::hood, pivot, {0.0f, s.beltY + 0.1f, 0.5f * (z0 + z1)}, [&](ModelBuilder& b) {
      // Four lower corners, then the four upper ones above them in the same order. The hood is
      // 0.05 thick throughout and falls by 0.04 from the windscreen to its front edge.
      const std::array<glm::vec3, 8> c = {glm::vec3{-x, s.beltY - 0.03f, z0}, glm::vec3{x, s.beltY - 0.03f, z0},
                                          glm::vec3{x, s.beltY - 0.07f, z1},  glm::vec3{-x, s.beltY - 0.07f, z1},
                                          glm::vec3{-x, s.beltY + 0.02f, z0}, glm::vec3{x, s.beltY + 0.02f, z0},
                                          glm::vec3{x, s.beltY - 0.02f, z1},  glm::vec3{-x, s.beltY - 0.02f, z1}};
      b.Use(paint.paint).Hexahedron(c);
      if (s.hoodScoop) {
        const float zm = 0.5f * (z0 + z1);
        b.Use(paint.trim).Box({0.0f, s.beltY + 0.05f, zm}, {0.5f, 0.07f, 0.7f});
        // The dark mouth is set at the scoop's front end and stands slightly out of it, so the
        // trim box does not hide it.
        b.Use(pal.blackPlastic).Box({0.0f, s.beltY + 0.05f, zm + 0.355f}, {0.4f, 0.04f, 0.02f});
        // Racing stripes either side of the scoop.
        b.Use(paint.trim);
        for (float sx : {-0.35f, 0.35f}) b.Box({sx, s.beltY + 0.005f, zm}, {0.12f, 0.04f, z1 - z0 - 0.02f});
      }
    }));
  }

  // Trunk lid hinged at the rear glass, or a tailgate hinged at the roof.
  if (!s.tailgate) {
    const float z0 = s.rearGlassBaseZ, z1 = s.rearZ + 0.14f, x = hw - 0.06f;
    // Hinged on the edge nearest the cabin, so the free end by the bumper is the one that lifts.
    const glm::vec3 pivot{0.0f, s.beltY, z0};
    set(MakePart(CarParts::trunk, pivot, {0.0f, s.beltY + 0.1f, 0.5f * (z0 + z1)}, [&](ModelBuilder& b) {
      const std::array<glm::vec3, 8> c = {glm::vec3{-x, s.beltY - 0.04f, z0}, glm::vec3{x, s.beltY - 0.04f, z0},
                                          glm::vec3{x, s.beltY - 0.05f, z1},  glm::vec3{-x, s.beltY - 0.05f, z1},
                                          glm::vec3{-x, s.beltY + 0.02f, z0}, glm::vec3{x, s.beltY + 0.02f, z0},
                                          glm::vec3{x, s.beltY, z1},          glm::vec3{-x, s.beltY, z1}};
      b.Use(paint.paint).Hexahedron(c);
      b.Use(pal.chrome).Box({0.0f, s.beltY - 0.03f, z1 - 0.01f}, {0.08f, 0.03f, 0.02f});
    }));
  } else {
    // The lower edge is RearPanelTop, which is also the upper edge of the TrunkLow panel, so the
    // two meet whatever the bumper height is.
    const float top = s.roofY - 0.02f, bottom = RearPanelTop(s), z = s.rearZ + 0.09f, x = hw - 0.08f;
    const glm::vec3 pivot{0.0f, top, z};
    set(MakePart(CarParts::trunk, pivot, {0.0f, 0.5f * (top + bottom), z - 0.12f}, [&](ModelBuilder& b) {
      b.Use(paint.paint).Box({0.0f, 0.5f * (bottom + s.beltY), z}, {2.0f * x, s.beltY - bottom, 0.06f});
      b.Box({0.0f, top - 0.03f, z}, {2.0f * x, 0.06f, 0.06f});
      b.Use(pal.glass);
      const glm::vec3 g[4] = {{-x + 0.06f, s.beltY, z - 0.02f},
                              {x - 0.06f, s.beltY, z - 0.02f},
                              {x - 0.08f, top - 0.06f, z - 0.01f},
                              {-x + 0.08f, top - 0.06f, z - 0.01f}};
      b.Face(g, {0.0f, 0.0f, -1.0f});
      b.Use(paint.trim);
      // The first corner is repeated to close the frame, unlike a door's, which stays open at the
      // bottom.
      const glm::vec3 frame[5] = {g[0], g[1], g[2], g[3], g[0]};
      b.Tube(frame, 0.03f);
      // The spare wheel on the tailgate, and the handle.
      b.Use(pal.rubber).Cylinder({0.0f, 0.5f * (bottom + s.beltY), z - 0.04f},
                                 {0.0f, 0.5f * (bottom + s.beltY), z - 0.24f}, s.wheelRadius * 0.95f, 18);
      b.Use(pal.rim).Cylinder({0.0f, 0.5f * (bottom + s.beltY), z - 0.24f},
                              {0.0f, 0.5f * (bottom + s.beltY), z - 0.25f}, s.wheelRadius * 0.6f, 14);
      b.Use(pal.chrome).Box({0.0f, s.beltY - 0.05f, z - 0.04f}, {0.16f, 0.03f, 0.03f});
    }));
  }

  // Bumpers with their wrap-round ends.
  auto bumper = [&](CarParts id, float zFace, float dir) {
    // dir is 1 at the front and -1 at the rear, so it points away from the car. The pivot lies
    // half the beam's depth inside the face: for zFace 2.10 it is 2.04, and the box runs from 1.98
    // to 2.10.
    const glm::vec3 pivot{0.0f, s.bumperY, zFace - dir * 0.06f};
    const auto& mat = s.chromeBumpers ? pal.chrome : pal.blackPlastic;
    set(MakePart(id, pivot, pivot + glm::vec3(0.0f, 0.12f, dir * 0.1f), [&](ModelBuilder& b) {
      b.Use(mat).Box(pivot, {s.width - 0.04f, s.bumperHeight, 0.12f});
      // The ends run inward along both sides, from 0.10 to 0.42 behind the outer face, and overlap
      // the beam by 0.02.
      for (float side : {-1.0f, 1.0f})
        b.Box({side * (hw - 0.04f), s.bumperY, zFace - dir * 0.26f}, {0.08f, s.bumperHeight, 0.32f});
      b.Use(pal.rubber).Box(pivot + glm::vec3(0.0f, 0.0f, dir * 0.062f), {s.width - 0.3f, 0.03f, 0.01f});
    }));
  };
  bumper(CarParts::bumperFrontMain, s.frontZ, 1.0f);
  bumper(CarParts::bumperBackMain, s.rearZ, -1.0f);

  // The front panel: grille with its bars, below the hood's front edge.
  {
    const float y0 = BumperTop(s), y1 = s.beltY - 0.06f, z = s.frontZ - 0.13f;
    const glm::vec3 pivot{0.0f, 0.5f * (y0 + y1), z};
    set(MakePart(CarParts::frontcell, pivot, pivot + glm::vec3(0.0f, 0.0f, 0.15f), [&](ModelBuilder& b) {
      b.Use(pal.blackPlastic).Box(pivot, {s.width - 0.12f, y1 - y0, 0.06f});
      // The painted strip ends at beltY - 0.02, level with the upper side of the hood's front
      // edge.
      b.Use(paint.paint).Box({0.0f, y1 + 0.02f, z}, {s.width - 0.12f, 0.04f, 0.07f});
      b.Use(pal.chrome);
      for (int i = 1; i <= 3; ++i) {
        // The bars stand at one, two and three quarters of the panel's height, leaving both edges
        // free.
        const float y = y0 + (y1 - y0) * static_cast<float>(i) / 4.0f;
        b.Box({0.0f, y, z + 0.035f}, {s.width - 0.8f, 0.015f, 0.01f});
      }
    }));
  }

  // The engine bay: engine, radiator, battery, washer reservoir.
  {
    // The engine gives up 0.9 of the bay: 0.15 behind it and at least 0.75 ahead for the fan and
    // radiator. A bay 1.80 long gives the full 0.75 and one of 1.30 gives 0.40; the bay must be
    // longer than 0.9.
    const float len = std::min(0.75f, s.frontZ - s.hoodRearZ - 0.9f);
    const float zc = s.hoodRearZ + 0.15f + 0.5f * len;
    const float y0 = s.sillY + 0.12f;
    const float blockW = s.vEngine ? 0.56f : 0.42f;
    // Keeps the block's top at least 0.22 under the belt line. The tallest piece above it, the air
    // cleaner, adds 0.14 and so still fits beneath the hood, whose underside is at most 0.07 below
    // that line.
    const float blockH = std::min(0.36f, s.beltY - y0 - 0.22f);
    const glm::vec3 pivot{0.0f, y0, zc};
    set(MakePart(CarParts::engine, pivot, {0.0f, y0 + blockH + 0.1f, zc}, [&](ModelBuilder& b) {
      b.Use(pal.engineBlock);
      // The V block is narrowed to 0.7 of its width, which leaves room for the two heads at its
      // sides.
      b.Box({0.0f, y0 + 0.5f * blockH, zc}, {blockW * (s.vEngine ? 0.7f : 1.0f), blockH, len});
      b.Box({0.0f, y0 + 0.08f, zc - 0.05f}, {blockW * 0.6f, 0.16f, len * 0.8f});  // oil pan
      // Pulleys and the belt at the front.
      b.Use(pal.underbody);
      b.Cylinder({0.0f, y0 + 0.14f, zc + 0.5f * len}, {0.0f, y0 + 0.14f, zc + 0.5f * len + 0.05f}, 0.08f, 12);
      b.Cylinder({0.12f, y0 + blockH - 0.06f, zc + 0.5f * len}, {0.12f, y0 + blockH - 0.06f, zc + 0.5f * len + 0.05f},
                 0.05f, 10);
      b.Use(pal.engineAccent);
      const float top = y0 + blockH;
      if (s.vEngine) {
        // The heads are turned 30 degrees in opposite senses, so that the pair forms the V.
        for (float side : {-1.0f, 1.0f})
          b.Box({side * blockW * 0.36f, top - 0.02f, zc}, {0.16f, 0.08f, len * 0.92f}, Turn({0.0f, 0.0f, side * 30.0f}));
        b.Use(pal.engineBlock).Box({0.0f, top + 0.02f, zc}, {0.24f, 0.08f, len * 0.7f});  // intake
        b.Use(pal.chrome).Cylinder({0.0f, top + 0.06f, zc}, {0.0f, top + 0.14f, zc}, 0.19f, 18);  // air cleaner
        b.Use(pal.underbody);
        for (float side : {-1.0f, 1.0f})
          b.Box({side * (blockW * 0.5f + 0.03f), y0 + 0.5f * blockH, zc}, {0.05f, 0.08f, len * 0.8f});  // manifolds
      } else {
        b.Box({0.0f, top + 0.03f, zc}, {blockW * 0.7f, 0.07f, len * 0.92f});
        b.Use(pal.blackPlastic).Box({-blockW * 0.75f, top - 0.02f, zc + 0.05f}, {0.22f, 0.14f, 0.3f});  // air box
        // The duct starts inside the air box and ends in the cylinder head, so neither open end is
        // seen.
        b.Tube(std::array<glm::vec3, 2>{glm::vec3{-blockW * 0.64f, top - 0.02f, zc + 0.05f},
                                        glm::vec3{-0.1f, top + 0.02f, zc}},
               0.07f);
      }
    }));
  }
  {
    // The radiator uses the z of the crossmember in BuildShell and starts just above it; shift
    // both together. Its top stays 0.12 below the belt line to leave room for the header tank
    // under the hood.
    const float y0 = BumperTop(s) + 0.02f, y1 = s.beltY - 0.12f, z = s.frontZ - 0.28f;
    const glm::vec3 pivot{0.0f, 0.5f * (y0 + y1), z};
    set(MakePart(CarParts::cooler, pivot, pivot + glm::vec3(0.0f, 0.1f, 0.0f), [&](ModelBuilder& b) {
      const float w = s.width - 0.62f;
      b.Use(pal.radiator).Box(pivot, {w, y1 - y0, 0.05f});
      b.Use(pal.underbody);
      // The half step centres the ribs in eight equal strips: for w = 1.12 they run from -0.49 to
      // 0.49 in steps of 0.14, with none on the edge.
      for (int i = 0; i < 8; ++i)
        b.Box({-0.5f * w + w * (static_cast<float>(i) + 0.5f) / 8.0f, pivot.y, z + 0.027f}, {0.01f, y1 - y0 - 0.04f, 0.01f});
      b.Box({0.0f, y1 + 0.02f, z}, {w + 0.04f, 0.04f, 0.07f});  // header tank
      b.Use(pal.rubber);
      b.Tube(std::array<glm::vec3, 3>{glm::vec3{0.2f, y1 - 0.02f, z - 0.03f}, glm::vec3{0.2f, y1 - 0.05f, z - 0.2f},
                                      glm::vec3{0.1f, y1 - 0.1f, z - 0.32f}},
             0.04f);
    }));
  }
  {
    const glm::vec3 pivot{-hw + 0.35f, s.beltY - 0.30f, s.frontZ - 0.48f};
    set(MakePart(CarParts::battery, pivot, pivot + glm::vec3(0.0f, 0.2f, 0.0f), [&](ModelBuilder& b) {
      b.Use(pal.battery).Box(pivot, {0.26f, 0.20f, 0.17f});
      b.Use(pal.terminalRed).Cylinder(pivot + glm::vec3(-0.08f, 0.1f, 0.0f), pivot + glm::vec3(-0.08f, 0.13f, 0.0f), 0.018f, 8);
      b.Use(pal.blackPlastic).Cylinder(pivot + glm::vec3(0.08f, 0.1f, 0.0f), pivot + glm::vec3(0.08f, 0.13f, 0.0f), 0.018f, 8);
      b.Box(pivot + glm::vec3(0.0f, 0.105f, 0.0f), {0.2f, 0.01f, 0.03f});
    }));
  }
  {
    // The mirror image of the battery's place, so the two stand level on opposite sides of the
    // engine bay.
    const glm::vec3 pivot{hw - 0.35f, s.beltY - 0.30f, s.frontZ - 0.48f};
    set(MakePart(CarParts::liquid, pivot, pivot + glm::vec3(0.0f, 0.2f, 0.0f), [&](ModelBuilder& b) {
      b.Use(pal.washerFluid).Box(pivot, {0.16f, 0.22f, 0.16f});
      b.Use(pal.foodLabel).Cylinder(pivot + glm::vec3(0.0f, 0.11f, 0.0f), pivot + glm::vec3(0.0f, 0.15f, 0.0f), 0.03f, 10);
    }));
  }

  // Lamps: head lamps in front of the grille, tail lamps on the rear panel.
  {
    const glm::vec3 pivot{-hw + 0.28f, s.beltY - 0.17f, s.frontZ - 0.08f};
    auto lamp = [&](ModelBuilder& b) {
      if (s.roundHeadlamps) {
        // The lens continues where the chrome bezel ends and is narrower, so a bright ring stays
        // visible round it.
        b.Use(pal.chrome).Cylinder(pivot - glm::vec3(0, 0, 0.03f), pivot + glm::vec3(0, 0, 0.02f), 0.095f, 16);
        b.Use(pal.headLamp).Cylinder(pivot + glm::vec3(0, 0, 0.02f), pivot + glm::vec3(0, 0, 0.035f), 0.08f, 16);
      } else {
        b.Use(pal.chrome).Box(pivot, {0.34f, 0.15f, 0.05f});
        b.Use(pal.headLamp).Box(pivot + glm::vec3(0, 0, 0.02f), {0.30f, 0.11f, 0.03f});
      }
    };
    set(MakePart(CarParts::lightFrontLeft, pivot, pivot + glm::vec3(0, 0, 0.1f), lamp));
    set(MakeMirrored(CarParts::lightFrontRight, pivot, pivot + glm::vec3(0, 0, 0.1f), lamp));
  }
  {
    // The rear panel of a tailgate car is low, so its lamps stand upright at the body's corners;
    // otherwise they lie flat under the trunk lid.
    const glm::vec3 pivot = s.tailgate ? glm::vec3{-hw + 0.07f, s.beltY + 0.05f, s.rearZ + 0.12f}
                                       : glm::vec3{-hw + 0.28f, s.beltY - 0.15f, s.rearZ + 0.03f};
    const glm::vec3 size = s.tailgate ? glm::vec3{0.12f, 0.36f, 0.05f} : glm::vec3{0.40f, 0.12f, 0.05f};
    auto lamp = [&](ModelBuilder& b) {
      // The bezel is 0.02 larger than the lens and lies 0.02 further forward, so from behind it
      // shows as a thin border.
      b.Use(pal.chrome).Box(pivot + glm::vec3(0, 0, 0.01f), size + glm::vec3(0.02f, 0.02f, 0.0f));
      b.Use(pal.tailLamp).Box(pivot - glm::vec3(0, 0, 0.01f), size);
    };
    set(MakePart(CarParts::lightBackLeft, pivot, pivot + glm::vec3(0, 0, -0.1f), lamp));
    set(MakeMirrored(CarParts::lightBackRight, pivot, pivot + glm::vec3(0, 0, -0.1f), lamp));
  }

  // Seats: two buckets and the rear bench.
  {
    const glm::vec3 pivot{cab.driverX, cab.seatY, cab.seatZ};
    auto seat = [&](ModelBuilder& b) {
      SeatShape(b, pal, pivot, 0.48f);
      // The head rest belongs to the front seats and is therefore added here, not in SeatShape,
      // which the bench uses too.
      b.Use(pal.seatFabric).Box(pivot + glm::vec3(0.0f, 0.84f, -0.34f), {0.26f, 0.16f, 0.08f});
    };
    set(MakePart(CarParts::seatFrontLeft, pivot, pivot + glm::vec3(0.0f, 0.35f, 0.0f), seat));
    set(MakeMirrored(CarParts::seatFrontRight, pivot, pivot + glm::vec3(0.0f, 0.35f, 0.0f), seat));
    // The bench follows the front seats at a fixed 0.78, not the body's rear end, so the leg room
    // is the same for every shape.
    const glm::vec3 back{0.0f, cab.seatY, cab.seatZ - 0.78f};
    set(MakePart(CarParts::seatBack, back, back + glm::vec3(0.0f, 0.35f, 0.0f),
                 [&](ModelBuilder& b) { SeatShape(b, pal, back, s.width - 0.5f); }));
  }

  // Wheels, centred on their hubs (the wheel's physics poses them), and the
  // suspension struts inboard of them.
  {
    const float x = -s.track * 0.5f;
    auto wheel = [&](CarParts id, CarParts twin, float axleZ) {
      // The hub is one wheel radius above the ground, so the tyre touches y = 0. With the hub as
      // pivot the wheel spins about its own origin.
      const glm::vec3 c{x, s.wheelRadius, axleZ};
      auto build = [&](ModelBuilder& b) { WheelLeft(b, s, pal, c); };
      const glm::vec3 anchor = c + glm::vec3(-s.wheelWidth * 0.5f - 0.05f, 0.0f, 0.0f);
      set(MakePart(id, c, anchor, build));
      set(MakeMirrored(twin, c, anchor, build));
    };
    wheel(CarParts::wheelFrontLeft, CarParts::wheelFrontRight, s.frontAxleZ);
    wheel(CarParts::wheelBackLeft, CarParts::wheelBackRight, s.rearAxleZ);
    auto strut = [&](CarParts id, CarParts twin, float axleZ) {
      // The strut stands 0.14 inboard of the tyre's inner face. With a track of 1.50 and a wheel
      // width of 0.20, the hub is at x = -0.75 and the strut at -0.51.
      const glm::vec3 base{x + s.wheelWidth * 0.5f + 0.14f, s.wheelRadius + 0.02f, axleZ};
      auto build = [&](ModelBuilder& b) { SuspensionLeft(b, s, pal, base); };
      const glm::vec3 anchor = base + glm::vec3(0.0f, 0.2f, 0.0f);
      set(MakePart(id, base, anchor, build));
      set(MakeMirrored(twin, base, anchor, build));
    };
    strut(CarParts::SuspensionFrontLeft, CarParts::SuspensionFrontRight, s.frontAxleZ);
    strut(CarParts::SuspensionRearLeft, CarParts::SuspensionRearRight, s.rearAxleZ);
  }

  // Front fenders.
  {
    const glm::vec3 pivot{-hw + 0.03f, doorY, 0.5f * (s.frontDoorZ + s.frontZ)};
    auto fender = [&](ModelBuilder& b) { FenderLeft(b, s, paint); };
    const glm::vec3 anchor = pivot + glm::vec3(-0.08f, 0.15f, 0.0f);
    set(MakePart(CarParts::FenderLeft, pivot, anchor, fender));
    set(MakeMirrored(CarParts::FenderRight, pivot, anchor, fender));
  }

  // The rear panel under the trunk lid (or tailgate), with the number plate.
  {
    // The panel fills the height between the bumper's top and the lower edge of the lid or gate,
    // so it grows and shrinks with them.
    const float y0 = BumperTop(s), y1 = RearPanelTop(s), z = s.rearZ + 0.10f;
    const glm::vec3 pivot{0.0f, 0.5f * (y0 + y1), z};
    set(MakePart(CarParts::TrunkLow, pivot, pivot + glm::vec3(0.0f, 0.0f, -0.15f), [&](ModelBuilder& b) {
      b.Use(paint.paint).Box(pivot, {s.width - 0.04f, y1 - y0, 0.1f});
      b.Use(pal.plate).Box({0.0f, y0 + 0.09f, z - 0.055f}, {0.52f, 0.12f, 0.01f});
    }));
  }

  // Roof panel, crowned, with rails on the tall car.
  {
    const float x = hw - s.greenhouseInset, z0 = s.roofRearZ, z1 = s.roofFrontZ, y = s.roofY;
    const glm::vec3 pivot{0.0f, y, 0.5f * (z0 + z1)};
    set(MakePart(CarParts::Roof, pivot, pivot + glm::vec3(0.0f, 0.12f, 0.0f), [&](ModelBuilder& b) {
      // The upper four corners are drawn in by 0.08 at the sides and 0.04 at the ends, which
      // bevels the edges of the panel.
      const std::array<glm::vec3, 8> c = {glm::vec3{-x, y - 0.05f, z0},        glm::vec3{x, y - 0.05f, z0},
                                          glm::vec3{x, y - 0.05f, z1},         glm::vec3{-x, y - 0.05f, z1},
                                          glm::vec3{-x + 0.08f, y, z0 + 0.04f}, glm::vec3{x - 0.08f, y, z0 + 0.04f},
                                          glm::vec3{x - 0.08f, y, z1 - 0.04f}, glm::vec3{-x + 0.08f, y, z1 - 0.04f}};
      b.Use(paint.paint).Hexahedron(c);
      if (s.roofRack) {
        b.Use(pal.chrome);
        for (float side : {-1.0f, 1.0f})
          b.Box({side * (x - 0.12f), y + 0.04f, pivot.z}, {0.04f, 0.04f, z1 - z0 - 0.2f});
        // The cross bars lie on the rails, sunk 0.005 into them, at 0.3 from either end of the
        // roof.
        for (float zz : {z0 + 0.3f, z1 - 0.3f}) b.Box({0.0f, y + 0.065f, zz}, {2.0f * x - 0.2f, 0.02f, 0.04f});
      }
    }));
  }

  // Cabin fittings.
  m.steeringWheel = MakeFitting({cab.driverX, s.beltY - 0.02f, cab.seatZ + 0.36f}, Turn({-65.0f, 0.0f, 0.0f}),
                                [&](ModelBuilder& b) {
                                  // Drawn lying flat with its axis along y, so turning it about
                                  // local y steers; the fitting's rotation of -65 degrees then
                                  // tips that axis toward the driver.
                                  b.Use(pal.blackPlastic);
                                  b.Torus({0, 0, 0}, {0, 1, 0}, 0.18f, 0.03f, 16);
                                  b.Cylinder({0, -0.02f, 0}, {0, 0.02f, 0}, 0.05f, 10);
                                  const glm::vec3 spokes[3] = {{0.18f, 0, 0}, {-0.18f, 0, 0}, {0, 0, 0.18f}};
                                  for (const glm::vec3& sp : spokes) {
                                    const glm::vec3 t[2] = {glm::vec3(0.0f), sp};
                                    b.Tube(t, 0.025f);
                                  }
                                  // After the tilt the column runs down and forward. Its 0.40
                                  // length gains about 0.36 in z, which takes it to seatZ + 0.72,
                                  // past the dashboard's face at seatZ + 0.62, so its end is
                                  // hidden.
                                  b.Cylinder({0, -0.02f, 0}, {0, -0.40f, 0}, 0.025f, 8);
                                });
  auto needle = [&](float x, float y, float length) {
    // The origin is the dial's centre and the needle points straight up, so a turn about local z
    // sweeps it over the face. It sits 0.007 in front of the dial. The quaternion is w first,
    // hence no rotation.
    return MakeFitting({x, y, cab.dashFaceZ - 0.012f}, glm::quat(1, 0, 0, 0), [&](ModelBuilder& b) {
      b.Use(pal.needle).Box({0.0f, 0.5f * length - 0.01f, 0.0f}, {0.007f, length, 0.004f});
    });
  };
  // A length of 0.058 reaches from 0.01 below the centre to 0.048 above it, inside the dial's
  // radius of 0.065. The shorter needles suit the smaller dials in the same way.
  m.rpmNeedle = needle(cab.driverX - 0.13f, s.beltY + 0.03f, 0.058f);
  m.speedNeedle = needle(cab.driverX + 0.13f, s.beltY + 0.03f, 0.058f);
  m.heatNeedle = needle(cab.driverX - 0.245f, s.beltY + 0.07f, 0.026f);
  m.fuelNeedle = needle(cab.driverX - 0.245f, s.beltY - 0.01f, 0.026f);
  m.oilNeedle = needle(cab.driverX, s.beltY - 0.02f, 0.02f);
  m.handbrakeLamp = MakeFitting({cab.driverX, s.beltY + 0.09f, cab.dashFaceZ - 0.01f}, glm::quat(1, 0, 0, 0),
                                [&](ModelBuilder& b) { b.Use(pal.brakeLamp).Box({0, 0, 0}, {0.03f, 0.015f, 0.01f}); });

  // Filler caps: the fuel flap swings out about its front edge, the screw
  // caps tip over about their back edge.
  m.fuelCap = MakeFitting({-hw - 0.01f, s.beltY - 0.16f, s.rearAxleZ - 0.62f + 0.055f}, glm::quat(1, 0, 0, 0),
                          [&](ModelBuilder& b) { b.Use(paint.paint).Box({0, 0, -0.055f}, {0.012f, 0.11f, 0.11f}); });
  // The flap extends backward from its hinge, so a positive turn about y carries the free edge to
  // negative x, away from the body.
  m.fuelCap.openEuler = {0.0f, 80.0f, 0.0f};
  m.oilCap = MakeFitting({-hw + 0.30f, s.beltY - 0.13f, s.hoodRearZ + 0.22f - 0.035f}, glm::quat(1, 0, 0, 0),
                         [&](ModelBuilder& b) { b.Use(pal.fillerCap).Cylinder({0, 0, 0.035f}, {0, 0.025f, 0.035f}, 0.035f, 10); });
  // The cap lies ahead of its hinge, so a negative turn about x lifts it up and back. The position
  // is set 0.035 behind the neck to make up for that offset, which leaves the closed cap centred
  // on it.
  m.oilCap.openEuler = {-100.0f, 0.0f, 0.0f};
  m.coolantCap = MakeFitting({hw - 0.30f, s.beltY - 0.155f, s.hoodRearZ + 0.25f - 0.03f}, glm::quat(1, 0, 0, 0),
                             [&](ModelBuilder& b) { b.Use(pal.terminalRed).Cylinder({0, 0, 0.03f}, {0, 0.025f, 0.03f}, 0.03f, 10); });
  m.coolantCap.openEuler = {-100.0f, 0.0f, 0.0f};

  // Head-lamp covers: lids over both lamps hinged along their top edge; up
  // (turned forward) when the lights are on.
  m.lampCovers = MakeFitting({0.0f, s.beltY - 0.06f, s.frontZ - 0.02f}, glm::quat(1, 0, 0, 0), [&](ModelBuilder& b) {
    b.Use(paint.paint);
    // The lids take their x and height from the head lamps: 0.28 in from the sides, and 0.06 +
    // 0.11 = 0.17 below the belt line. Move them with the lamps.
    for (float side : {-1.0f, 1.0f}) b.Box({side * (hw - 0.28f), -0.11f, 0.0f}, {0.26f, 0.22f, 0.02f});
  });
  // The lids hang down from the hinge, and a quarter turn about x by a negative angle brings them
  // level, pointing forward, clear of the lamps.
  m.lampCovers.openEuler = {-90.0f, 0.0f, 0.0f};

  // The height works out to the radiator's own centre, and the fan stands 0.08 behind it.
  m.fan = MakeFitting({0.0f, 0.5f * (BumperTop(s) + s.beltY) - 0.05f, s.frontZ - 0.36f}, glm::quat(1, 0, 0, 0),
                      [&](ModelBuilder& b) {
                        b.Use(pal.blackPlastic);
                        // Two crossed bars make four blades. They are centred on the origin, so
                        // the fan turns about local z without wobbling.
                        b.Box({0, 0, 0}, {0.36f, 0.06f, 0.01f});
                        b.Box({0, 0, 0}, {0.06f, 0.36f, 0.01f});
                        b.Cylinder({0, 0, -0.02f}, {0, 0, 0.02f}, 0.04f, 8);
                      });

  // The eye is tied to the seat and not to the roof, so the view of the gauges is the same in
  // every body shape.
  m.driverEye = {cab.driverX, cab.seatY + 0.80f, cab.seatZ - 0.12f};
  // On the ground, 0.8 outside the left body side and slightly ahead of the driver's seat.
  m.exitPoint = {-hw - 0.8f, 0.0f, cab.seatZ + 0.2f};
  return m;
}

Model BuildBrickStack(const Palette& palette, float height) {
  ModelBuilder b;
  b.Use(palette.brick);
  const float brickH = 0.065f;
  // Whole bricks are used, so the real height may differ from the one asked for: 0.30 / 0.065 is
  // about 4.6, which gives 5 bricks and 0.325. Even a tiny or zero height yields one brick.
  const int n = std::max(1, static_cast<int>(std::round(height / brickH)));
  for (int i = 0; i < n; ++i) {
    // Every second brick is turned a quarter, so the layers cross.
    const glm::quat t = Turn({0.0f, (i % 2) ? 90.0f : 0.0f, 0.0f});
    // The half step puts the bottom of the stack at y = 0. Drawing a brick 0.004 lower than its
    // layer leaves a visible joint.
    b.Box({0.0f, brickH * (static_cast<float>(i) + 0.5f), 0.0f}, {0.22f, brickH - 0.004f, 0.11f}, t);
  }
  return b.Build();
}

}  // namespace scenes::content
