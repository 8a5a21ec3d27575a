/*
 * Hands the runtime the menu and game scenes as staged builds, each under its own scene name.
 */
#include "scenes/Scenes.h"

#include "engine/core/Runtime.h"
#include "scenes/game/GameScene.h"
#include "scenes/menu/MenuScene.h"

namespace scenes {

void RegisterScenes(engine::Runtime& runtime) {
  runtime.RegisterScene(menu::kSceneName, menu::MenuSceneStages());
  runtime.RegisterScene(game::kSceneName, game::GameSceneStages());
}

}  // namespace scenes
