#pragma once
// The materials of the game's world, made once per scene build so that a
// scene never sees colours another scene changed. Every shape of the scenes
// takes its look from here; a colour stands in one place only.

#include <memory>

#include <glm/glm.hpp>

namespace engine {
class Material;
}

namespace scenes::content {

using MaterialPtr = std::shared_ptr<engine::Material>;

// The paint of one car: body colour and the stripe or trim colour.
struct CarPaint {
  glm::vec3 body{0.6f, 0.1f, 0.1f};
  glm::vec3 trim{0.08f, 0.08f, 0.08f};
};

struct CarMaterials {
  MaterialPtr paint, trim;
};

struct Palette {
  // --- cars -------------------------------------------------------------------------
  MaterialPtr glass;        // see-through, tinted
  MaterialPtr chrome;       // bumpers, rims, trim
  MaterialPtr rubber;       // tyres, seals
  MaterialPtr rim;          // wheel discs
  MaterialPtr blackPlastic; // grilles, dashboard, mirrors
  MaterialPtr underbody;    // floor pan, inner arches, engine bay
  MaterialPtr engineBlock;  // cast iron
  MaterialPtr engineAccent; // valve covers, air cleaner
  MaterialPtr radiator;     // cooler fins
  MaterialPtr battery;      // battery case
  MaterialPtr terminalRed;  // battery plus terminal, coolant cap
  MaterialPtr washerFluid;  // the liquid reservoir
  MaterialPtr seatFabric;
  MaterialPtr interior;     // door cards, carpet
  MaterialPtr gaugeFace;
  MaterialPtr needle;
  MaterialPtr headLamp;     // lamp glass, glows when lit ("_RampPower")
  MaterialPtr tailLamp;
  MaterialPtr brakeLamp;    // dashboard handbrake lamp
  MaterialPtr plate;        // licence plates
  MaterialPtr spring;       // suspension coils
  MaterialPtr fillerCap;
  MaterialPtr previewGreen; // an empty slot while its part is carried ("_Opacity")

  // --- world ------------------------------------------------------------------------
  MaterialPtr asphalt;
  MaterialPtr roadLine;
  MaterialPtr roadShoulder;
  MaterialPtr grass;
  MaterialPtr dirt;
  MaterialPtr concrete;
  MaterialPtr brickWall;
  MaterialPtr plaster;
  MaterialPtr roofTiles;
  MaterialPtr corrugated;   // garage walls and roof
  MaterialPtr wood;
  MaterialPtr darkWood;
  MaterialPtr windowGlass;  // house windows
  MaterialPtr fridge;
  MaterialPtr shelfMetal;
  MaterialPtr treeTrunk;
  MaterialPtr leaves;
  MaterialPtr pine;
  MaterialPtr rock;
  MaterialPtr barrier;      // the rear wall and the road's end
  MaterialPtr signBoard;
  MaterialPtr brick;        // the bricks under a car without wheels
  // Fluid cans: petrol red, oil black, coolant green.
  MaterialPtr canPetrol, canOil, canCoolant;
  // Food: tins, bread, apples, water bottles.
  MaterialPtr foodTin, foodBread, foodApple, foodBottle, foodLabel;

  CarMaterials Car(const CarPaint& paint) const;

  static Palette Make();
};

}  // namespace scenes::content
