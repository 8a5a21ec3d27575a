#pragma once
// Pools for the surfaces' bullet-hit effects, which the surface manager
// leaves unpooled (it pools footsteps only, so a hit on its own shows
// nothing). Each surface with a bullet-hit sound or look gets a pool of its
// own under the surface's id, sized and released as the footsteps' are: an
// effect object goes back to its pool 5 s after it was handed out, so hits
// never use a pool up.
//
// Call once the surface manager exists (it makes the surfaces' ids when it
// is created) and the pooling manager is in the scene.

namespace Staltor::Surfaces {

class SurfaceManager;

// How many pools it made.
int CreateBulletHitPools(SurfaceManager& surfaces);

}  // namespace Staltor::Surfaces
