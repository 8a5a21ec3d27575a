#pragma once
// The game scene's sound manager: one object carrying the manager and its
// three sources (effects, clicks, music; all heard straight, not from a
// place), with the clips of GameSounds and the playlist of Music.
//
// The music source starts silent: the playlist's first change fades it from
// there, and each track fades in to its own volume.

namespace engine {
class Scene;
}

namespace Torvend {
class SoundManager;
}

namespace scenes::content {

inline constexpr const char* kSoundManagerName = "SoundManager";

Torvend::SoundManager& BuildSoundManager(engine::Scene& scene);

}  // namespace scenes::content
