#pragma once
// A small headless game scene for the vitals, the head-up display and the
// saved state: the game controller with the player's vitals, the display
// with its bars, labels, screens (each a canvas group on its own object),
// car canvas, buttons and the missing-parts panel, the on-foot screen's own
// controls, the pause and death screens' buttons, a sky clock, the driving-
// input reader (the pause key), a car condition whose speed a test sets, and
// loose items of both cars for the save. A recording sound manager stands in
// for the real one.
//
// Built through the runtime's registry, so every reference exists before any
// creation step runs, as in the game; frames are a fixed 1/60 s.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputSystem.h"
#include "engine/sky/SkyClock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"  // before Button.h
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/car/CarItem.h"
#include "game/car/CarPartsWorld.h"
#include "game/car/CarStats.h"
#include "game/flow/GameController.h"
#include "game/flow/InputCar.h"
#include "game/flow/PlayerVitals.h"
#include "game/hooks/SoundHook.h"
#include "game/hud/GUIController.h"
#include "game/hud/GameCanvas.h"
#include "game/hud/GameOverCanvas.h"
#include "game/hud/PauseCanvas.h"
#include "scenes/content/Sprites.h"
#include "scenes/prefabs/Canvases.h"
#include "vehicle/physics/CarController.h"  // a car condition holds its car
#include "vehicle/physics/Wheel.h"

namespace survival {

using Torvend::CanvasType;
using Torvend::GameController;
using Torvend::GameState;
using Torvend::GUIController;
using Torvend::PlayerVitals;

inline constexpr float kFrame = 1.0f / 60.0f;

// Records the other sounds the display asks for.
class FakeSounds final : public Torvend::SoundHook {
 public:
  FakeSounds() { SetInstance(this); }
  void PlaySoundOther(int clip, float volume) override { played.push_back({clip, volume}); }
  struct Played {
    int clip;
    float volume;
  };
  std::vector<Played> played;
};

struct SurvivalOptions {
  ::PlayerConfig config{100.0f, 100.0f, 100.0f, 0.5f, 0.1f, 0.1f, 0.15f};
  // Loose items of each car, by name; a name is its save key less the car.
  std::vector<std::string> muscleItems{"Wheel1", "Hood", "Seat"};
  std::vector<std::string> suvItems{"Wheel1", "Door"};
  // The driving-input reader and the input system (the pause key).
  bool input = true;
  // Runs on the built scene before it goes live.
  std::function<void(struct SurvivalScene&)> tune;
};

struct SurvivalScene {
  std::unique_ptr<engine::Runtime> rt = std::make_unique<engine::Runtime>();
  FakeSounds sounds;
  GameController* game = nullptr;
  PlayerVitals* vitals = nullptr;
  GUIController* gui = nullptr;
  Torvend::GameCanvas* gameCanvas = nullptr;
  Torvend::GameOverCanvas* overCanvas = nullptr;
  PauseCanvas* pauseCanvas = nullptr;
  Torvend::InputCar* inputCar = nullptr;
  Torvend::CarStats* stats = nullptr;
  Torvend::CarPartsWorld* items = nullptr;
  engine::SkyClock* sky = nullptr;
  engine::Canvas* carCanvas = nullptr;
  engine::CanvasGroup *pause = nullptr, *death = nullptr, *reward = nullptr;
  engine::CanvasGroup *groupTarget = nullptr, *leftSide = nullptr, *rightSide = nullptr, *joystick = nullptr;
  engine::Image *hp = nullptr, *food = nullptr, *thirst = nullptr, *lightImg = nullptr, *brakeImg = nullptr;
  engine::Text *txtDay = nullptr, *txtTarget = nullptr, *txtDriven = nullptr, *txtDrivenOver = nullptr;
  engine::Text *txtInteract = nullptr, *txtDrop = nullptr;
  engine::SceneObject *btnDrop = nullptr, *aim = nullptr, *btnJump = nullptr, *btnRun = nullptr, *panel = nullptr;
  std::array<engine::SceneObject*, 4> rows{};
  std::array<engine::Text*, 3> rowTexts{};
  engine::Button *btnSave = nullptr, *btnExit = nullptr, *btnRestartCar = nullptr, *btnReward = nullptr,
                 *btnCloseRew = nullptr, *btnPause = nullptr, *btnQuit = nullptr, *btnTake = nullptr,
                 *btnInteract = nullptr, *btnClose = nullptr, *btnRestart = nullptr, *btnContinue = nullptr;
  engine::Slider* slider = nullptr;
  std::vector<engine::SceneObject*> muscleItems, suvItems;

  explicit SurvivalScene(SurvivalOptions o = {}) {
    if (o.input) {
      engine::InputSystem::Get();
      engine::InputFeed::Clear();
    }
    engine::Tweens::Get();
    rt->RegisterScene("Survival", [this, o](engine::Scene& s) {
      game = &s.CreateObject("GameController").AddComponent<GameController>();
      if (o.input) inputCar = &s.CreateObject("InputCar").AddComponent<Torvend::InputCar>();
      vitals = &s.CreateObject("Vitals").AddComponent<PlayerVitals>();
      sky = &s.CreateObject("Sky").AddComponent<engine::SkyClock>();
      sky->settings.driveLighting = false;
      stats = &s.CreateObject("CarStats").AddComponent<Torvend::CarStats>();
      BuildItems(s, o);
      BuildDisplay(s);
      game->playerConfig = o.config;
      game->playerStats = vitals;
      game->vitals = vitals;
      game->skyManager = sky;
      game->inputCar = inputCar;
      game->carStatsMuscle = stats;
      game->carParts = items;
      if (o.tune) o.tune(*this);
    });
    rt->LoadSceneNow("Survival");
  }
  ~SurvivalScene() {
    if (inputCar) engine::InputFeed::Clear();
    rt.reset();
  }
  SurvivalScene(const SurvivalScene&) = delete;
  SurvivalScene& operator=(const SurvivalScene&) = delete;

  void Frame(int n = 1, float dt = kFrame) {
    for (int i = 0; i < n; ++i) rt->Frame(dt);
  }
  void Run(float seconds) { Frame(static_cast<int>(seconds / kFrame + 0.5f)); }
  // The pause key (Escape), pressed for a frame and let go, through the action system.
  void PressPause() {
    engine::InputFeed::SetKey(engine::Key::Escape, true);
    Frame();
    engine::InputFeed::SetKey(engine::Key::Escape, false);
    Frame();
  }
  void Click(engine::Button& b) { b.onClick.Invoke(); }

 private:
  void BuildItems(engine::Scene& s, const SurvivalOptions& o) {
    engine::SceneObject& world = s.CreateObject("Items");
    items = &world.AddComponent<Torvend::CarPartsWorld>();
    for (const auto& [names, out, car] :
         {std::tuple{&o.muscleItems, &muscleItems, Torvend::TypeCar::Muscle},
          std::tuple{&o.suvItems, &suvItems, Torvend::TypeCar::SUV}}) {
      engine::SceneObject& parent = s.CreateObject(car == Torvend::TypeCar::SUV ? "SuvItems" : "MuscleItems");
      for (const std::string& n : *names) {
        engine::SceneObject& item = s.CreateObject(n, &parent.transform());
        auto& c = item.AddComponent<Torvend::CarItem>();
        c.carType = car;
        // Parts without slots in this scene: their objects alone say loose or fitted.
        c.typePart = Torvend::TypePart::CANISTER;
        c.carPart = Torvend::CarParts::None;
        out->push_back(&item);
      }
      if (car == Torvend::TypeCar::SUV)
        items->suvParent = &parent.transform();
      else
        items->turboParent = &parent.transform();
    }
  }

  // The game's own canvases and display, as the Game scene builds them.
  void BuildDisplay(engine::Scene& s) {
    const scenes::prefabs::CanvasRefs c = scenes::prefabs::BuildCanvases(s, scenes::content::Sprites::Make());
    const scenes::prefabs::DisplayRig d = scenes::prefabs::AddDisplay(c);
    gui = d.gui;
    gameCanvas = d.onFoot;
    overCanvas = d.over;
    pauseCanvas = d.pause;
    carCanvas = c.carCanvas;
    pause = c.pauseGroup;
    death = c.deathGroup;
    reward = c.rewGroup;
    groupTarget = c.groupTarget;
    leftSide = c.leftSide;
    rightSide = c.rightSide;
    joystick = c.joystick;
    hp = c.hpSlider;
    food = c.foodSlider;
    thirst = c.thirstSlider;
    lightImg = c.lightImg;
    brakeImg = c.brakeImg;
    txtDay = c.txtDay;
    txtTarget = c.txtNameTarget;
    txtDriven = c.txtDriven;
    txtDrivenOver = c.txtDrivenOver;
    txtInteract = c.txtInteract;
    txtDrop = c.txtDrop;
    btnDrop = c.btnDrop;
    aim = c.aimObj;
    btnJump = c.btnJump;
    btnRun = c.btnRun;
    panel = c.panelDetails;
    rows = c.detailsGO;
    rowTexts = c.txtDetails;
    btnSave = c.btnSave;
    btnExit = c.btnExit;
    btnRestartCar = c.btnRestartCar;
    btnReward = c.btnReward;
    btnCloseRew = c.btnCloseRew;
    btnPause = c.btnPause;
    btnQuit = c.btnQuit;
    btnTake = c.btnTake;
    btnInteract = c.btnInteract;
    btnClose = c.btnClose;
    btnRestart = c.btnRestart;
    btnContinue = c.btnContinue;
    slider = c.sliderSens;
  }
};

}  // namespace survival
