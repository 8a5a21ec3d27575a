// The locked second car in the real "Game" scene: the offer screen's watch
// button, pressed with the mouse, asks for the rewarded advertisement; the
// car is unlocked for good as soon as the service takes the request, and
// stays unlocked after a restart. Before the service is ready the offer
// stays up and the car locked. The game scene's sounds and advertisements
// are there from the start.
#include <gtest/gtest.h>

#include "engine/ads/AdsService.h"
#include "engine/core/Core.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Renderer.h"
#include "engine/store/SavedState.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsShow.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameController.h"
#include "game/front/Loader.h"
#include "scenes/game/GameScene.h"
#include "tests/support/GameScene.h"
#include "tests/support/PointerClick.h"

namespace {

using Torvend::GameController;

// The player clicks a canvas element of the scene, by name.
void Click(gametest::GameScene& game, std::string_view name) {
  testsupport::ClickAt(game.Object(name));
  game.Frame();
}

bool Locked(const GameController& gc) { return gc.blockCar && gc.blockCar->activeSelf(); }

TEST(RewardScenario, TheGameSceneHasItsSoundsAndAdvertisements) {
  gametest::GameScene game;
  game.Frame(2);
  Torvend::SoundManager* sounds = Torvend::SoundManager::Registered();
  ASSERT_NE(sounds, nullptr);
  EXPECT_EQ(sounds->clipsOther.size(), 10u);
  for (const auto& clip : sounds->clipsOther) EXPECT_TRUE(clip);
  EXPECT_GE(sounds->clipsUI.size(), 1u);
  EXPECT_GE(sounds->clipsMusic.size(), 1u);
  EXPECT_EQ(sounds->volumeMusic.size(), sounds->clipsMusic.size());
  Torvend::AdsShow* ads = Torvend::AdsShow::Registered();
  ASSERT_NE(ads, nullptr);
  EXPECT_TRUE(ads->adsInterstitial);
  EXPECT_GT(ads->timerAds, 0.0f);
}

TEST(RewardScenario, WatchingTheOfferUnlocksTheSecondCarForGoodAndARestartKeepsIt) {
  gametest::GameScene game;
  game.Frame(2);
  GameController* gc = GameController::Registered();
  ASSERT_NE(gc, nullptr);
  ASSERT_TRUE(Locked(*gc)) << "a fresh game starts with the second car locked";

  // Before the service has answered, the request only asks for a load: the
  // offer stays up, the game held, the car locked.
  gc->ShowUnblockCar();
  game.Frame(20);
  EXPECT_EQ(gc->GameState(), Torvend::GameState::HOLD);
  if (!engine::AdsService::Get().IsInitialized()) {
    Click(game, "BtnWatch");
    EXPECT_TRUE(Locked(*gc));
    EXPECT_EQ(engine::SavedState::Get().GetInt(GameController::kSuvCarKey, -1), -1);
  }

  // Once it is ready: the rewarded advertisement goes up and the car is
  // unlocked at once, without waiting for the end of it.
  game.Run(2.0f);
  ASSERT_TRUE(engine::AdsService::Get().IsInitialized());
  Click(game, "BtnWatch");
  EXPECT_TRUE(engine::AdsService::Get().IsShowing());
  EXPECT_EQ(engine::AdsService::Get().overlay().placement, "Rewarded_Android");
  EXPECT_FALSE(Locked(*gc));
  EXPECT_EQ(engine::SavedState::Get().GetInt(GameController::kSuvCarKey, -1), GameController::kSuvUnlocked);
  game.Run(1.0f);
  EXPECT_EQ(gc->GameState(), Torvend::GameState::GAME) << "the offer screen closed and the game resumed";

  // Restart (the death screen's button loads "game" at once): still open.
  Torvend::Loader::Instance().LoadScene(Torvend::Loader::kRestartScene, true);
  game.Frame(3);
  GameController* again = GameController::Registered();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(Locked(*again)) << "the unlock survives the restart";
}

}  // namespace
