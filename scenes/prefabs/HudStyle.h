#pragma once
// The finish of the Game scene's display, laid over the canvases once they
// are built: a plate behind the vitals and the day so they read against a
// bright sky, an icon by each bar (a cross for health, an apple for food, a
// drop for thirst), the screens' buttons and the missing-parts panel drawn
// at their own proportions (a stretched round sprite squashes its corners),
// and a caption over the sensitivity slider, in the player's language.

namespace engine {
class Scene;
}

namespace scenes::prefabs {

struct CanvasRefs;

void StyleHud(engine::Scene& scene, const CanvasRefs& canvases);

}  // namespace scenes::prefabs
