/*
 * Builds the menu scene in four steps that pass one Build along. The first makes the palette,
 * sprites and flags and the hidden loading screen; the second turns the palette into scenery and
 * the parked car, and leaves a point to look at. The third places the camera by that point and
 * hangs the dolly zoom on it, and the last lays out the canvas and hands the menu manager pointers
 * to the widgets, sounds and dolly made on the way. The steps must run in that order, because the
 * later ones use pointers and sprites set by the earlier ones. Positions, angles and timings come
 * mostly from kMenuTuning, while the sizes of widgets and scenery stand here.
 */
#include "scenes/menu/MenuScene.h"

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/sky/SkyClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/front/BuildSettings.h"
#include "game/front/DollyZoom.h"
#include "game/front/Loader.h"
#include "game/front/MenuManager.h"
#include "game/text/LocalTranslate.h"
#include "game/text/Localization.h"
#include "scenes/Stages.h"
#include "scenes/assets/DataAssets.h"
#include "scenes/content/CarModels.h"
#include "scenes/content/GameSounds.h"
#include "scenes/content/MeshBuilder.h"
#include "scenes/content/Music.h"
#include "scenes/content/Palette.h"
#include "scenes/content/Sprites.h"
#include "scenes/content/WorldModels.h"
#include "scenes/menu/Flags.h"
#include "scenes/prefabs/CanvasElements.h"
#include "scenes/prefabs/CarTuning.h"
#include "scenes/prefabs/ModelInstance.h"
// CarTuning.h reaches the car controller, whose header needs the wheel's.
#include "vehicle/physics/Wheel.h"

namespace scenes::menu {

namespace {

using prefabs::Element;
using prefabs::Picture;
using prefabs::Pointer;
using prefabs::Stretch;

const MenuTuning& T = kMenuTuning;

constexpr glm::vec4 kText{1.0f, 1.0f, 1.0f, 0.96f};
// Also the colour of the loading bar's fill, so a change here shows in both places.
constexpr glm::vec4 kButton{0.85f, 0.55f, 0.1f, 0.95f};
constexpr glm::vec4 kQuietButton{0.12f, 0.12f, 0.14f, 0.8f};

// What one build carries from stage to stage.
struct Build {
  content::Palette palette;
  content::Sprites sprites;
  engine::Sprite flags[2];
  engine::SceneObject* car = nullptr;
  engine::SceneObject* lookAt = nullptr;
  // Null until StageCamera sets it; StageMenu reads the dolly zoom from it.
  engine::SceneObject* camera = nullptr;
  // Filled in stage 1 and joined to the menu's own labels in stage 4, so that one list covers both
  // canvases.
  std::vector<engine::Ref<Torvend::LocalTranslate>> loadingTransl;  // the loading screen's labels
};

// --- the canvas's pieces -------------------------------------------------------------------

// A label over its parent, in English; its LocalTranslate (when asked for)
// shows it in the player's language and is listed for the language switch.
engine::Text& Label(engine::SceneObject& parent, std::string_view english, float size, engine::TextAlign align,
                    std::vector<engine::Ref<Torvend::LocalTranslate>>* transl) {
  engine::SceneObject& o = Stretch(parent, "Text");
  auto& t = o.AddComponent<engine::Text>(english, size);
  t.SetColor(kText);
  t.SetAlignment(align);
  // The text covers its whole parent, so on a button it must leave the pointer to the button
  // beneath.
  t.SetRaycastTarget(false);
  // With a null list the text gets no LocalTranslate and stays as it was written, which the
  // distance line relies on.
  if (transl) transl->emplace_back(&o.AddComponent<Torvend::LocalTranslate>());
  return t;
}

engine::Button& WideButton(engine::SceneObject& parent, const char* name, const engine::Sprite& sprite,
                           glm::vec2 offset, glm::vec4 colour, std::string_view caption, float size,
                           std::vector<engine::Ref<Torvend::LocalTranslate>>& transl) {
  engine::SceneObject& o = Element(parent, name, {0.0f, 0.5f}, offset, {400.0f, 72.0f});
  Picture(o, sprite, colour);
  // The caption has to be the first child made under the button: StageMenu picks it up with
  // children().front() to make room for the flag.
  Label(o, caption, size, engine::TextAlign::Center, &transl);
  return o.AddComponent<engine::Button>();
}

// --- stage 1: the run's keepers and the content -----------------------------------------

// The loading screen: opaque, so that the scene beneath can change unseen; a
// title and a bar that fills with the load.
void LoadingScreen(Build& b, engine::Scene& s) {
  engine::SceneObject& loaderObject = s.CreateObject(kLoaderName);
  auto& loader = loaderObject.AddComponent<Torvend::Loader>();
  // The screen hangs under the loader's object, so it stays with the loader when that is kept
  // across scene loads.
  engine::SceneObject& screen = s.CreateObject(kLoadingScreenName, &loaderObject.transform());
  // Order 100 against the menu canvas's 0 puts the loading screen on top.
  auto& canvas = screen.AddComponent<engine::Canvas>(100);
  canvas.SetReferenceResolution(T.reference, 0.5f);
  // Hidden twice over, by the disabled canvas and by the group's zero alpha; the loader is given
  // both and needs both to show the screen.
  canvas.SetEnabled(false);
  auto& group = screen.AddComponent<engine::CanvasGroup>();
  group.SetAlpha(0.0f);
  Picture(Stretch(screen, "Backdrop"), b.sprites.bar, {0.03f, 0.035f, 0.05f, 1.0f});
  engine::SceneObject& title = Element(screen, "LoadingTitle", {0.5f, 0.5f}, {0.0f, 40.0f}, {600.0f, 70.0f});
  Label(title, "Loading", 44.0f, engine::TextAlign::Center, &b.loadingTransl);
  engine::SceneObject& back = Element(screen, "LoadingBarBack", {0.5f, 0.5f}, {0.0f, -40.0f}, {600.0f, 20.0f});
  Picture(back, b.sprites.bar, {1.0f, 1.0f, 1.0f, 0.15f}, Pointer::PassesThrough);
  engine::Image& fill = Picture(Stretch(back, kLoadingBarName), b.sprites.bar, kButton, Pointer::PassesThrough);
  // The fill stretches over the whole back bar and the fill amount decides how much of it is
  // drawn, so progress changes one number from 0 to 1 and never the layout.
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  fill.SetFillOrigin(0);
  fill.SetFillAmount(0.0f);
  loader.fade = &group;
  loader.canvas = &canvas;
  loader.fillLoad = &fill;
}

void StageKeepers(Build& b, engine::Scene& s) {
  // The table's word list goes with it; the first table of the run keeps it.
  auto& table = s.CreateObject(kLocalizationName).AddComponent<Torvend::Localization>();
  table.dict =
      std::make_shared<const WordsConfig>(assets::ReadWordsConfig(assets::AssetsFolder() / "WordsConfig.json"));
  b.palette = content::Palette::Make();
  b.sprites = content::Sprites::Make();
  // English is 0 and Russian is 1. StageMenu passes the flags to the manager in this order and
  // shows number 0 first, so the two places must agree.
  b.flags[0] = EnglishFlag();
  b.flags[1] = RussianFlag();
  // Comes after the sprites, since the backdrop and the bar are drawn with b.sprites.bar.
  LoadingScreen(b, s);
}

// --- stage 2: the backdrop ------------------------------------------------------------------

void Place(engine::Scene& s, const char* name, const content::StaticShape& shape, glm::vec3 at, float yaw) {
  // Takes only the shape's model, as scenery to look at; the yaw is in degrees about the vertical.
  engine::SceneObject& o = s.CreateObject(name);
  prefabs::AttachModel(o, shape.model);
  o.transform().SetPositionAndRotation(at, engine::QuatFromEuler({0.0f, yaw, 0.0f}));
}

void StageBackdrop(Build& b, engine::Scene& s) {
  auto& sky = s.CreateObject("Sky").AddComponent<engine::SkyClock>();
  sky.settings.dayLengthSeconds = 0.0f;  // the evening stays
  sky.SetHours(T.skyHour);

  content::ModelBuilder ground;
  ground.Use(b.palette.grass);
  // Boxes are given by centre and full size, so this one, 1 m thick and centred at -0.5, has its
  // top at y = 0, where the garage and trees stand.
  ground.Box({0.0f, -0.5f, 0.0f}, {600.0f, 1.0f, 600.0f});
  // The road past the garage's apron, with its centre line.
  ground.Use(b.palette.asphalt);
  // The layers end at different heights so that no two tops share a plane and flicker: shoulders
  // at 0.01, asphalt at 0.02, centre line at 0.03. Across, the asphalt covers z from -20 to -12
  // and each 2 m shoulder starts just at its edge.
  ground.Box({0.0f, 0.01f, -16.0f}, {600.0f, 0.02f, 8.0f});
  ground.Use(b.palette.roadShoulder);
  for (float z : {-21.0f, -11.0f}) ground.Box({0.0f, 0.005f, z}, {600.0f, 0.01f, 2.0f});
  ground.Use(b.palette.roadLine);
  // Dashes of 3 m, one every 6 m, leave gaps as long as the dashes.
  for (float x = -300.0f; x < 300.0f; x += 6.0f) ground.Box({x, 0.025f, -16.0f}, {3.0f, 0.01f, 0.15f});
  engine::SceneObject& groundObject = s.CreateObject("Ground");
  prefabs::AttachModel(groundObject, ground.Build());

  Place(s, "Garage", content::BuildGarage(b.palette).shed, {0.0f, 0.0f, 0.0f}, 0.0f);
  const struct {
    glm::vec3 at;
    float height;
    bool pine;
  } trees[] = {{{-20.0f, 0.0f, 6.0f}, 9.0f, true},   {{-27.0f, 0.0f, 14.0f}, 12.0f, true},
               {{19.0f, 0.0f, 9.0f}, 10.0f, false},  {{26.0f, 0.0f, 2.0f}, 8.0f, true},
               {{15.0f, 0.0f, 22.0f}, 13.0f, true},  {{-12.0f, 0.0f, 25.0f}, 11.0f, false},
               {{40.0f, 0.0f, -40.0f}, 12.0f, true}, {{-45.0f, 0.0f, -35.0f}, 10.0f, false}};
  int n = 0;
  for (const auto& t : trees) {
    const content::StaticShape tree =
        t.pine ? content::BuildPine(b.palette, t.height) : content::BuildTree(b.palette, t.height);
    ++n;
    // Each tree is turned 37 degrees further than the one before, from 37 for the first to 296 for
    // the eighth, so trees of the same kind don't show the same side.
    Place(s, ("Tree" + std::to_string(n)).c_str(), tree, t.at, 37.0f * static_cast<float>(n));
  }

  // The first car, whole, parked on the garage's apron.
  const prefabs::CarTuning& tuning = prefabs::kMuscleTuning;
  const content::CarModels car = content::BuildCarModels(tuning.shape, b.palette, b.palette.Car(tuning.paint));
  b.car = &s.CreateObject(kCarName);
  b.car->transform().SetPositionAndRotation(T.carPosition, engine::QuatFromEuler({0.0f, T.carYaw, 0.0f}));
  prefabs::AttachModel(*b.car, car.shell);
  // Parts and fittings are children of the car, placed by pivot or position in its own space, so
  // they follow b.car when it is moved or turned. A part with an empty model gets no object.
  for (const content::PartModel& part : car.parts)
    if (!part.model.empty())
      prefabs::ModelObject(s, std::string(Torvend::ToString(part.id)), b.car, part.model, part.pivot);
  for (const content::Fitting* f : {&car.steeringWheel, &car.fuelCap, &car.oilCap, &car.coolantCap, &car.lampCovers}) {
    engine::SceneObject& o = prefabs::ModelObject(s, "Fitting", b.car, f->model, f->position);
    o.transform().SetLocalRotation(f->rotation);
  }
  b.lookAt = &s.CreateObject("LookAt");
  // This point is not tied to the car's object: moving T.carPosition means moving T.lookAt as
  // well, and the camera then follows, being placed from T.lookAt.
  b.lookAt->transform().SetPosition(T.lookAt);
}

// --- stage 3: the camera -----------------------------------------------------------------

void StageCamera(Build& b, engine::Scene& s) {
  b.camera = &s.CreateObject(kMenuCameraName);
  auto& cam = b.camera->AddComponent<engine::Camera>();
  cam.SetFieldOfView(T.cameraFov);
  cam.SetNearClip(0.1f);
  cam.SetFarClip(800.0f);
  b.camera->AddComponent<engine::AudioListener>();
  b.camera->transform().SetPosition(T.lookAt + T.cameraOffset);
  // The first look only gives the camera its heading, so that right() runs across the view of the
  // car. The second then aims 2.4 m to the left of the car, about 15 degrees at the camera's
  // distance of 8.9 m, which puts the car right of centre.
  b.camera->transform().LookAt(T.lookAt);
  b.camera->transform().LookAt(T.lookAt - b.camera->transform().right() * T.aimAside);
  auto& dolly = b.camera->AddComponent<Torvend::DollyZoom>();
  dolly.cam = &cam;
  // The dolly works on the car's middle and not on the point the camera aims at, which lies aside
  // of it.
  dolly.target = &b.lookAt->transform();
  dolly.dollySpeed = T.dollySpeed;
  dolly.zoomDuration = T.zoomDuration;
}

// --- stage 4: the menu ---------------------------------------------------------------------

void StageMenu(Build& b, engine::Scene& s) {
  engine::SceneObject& managerObject = s.CreateObject(kMenuManagerName);
  auto& menu = managerObject.AddComponent<Torvend::MenuManager>();
  auto& click = managerObject.AddComponent<engine::AudioSource>();
  click.SetClip(content::GameSounds::Shared().clicks.front());
  // This source gets no clip here; the manager receives the menu track and the source separately.
  // With two sources on one object, the manager is told by pointer which is which.
  auto& music = managerObject.AddComponent<engine::AudioSource>();
  music.SetLoop(true);
  music.SetVolume(T.musicStartVolume);

  engine::SceneObject& canvasObject = s.CreateObject(kMenuCanvasName);
  canvasObject.AddComponent<engine::Canvas>(0).SetReferenceResolution(T.reference, 0.5f);
  {
    // A shade down the left side, so the menu reads over the picture.
    engine::SceneObject& shade = Stretch(canvasObject, "Shade", {0.0f, 0.0f}, {0.0f, 1.0f});
    auto* r = shade.GetComponent<engine::RectTransform>();
    // With the pivot on the left edge, the 520 units of width all grow into the screen; a centred
    // pivot would put half of them outside. The zero height delta keeps the full height given by
    // the anchors.
    r->SetPivot({0.0f, 0.5f});
    r->SetSizeDelta({520.0f, 0.0f});
    Picture(shade, b.sprites.bar, {0.0f, 0.0f, 0.0f, 0.45f}, Pointer::PassesThrough);
  }

  std::vector<engine::Ref<Torvend::LocalTranslate>> transl;
  engine::SceneObject& panel = Stretch(canvasObject, kPanelName);
  engine::SceneObject& title = Element(panel, "Title", {0.0f, 1.0f}, {260.0f, -110.0f}, {500.0f, 90.0f});
  Label(title, "Road Survival", 42.0f, engine::TextAlign::Center, &transl);

  // The rows below stand 90 units apart, from 120 down to -150, which leaves 18 between buttons 72
  // high; the distance line takes the next step, at -240.
  const engine::Sprite& round = b.sprites.panel;
  menu.btnStart = &WideButton(panel, kNewGameName, round, {260.0f, 120.0f}, kButton, "New game", 32.0f, transl);
  menu.btnContinue = &WideButton(panel, kContinueName, round, {260.0f, 30.0f}, kButton, "Continue", 32.0f, transl);
  engine::Button& language =
      WideButton(panel, kLanguageName, round, {260.0f, -60.0f}, kQuietButton, "Language", 30.0f, transl);
  {
    // The flag at the button's left end; the caption moves right of it.
    engine::SceneObject& o = language.sceneObject();
    engine::SceneObject& flag = Element(o, kFlagName, {0.0f, 0.5f}, {62.0f, 0.0f}, {72.0f, 46.0f});
    menu.flag = &Picture(flag, b.flags[0], glm::vec4(1.0f), Pointer::PassesThrough);
    auto* caption = o.transform().children().front()->sceneObject().GetComponent<engine::RectTransform>();
    caption->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    caption->SetAnchoredPosition({50.0f, 0.0f});
    // Stretched over the 400 wide button, the caption loses 100 units of width and moves right by
    // half of that, so it covers 100 to 400 and leaves the left strip to the flag.
    caption->SetSizeDelta({-100.0f, 0.0f});
  }
  menu.btnLanguage = &language;
  menu.btnPrivacy =
      &WideButton(panel, kPrivacyName, round, {260.0f, -150.0f}, kQuietButton, "Privacy policy", 23.0f, transl);
  engine::SceneObject& driven = Element(panel, kDrivenName, {0.0f, 0.5f}, {260.0f, -240.0f}, {460.0f, 44.0f});
  menu.txtDriven = &Label(driven, "Distance Driven: 0 km", 26.0f, engine::TextAlign::Center, nullptr);

  // The loading screen's title switches with the rest.
  for (const auto& l : b.loadingTransl) transl.push_back(l);

  menu.sourceUI = &click;
  menu.panelBtns = panel.GetComponent<engine::RectTransform>();
  menu.endPanel = T.endPanel;
  menu.dolly = b.camera->GetComponent<Torvend::DollyZoom>();
  menu.flags = {b.flags[0], b.flags[1]};
  menu.musicMenu = content::Music::Shared().menu;
  menu.musicSource = &music;
  // The list is moved out here, so every label has to be added before this line.
  menu.transl = std::move(transl);
  menu.privacyUrl = std::string(Torvend::settings::PrivacyPolicyUrl());
}

}  // namespace

std::vector<engine::SceneStage> MenuSceneStages() {
  // The list's order is the order of the stages; b.lookAt and b.camera are null until the second
  // and third have run.
  return StagesSharing<Build>({StageKeepers, StageBackdrop, StageCamera, StageMenu});
}

}  // namespace scenes::menu
