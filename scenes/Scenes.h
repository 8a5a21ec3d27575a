#pragma once
// The game's authored scenes, registered with the runtime by name.

namespace engine {
class Runtime;
}

namespace scenes {

// Registers "menu" (where the game starts) and "Game" (the game's own
// scene; "game" loads it too, names match without regard to case).
void RegisterScenes(engine::Runtime& runtime);

}  // namespace scenes
