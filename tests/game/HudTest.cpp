// The head-up display in a small headless scene with the real game
// controller: showing and hiding the overlay screens and what they hold,
// their fades, the pause key through the action system, the distance and
// day texts, the target name's fade, the car buttons, the missing-parts
// panel, the icons, the sensitivity slider and the screens' buttons.

#include <gtest/gtest.h>

#include <string>

#include "engine/store/SavedState.h"
#include "tests/game/SurvivalScene.h"

namespace survival {
namespace {

// --- screens hold the game ---------------------------------------------------------------------

TEST(HudScreens, ShowingThePauseScreenTwiceHoldsTwiceAndOneHideResumes) {
  SurvivalScene g;
  // Tests run one frame first, so that the scene has started before anything is asked of it.
  g.Frame();
  g.gui->ShowCanvas(CanvasType::Pause);
  g.Run(0.1f);
  g.gui->ShowCanvas(CanvasType::Pause);  // fades in again from where it stands
  EXPECT_EQ(g.game->gameState, GameState::HOLD);
  // Half a second is long enough for the fade to end, even though the second show restarted it
  // from a partly raised alpha.
  g.Run(0.5f);
  EXPECT_FLOAT_EQ(g.pause->alpha(), 1.0f);
  EXPECT_TRUE(g.pause->blocksPointer());
  EXPECT_TRUE(g.pause->interactable());
  EXPECT_EQ(g.carCanvas->sortOrder(), GUIController::kCarCanvasBehind);
  // Two shows of the same screen need only one hide, so shows are not counted. The game state, the
  // pointer flags and the canvas order are checked before another frame runs, so the hide must
  // change them within the call. Only the alpha and the active flag wait for the fade.
  g.gui->HideCanvas(CanvasType::Pause);
  EXPECT_EQ(g.game->gameState, GameState::GAME);
  EXPECT_FALSE(g.pause->blocksPointer());
  EXPECT_FALSE(g.pause->interactable());
  EXPECT_EQ(g.carCanvas->sortOrder(), GUIController::kCarCanvasFront);
  g.Run(0.5f);
  EXPECT_FLOAT_EQ(g.pause->alpha(), 0.0f);
  EXPECT_FALSE(g.pause->sceneObject().activeSelf()) << "the fade-out's end switches the screen off";
}

TEST(HudScreens, TheOfferScreenLeavesTheCarCanvasWhereItIsAndWritesNoDistance) {
  SurvivalScene g;
  g.Frame();
  // 5 is a value the scene does not start with, so finding it again after the show proves that the
  // offer screen writes no order. The hide does write one: the order ends at 1, not back at 5.
  g.carCanvas->SetSortOrder(5);
  // A screen that writes the distance would put 12 km in the label here, so the comparison with
  // the text read beforehand would catch it.
  g.game->odometr = 12.0f;
  const std::string driven = g.txtDriven->text();  // as the canvas was built
  g.gui->ShowCanvas(CanvasType::Reward);
  EXPECT_EQ(g.game->gameState, GameState::HOLD);
  EXPECT_EQ(g.carCanvas->sortOrder(), 5);
  EXPECT_EQ(g.txtDriven->text(), driven);
  g.gui->HideCanvas(CanvasType::Reward);
  EXPECT_EQ(g.carCanvas->sortOrder(), 1);
  EXPECT_EQ(g.game->gameState, GameState::GAME);
}

TEST(HudScreens, GameAndCarAreNoScreens) {
  SurvivalScene g;
  g.Frame();
  // For these two values both calls have to leave the game running and the canvas order alone. The
  // show is checked before the hide, so a hold that the hide would undo still fails.
  for (CanvasType t : {CanvasType::Game, CanvasType::Car}) {
    g.gui->ShowCanvas(t);
    EXPECT_EQ(g.game->gameState, GameState::GAME);
    g.gui->HideCanvas(t);
    EXPECT_EQ(g.carCanvas->sortOrder(), 1);  // as the scene left it
  }
}

TEST(HudScreens, ClosingOneScreenNeverResumesTheGameBehindAnother) {
  SurvivalScene g;
  g.Frame();
  // Two different screens are up at once here. The hold ends only when the last of them is hidden,
  // unlike one screen shown twice, which a single hide releases.
  g.gui->ShowCanvas(CanvasType::Death);
  g.gui->ShowCanvas(CanvasType::Pause);
  g.gui->HideCanvas(CanvasType::Pause);
  EXPECT_EQ(g.game->gameState, GameState::HOLD) << "the death screen is still up";
  g.gui->HideCanvas(CanvasType::Death);
  EXPECT_EQ(g.game->gameState, GameState::GAME);
}

TEST(HudScreens, AScreenShownAgainDuringItsFadeOutStaysUp) {
  SurvivalScene g;
  g.Frame();
  g.gui->ShowCanvas(CanvasType::Pause);
  g.Run(0.5f);
  g.gui->HideCanvas(CanvasType::Pause);
  g.Run(0.2f);  // half way out
  EXPECT_GT(g.pause->alpha(), 0.0f);
  // The fade-out is still under way at this point. The run that follows outlasts what was left of
  // it, so if its ending still took effect, the screen would be switched off and the active check
  // would fail.
  g.gui->ShowCanvas(CanvasType::Pause);
  g.Run(1.0f);
  EXPECT_TRUE(g.pause->sceneObject().activeSelf());
  EXPECT_FLOAT_EQ(g.pause->alpha(), 1.0f);
  EXPECT_EQ(g.game->gameState, GameState::HOLD);
}

TEST(HudScreens, AFadeOutPutsATimeScaleBelowOneBackToOne) {
  SurvivalScene g;
  g.Frame();
  g.gui->ShowCanvas(CanvasType::Pause);
  // The scale is set after the show, so it is the value the hide finds. No frame runs before the
  // check, so the hide itself has to reset it. The scale is static and shared beyond this scene,
  // so it should not be left at 0.25.
  engine::Time::SetTimeScale(0.25f);
  g.gui->HideCanvas(CanvasType::Pause);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

// --- the pause key -----------------------------------------------------------------------------

TEST(HudPauseKey, OpensAndClosesThePauseScreen) {
  SurvivalScene g;
  g.Frame();
  g.PressPause();
  EXPECT_TRUE(g.gui->IsShown(CanvasType::Pause));
  EXPECT_EQ(g.game->gameState, GameState::HOLD);
  g.PressPause();
  EXPECT_FALSE(g.gui->IsShown(CanvasType::Pause));
  EXPECT_EQ(g.game->gameState, GameState::GAME);
}

TEST(HudPauseKey, NeverResumesTheGameBehindTheDeathOrOfferScreen) {
  for (CanvasType screen : {CanvasType::Death, CanvasType::Reward}) {
    SCOPED_TRACE(static_cast<int>(screen));
    // Each screen gets its own scene, so presses made over the first cannot affect the second.
    SurvivalScene g;
    g.Frame();
    g.gui->ShowCanvas(screen);
    // One press would not be enough. A key that merely toggled would open the pause screen on the
    // first press and might resume the game on the second, so odd and even presses are both
    // covered.
    for (int press = 0; press < 3; ++press) {
      g.PressPause();
      EXPECT_EQ(g.game->gameState, GameState::HOLD);
      EXPECT_TRUE(g.gui->IsShown(screen));
      EXPECT_FALSE(g.gui->IsShown(CanvasType::Pause)) << "the key opens no pause screen over it";
    }
  }
}

// --- texts --------------------------------------------------------------------------------------

TEST(HudTexts, TheDistanceRoundsHalvesToTheEvenKilometre) {
  struct DistanceCase {
    float km;
    const char* text;
  };
  // 2.5 and 3.5 are exact in a float, so they are true ties: 2.5 goes down to 2 and 3.5 up to 4,
  // where rounding halves up would give 3 and 4. 0.49 and 187.51 are no ties and go to the nearest
  // number, 0 and 188.
  const DistanceCase table[] = {{2.5f, "Distance Driven: 2 km"}, {3.5f, "Distance Driven: 4 km"},
                                {0.49f, "Distance Driven: 0 km"}, {0.0f, "Distance Driven: 0 km"},
                                {187.51f, "Distance Driven: 188 km"}};
  SurvivalScene g;
  g.Frame();
  for (const DistanceCase& c : table) {
    // The text is written when the screen is shown, so the odometer has to be set first. Hiding
    // the screen at the end of each pass makes the next show a fresh one.
    g.game->odometr = c.km;
    g.gui->ShowCanvas(CanvasType::Death);
    EXPECT_EQ(g.txtDrivenOver->text(), c.text);
    EXPECT_EQ(g.txtDriven->text(), c.text) << "both screens carry the same text";
    g.gui->HideCanvas(CanvasType::Death);
  }
}

TEST(HudTexts, TheDayAndTheCaptionsAtStart) {
  SurvivalScene g;
  g.Frame();
  EXPECT_EQ(g.txtDay->text(), "Day: 1");
  // The count starts at 1, so two passed days give 3. The label is read without a frame in
  // between, so it has to be rewritten during the call.
  g.game->OnDayPass();
  g.game->OnDayPass();
  EXPECT_EQ(g.txtDay->text(), "Day: 3");
  EXPECT_EQ(g.txtInteract->text(), "Open");
  EXPECT_EQ(g.txtDrop->text(), "Drop");
  g.gui->UpdTextInteractBtn("Get in");
  EXPECT_EQ(g.txtInteract->text(), "Get in");
  EXPECT_FALSE(g.btnDrop->activeSelf());
  g.gui->ShowDropBtn(true);
  EXPECT_TRUE(g.btnDrop->activeSelf());
}

TEST(HudTexts, TheTargetNameFadesFromWhereItStandsAndEmptiesAtOnce) {
  SurvivalScene g;
  g.Frame();
  g.gui->ShowTarget(true, "Wheel");
  EXPECT_EQ(g.txtTarget->text(), "Wheel");
  g.Run(0.2f);
  const float reached = g.groupTarget->alpha();
  // The bounds are wide because the alpha moves in whole frame steps. The test only needs a value
  // clearly between the two ends.
  EXPECT_GT(reached, 0.3f);
  EXPECT_LT(reached, 0.7f);
  g.gui->ShowTarget(false);
  EXPECT_EQ(g.txtTarget->text(), "") << "the label empties at once";
  // The new fade takes the alpha reached so far as its starting point. If it started from 1, the
  // name would flash up before fading.
  EXPECT_FLOAT_EQ(g.gui->oldAlpha, reached);
  // One frame must lower the alpha without taking it to 0, which shows a gradual fade and not a
  // jump.
  g.Frame();
  EXPECT_LT(g.groupTarget->alpha(), reached);
  EXPECT_GT(g.groupTarget->alpha(), 0.0f);
  g.Run(0.5f);
  EXPECT_FLOAT_EQ(g.groupTarget->alpha(), 0.0f);
  EXPECT_TRUE(g.gui->isComplete);
  // Shown to the end it snaps to 1 past 0.95.
  g.gui->ShowTarget(true, "Door");
  g.Run(0.5f);
  EXPECT_FLOAT_EQ(g.groupTarget->alpha(), 1.0f);
  g.gui->UpdTextTarget("Fuel 10.0/72.0");
  EXPECT_EQ(g.txtTarget->text(), "Fuel 10.0/72.0");
  EXPECT_TRUE(g.gui->isComplete) << "a new text leaves the fade alone";
}

// --- in the car ----------------------------------------------------------------------------------

TEST(HudCar, TheGetOutAndResetButtonsShowOnlyBelowFiveMph) {
  SurvivalScene g;
  g.Frame();
  g.gui->ShowCarCanvas();
  EXPECT_TRUE(g.carCanvas->enabled());
  EXPECT_FALSE(g.aim->activeSelf());
  EXPECT_FLOAT_EQ(g.joystick->alpha(), 0.0f);
  struct SpeedCase {
    float mph;
    bool shown;
  };
  // The limit is strict: 4.9 shows the buttons and 5.0 already hides them. Shown and hidden rows
  // alternate, so each frame has to flip both buttons and a stale state cannot pass. The number
  // goes into KMH unconverted.
  for (const SpeedCase c : {SpeedCase{4.9f, true}, SpeedCase{5.0f, false}, SpeedCase{0.0f, true}, SpeedCase{60.0f, false}}) {
    g.stats->KMH = c.mph;
    g.Frame();
    EXPECT_EQ(g.btnExit->sceneObject().activeSelf(), c.shown) << c.mph;
    EXPECT_EQ(g.btnRestartCar->sceneObject().activeSelf(), c.shown) << c.mph;
  }
  g.Run(1.0f);
  EXPECT_FLOAT_EQ(g.leftSide->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(g.rightSide->alpha(), 1.0f);
  // Leaving the car takes effect within the call: the side group drops to 0 without a fade, and
  // the aim, the jump button and the joystick are back before another frame.
  g.gui->HideCarCanvas();
  EXPECT_FALSE(g.carCanvas->enabled());
  EXPECT_FLOAT_EQ(g.leftSide->alpha(), 0.0f);
  EXPECT_TRUE(g.aim->activeSelf());
  EXPECT_TRUE(g.btnJump->activeSelf());
  EXPECT_FLOAT_EQ(g.joystick->alpha(), 1.0f);
}

TEST(HudCar, TheMissingPartsPanelShowsOneRowPerNameAndTheFourthWithTheThird) {
  struct PanelCase {
    int count;
    std::array<bool, 4> rows;
    std::array<const char*, 3> texts;
  };
  // There are four rows but only three names. The fourth row has no text of its own and comes on
  // only when the count is 3, so counts 1 and 2 light exactly that many rows.
  const PanelCase table[] = {
      {0, {false, false, false, false}, {"", "", ""}},
      {1, {true, false, false, false}, {"Engine", "", ""}},
      {2, {true, true, false, false}, {"Engine", "Battery", ""}},
      {3, {true, true, true, true}, {"Engine", "Battery", "Wheel"}},
  };
  for (const PanelCase& c : table) {
    SCOPED_TRACE(c.count);
    SurvivalScene g;
    g.Frame();
    g.gui->DetailsActive(c.count, std::array<std::string, 3>{"Engine", c.count >= 2 ? "Battery" : "",
                                                             c.count >= 3 ? "Wheel" : ""});
    EXPECT_EQ(g.panel->activeSelf(), c.count > 0);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(g.rows[i]->activeSelf(), c.rows[i]) << i;
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(g.rowTexts[i]->text(), c.texts[i]) << i;
    g.gui->DetailsDeactive();
    EXPECT_FALSE(g.panel->activeSelf());
    // The rows are switched off along with the panel, so a later opening with fewer names starts
    // with none left over.
    for (engine::SceneObject* row : g.rows) EXPECT_FALSE(row->activeSelf());
  }
}

TEST(HudCar, TheLightIconLightsWithItsSoundAndTheBrakeIconGoesRed) {
  SurvivalScene g;
  g.Frame();
  g.gui->SetLightUI(true);
  // This has to be an ASSERT, because the next lines index the first entry and would read past the
  // end of an empty list.
  ASSERT_EQ(g.sounds.played.size(), 1u);
  EXPECT_EQ(g.sounds.played[0].clip, 7);
  EXPECT_FLOAT_EQ(g.sounds.played[0].volume, 1.0f);
  EXPECT_EQ(g.lightImg->color(), glm::vec4(0, 1, 0, 1));
  g.gui->SetLightUI(false);
  EXPECT_EQ(g.sounds.played.size(), 1u) << "switching off is silent";
  EXPECT_EQ(g.lightImg->color(), glm::vec4(1, 1, 1, 1));
  g.game->SetBrakeUI(true);  // as the driver input bridge does every frame
  EXPECT_EQ(g.brakeImg->color(), glm::vec4(1, 0, 0, 1));
  g.game->SetBrakeUI(false);
  EXPECT_EQ(g.brakeImg->color(), glm::vec4(1, 1, 1, 1));
}

TEST(HudCar, ShowAdsSendsTheCarCanvasBackAndRestoresIt) {
  SurvivalScene g;
  g.Frame();
  // 3 differs from the order a closing screen writes, so getting it back shows that the earlier
  // value is remembered: 3, then -2, then 3 again.
  g.carCanvas->SetSortOrder(3);
  g.gui->ShowAds(true);
  EXPECT_EQ(g.carCanvas->sortOrder(), -2);
  g.gui->ShowAds(false);
  EXPECT_EQ(g.carCanvas->sortOrder(), 3);
}

// --- start layout and buttons ----------------------------------------------------------------------

TEST(HudStart, EveryScreenStartsFadedOutAndDeaf) {
  SurvivalScene g;
  g.Frame();
  for (engine::CanvasGroup* screen : {g.pause, g.death, g.reward}) {
    EXPECT_FLOAT_EQ(screen->alpha(), 0.0f);
    EXPECT_FALSE(screen->blocksPointer());
    EXPECT_FALSE(screen->interactable());
  }
  EXPECT_FLOAT_EQ(g.groupTarget->alpha(), 0.0f);
  EXPECT_FALSE(g.carCanvas->enabled());
  EXPECT_FALSE(g.gui->inCar);
  EXPECT_FALSE(g.panel->activeSelf());
  EXPECT_FALSE(g.btnTake->sceneObject().activeSelf());
  // The take button starts both inactive and at scale zero, so activating it alone would not make
  // it visible.
  EXPECT_EQ(g.btnTake->GetComponent<engine::RectTransform>()->scale(), glm::vec2(0.0f));
  EXPECT_FALSE(g.btnInteract->sceneObject().activeSelf());
  EXPECT_EQ(GUIController::Instance(), g.gui);
}

TEST(HudButtons, PauseCloseAndTheOfferScreensCloseButton) {
  SurvivalScene g;
  g.Frame();
  g.Click(*g.btnPause);
  EXPECT_TRUE(g.gui->IsShown(CanvasType::Pause));
  g.Click(*g.btnClose);
  EXPECT_FALSE(g.gui->IsShown(CanvasType::Pause));
  EXPECT_EQ(g.game->gameState, GameState::GAME);
  // The offer screen is opened through the game controller here, not by a direct call to the
  // display.
  g.game->ShowUnblockCar();
  EXPECT_TRUE(g.gui->IsShown(CanvasType::Reward));
  g.Click(*g.btnCloseRew);
  EXPECT_FALSE(g.gui->IsShown(CanvasType::Reward));
  EXPECT_EQ(g.game->gameState, GameState::GAME);
  // Before the advertising service is ready the death screen's continue
  // only clicks: the revive waits for a rewarded advertisement.
  g.gui->ShowCanvas(CanvasType::Death);
  g.Click(*g.btnContinue);
  EXPECT_TRUE(g.gui->IsShown(CanvasType::Death));
}

TEST(HudButtons, SaveSavesAndClosesThePauseScreen) {
  SurvivalScene g;
  g.Frame();
  engine::KeyValueStore& store = engine::SavedState::Get();
  // The store is emptied once the scene is up, so a 1 under HasSave can only come from the click.
  // The read falls back to 0 when the key is absent.
  store.DeleteAll();
  g.gui->ShowCanvas(CanvasType::Pause);
  g.Click(*g.btnSave);
  EXPECT_EQ(store.GetInt("HasSave", 0), 1);
  EXPECT_FALSE(g.gui->IsShown(CanvasType::Pause));
  EXPECT_EQ(g.game->gameState, GameState::GAME);
}

// --- the sensitivity slider -------------------------------------------------------------------------

TEST(HudSlider, StandsAtTheStoredSensitivityLessAHalf) {
  struct SliderCase {
    bool stored;
    float sensitivity, slider;
  };
  // The slider is the sensitivity less 0.5, held to 0..1: 1.3 gives 0.8, 0.3 would give -0.2 and
  // stops at 0, and 2.0 would give 1.5 and stops at 1. With nothing stored it stands at 0.5, the
  // same as for a stored 1.0.
  const SliderCase table[] = {{false, 0.0f, 0.5f}, {true, 1.0f, 0.5f}, {true, 0.3f, 0.0f}, {true, 1.3f, 0.8f},
                              {true, 2.0f, 1.0f}};
  for (const SliderCase& c : table) {
    SCOPED_TRACE(c.sensitivity);
    SurvivalOptions o;
    // The store belongs to the scene's runtime: filled while the scene is built.
    o.tune = [c](SurvivalScene&) {
      // The key's spelling has to match the one the game reads; under another spelling the slider
      // would stay at its default. The first row skips the write to cover the missing key.
      if (c.stored) engine::SavedState::Get().SetFloat("Sensivity", c.sensitivity);
    };
    SurvivalScene g(o);
    g.Frame();
    // The comparison allows a small tolerance because 1.3 less 0.5 is not exactly 0.8 in floats.
    EXPECT_NEAR(g.slider->value(), c.slider, 1e-6f);
  }
}

}  // namespace
}  // namespace survival
