#pragma once
// Where the road runs, for benchmarks that drive down it: the centre line's
// world z at a world x, on the segment the road generator has laid there.

#include <iterator>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/world/WorldGenerator.h"
#include "scenes/content/WorldModels.h"
#include "scenes/game/GameScene.h"

namespace benchsupport {

// 0 where no segment is laid under x.
inline float RoadCentreZ(const Torvend::WorldGenerator& road, float x) {
  namespace content = scenes::content;
  for (std::size_t i = 0; i < road.roadSegments.size() && i < std::size(scenes::game::kRoadSegmentKinds); ++i) {
    const engine::SceneObject* segment = road.roadSegments[i].get();
    if (!segment || !segment->activeSelf()) continue;
    const float local = x - segment->transform().position().x;
    if (local < -content::kSegmentOffset || local > -content::kSegmentOffset + content::kTileLength) continue;
    return content::RoadCentreOffset(scenes::game::kRoadSegmentKinds[i], local);
  }
  return 0.0f;
}

}  // namespace benchsupport
