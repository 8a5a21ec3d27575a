/*
 * Builds the on-foot, driving and overlay canvases, then wires their scripts. BuildCanvases lays
 * the elements out through small helpers and records in CanvasRefs what later code must reach;
 * AddDisplay reads that record, so it has to run second. The helpers hand back what they make as a
 * returned reference, through pointer parameters they fill in, or both. Parts start hidden in
 * three ways, by an inactive object, a group at zero alpha or a disabled canvas, and each has to
 * be undone in its own way.
 */
#include "scenes/prefabs/Canvases.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/hud/GUIController.h"
#include "game/hud/GameCanvas.h"
#include "game/hud/GameOverCanvas.h"
#include "game/hud/PauseCanvas.h"
#include "game/text/LocalTranslate.h"
#include "input/StickJoy.h"
#include "input/TouchStick.h"
#include "scenes/content/Sprites.h"
#include "scenes/prefabs/CanvasElements.h"
#include "scenes/prefabs/TouchButton.h"

namespace scenes::prefabs {

namespace {

// Offsets and sizes below are in this space. Positions worked out in the comments take the screen
// as exactly this large, with y counted upward.
constexpr glm::vec2 kReference{1280.0f, 720.0f};
constexpr glm::vec4 kButtonColour{0.1f, 0.1f, 0.12f, 0.55f};
constexpr glm::vec4 kTextColour{1.0f, 1.0f, 1.0f, 0.95f};

// Adds a caption filling its parent, so a button's text needs no position of its own. It leaves
// the pointer alone: lying over the button's picture, it would otherwise catch the press. The text
// is returned so that a caller can recolour it or keep it for later changes.
engine::Text& Label(engine::SceneObject& parent, std::string_view text, float size,
                    engine::TextAlign align = engine::TextAlign::Center) {
  engine::SceneObject& o = Stretch(parent, "Text");
  auto& t = o.AddComponent<engine::Text>(text, size);
  t.SetColor(kTextColour);
  t.SetAlignment(align);
  t.SetRaycastTarget(false);
  // Written in English, shown in the player's language.
  o.AddComponent<Torvend::LocalTranslate>();
  return t;
}

// A round button showing a caption; the on-screen control (if any) feeds a
// device control, the Button (if any) is for the display to bind.
engine::SceneObject& RoundButton(engine::SceneObject& parent, std::string name, const content::Sprites& sp,
                                 glm::vec2 anchor, glm::vec2 offset, float size, std::string_view caption,
                                 const char* controlPath, engine::Button** button, engine::Text** text = nullptr) {
  engine::SceneObject& o = Element(parent, std::move(name), anchor, offset, {size, size});
  Picture(o, sp.disc, kButtonColour);
  // The caption scales with the button: 130 across gives text of size 28.6, and 80 gives 17.6.
  engine::Text& t = Label(o, caption, size * 0.22f);
  if (text) *text = &t;
  // The two kinds of button are told apart by which pointer is null. Jump passes a path and no
  // Button; Take passes a Button and no path.
  if (controlPath) o.AddComponent<TouchButton>(controlPath);
  if (button) *button = &o.AddComponent<engine::Button>();
  return o;
}

// All wide buttons are 70 high, and the screens stack them 90 apart, which leaves 20 between
// neighbours. Unlike in RoundButton, `button` is written without a test, so it must not be null.
engine::SceneObject& WideButton(engine::SceneObject& parent, std::string name, const content::Sprites& sp,
                                glm::vec2 anchor, glm::vec2 offset, std::string_view caption, engine::Button** button) {
  engine::SceneObject& o = Element(parent, std::move(name), anchor, offset, {300.0f, 70.0f});
  Picture(o, sp.panel, {0.85f, 0.55f, 0.1f, 0.95f});
  Label(o, caption, 28.0f);
  *button = &o.AddComponent<engine::Button>();
  return o;
}

// A bar filled from the left, over a dark back.
engine::Image& Bar(engine::SceneObject& parent, std::string name, const content::Sprites& sp, glm::vec2 offset,
                   glm::vec4 colour) {
  // The back takes its name from `name` before the fill moves that string away, so this line has
  // to stay first. Offset x 150 with a width of 220 puts the bar from 40 to 260 off the left edge.
  engine::SceneObject& back = Element(parent, name + "Back", {0.0f, 1.0f}, offset, {220.0f, 18.0f});
  Picture(back, sp.bar, {0.0f, 0.0f, 0.0f, 0.45f}, Pointer::PassesThrough);
  engine::SceneObject& fill = Stretch(back, std::move(name));
  engine::Image& img = Picture(fill, sp.bar, colour);
  img.SetFillMethod(engine::FillMethod::Horizontal);
  img.SetFillOrigin(0);
  // Picture makes an image take the pointer unless told otherwise, so it is switched off here; the
  // back already lets it through.
  img.SetRaycastTarget(false);
  return img;
}

// A stick: the base ring and the knob that carries the control.
StickJoy& Stick(engine::SceneObject& parent, std::string name, const content::Sprites& sp, glm::vec2 anchor,
                glm::vec2 offset, const char* path) {
  // The ring lets the pointer through and the knob takes it, so a drag has to begin on the 150
  // wide knob, not on the rim of the 260 wide base.
  engine::SceneObject& base = Element(parent, std::move(name), anchor, offset, {260.0f, 260.0f});
  Picture(base, sp.ring, {1.0f, 1.0f, 1.0f, 0.5f}, Pointer::PassesThrough);
  engine::SceneObject& knob = Element(base, "Knob", {0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 150.0f});
  Picture(knob, sp.disc, {1.0f, 1.0f, 1.0f, 0.35f});
  auto& stick = knob.AddComponent<StickJoy>();
  stick.SetMovementRange(90.0f);
  stick.SetControlPath(path);
  return stick;
}

// Makes a full-size overlay screen with a dark backdrop and a title, and returns its group;
// callers reach the object through the group to hang their buttons on it. The title's box covers
// 155 to 245 above the middle, so content has to stay below 155.
engine::CanvasGroup& Screen(engine::SceneObject& overlay, std::string name, const content::Sprites& sp,
                            std::string_view title) {
  engine::SceneObject& o = Stretch(overlay, std::move(name));
  Picture(o, sp.bar, {0.02f, 0.02f, 0.04f, 0.8f});
  auto& group = o.AddComponent<engine::CanvasGroup>();
  // Faded out and deaf until the display shows it.
  group.SetAlpha(0.0f);
  // The backdrop covers the whole overlay and takes the pointer. Zero alpha hides it but is a
  // separate setting from these two, which keep an unseen screen from catching presses meant for
  // the canvases beneath.
  group.SetInteractable(false);
  group.SetBlocksPointer(false);
  engine::SceneObject& head = Element(o, "Title", {0.5f, 0.5f}, {0.0f, 200.0f}, {900.0f, 90.0f});
  Label(head, title, 56.0f);
  return group;
}

// Returns the canvas and hands its object out through `object`, since callers need that as the
// parent for their elements. A higher sort order lies on top: on foot 0, car 1, overlay 10.
engine::Canvas& MakeCanvas(engine::Scene& s, const char* name, int sortOrder, engine::SceneObject*& object) {
  object = &s.CreateObject(name);
  auto& c = object->AddComponent<engine::Canvas>(sortOrder);
  c.SetReferenceResolution(kReference, 0.5f);
  return c;
}

}  // namespace

CanvasRefs BuildCanvases(engine::Scene& s, const content::Sprites& sp) {
  CanvasRefs r;
  // --- on foot ---------------------------------------------------------------------
  engine::SceneObject* game = nullptr;
  r.gameCanvas = &MakeCanvas(s, "GameCanvas", 0, game);
  r.gameGroup = &game->AddComponent<engine::CanvasGroup>();
  // The look pad under everything else on the right half of the screen.
  {
    engine::SceneObject& pad = game->scene().CreateObject("LookPad", &game->transform());
    auto& rt = pad.AddComponent<engine::RectTransform>();
    // The pad runs from x 576 to the right edge over the full height. It is made first so that the
    // buttons added later lie above it and get their presses before it does.
    rt.SetAnchors({0.45f, 0.0f}, {1.0f, 1.0f});
    rt.SetSizeDelta({0.0f, 0.0f});
    // Fully transparent: the image is there to give the pad a surface, not to be seen.
    pad.AddComponent<engine::Image>(glm::vec4(0.0f));
    r.lookPad = &pad.AddComponent<TouchStick>();
    r.lookPad->SetControlPath(kLookPadPath);
  }
  {
    // The area is exactly as large as the stick's base, which is centred in it, and covers 60 to
    // 320 from the left and bottom edges. Its group lets the display treat the stick as one thing.
    engine::SceneObject& stickArea = Element(*game, "Joystick", {0.0f, 0.0f}, {190.0f, 190.0f}, {260.0f, 260.0f});
    r.joystick = &stickArea.AddComponent<engine::CanvasGroup>();
    r.moveStick = &Stick(stickArea, "MoveStick", sp, {0.5f, 0.5f}, {0.0f, 0.0f}, kMoveStickPath);
  }
  r.aimObj = &Element(*game, "Aim", {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
  Picture(*r.aimObj, sp.disc, {1.0f, 1.0f, 1.0f, 0.85f}, Pointer::PassesThrough);
  r.btnJump = &RoundButton(*game, "BtnJump", sp, {1.0f, 0.0f}, {-110.0f, 110.0f}, 130.0f, "Jump", kJumpPath, nullptr);
  // The centre is at (1020, 80) and the bottom-right corner at (1070, 30). The crouch button's
  // offset (120, 230) counts from that corner and gives (1190, 260), so moving or resizing this
  // button shifts crouch too.
  r.btnRun = &RoundButton(*game, "BtnRun", sp, {1.0f, 0.0f}, {-260.0f, 80.0f}, 100.0f, "Run", kRunPath, nullptr);
  // Crouch hangs under the run button, so the display hides it with the other
  // on-foot controls while the player drives (where its key is the clutch).
  // Placed from that button's bottom-right corner: 90 px in from the screen's
  // right edge and 260 px up, as it stood on its own.
  r.btnCrouch = &RoundButton(*r.btnRun, "BtnCrouch", sp, {1.0f, 0.0f}, {120.0f, 230.0f}, 90.0f, "Crouch", kCrouchPath, nullptr);
  // The take and open buttons pop in where the player looks; hidden until then.
  // The take button moves to what is looked at, and the open button rides
  // beside it, a button's width and a gap to its right, so the two never
  // meet wherever the thing looked at shows.
  {
    engine::SceneObject& take =
        RoundButton(*game, "BtnTake", sp, {0.5f, 0.5f}, {0.0f, -90.0f}, 110.0f, "Take", nullptr, &r.btnTake, &r.takeTxt);
    r.takeGroup = &take.AddComponent<engine::CanvasGroup>();
    take.SetActive(false);
    // Both buttons are 110 wide and their centres 140 apart, which leaves a gap of 30. As a child
    // of the take button, this one needs both objects active to show.
    engine::SceneObject& open = RoundButton(take, "BtnInteract", sp, {0.5f, 0.5f}, {140.0f, 0.0f}, 110.0f, "Open",
                                            nullptr, &r.btnInteract, &r.txtInteract);
    r.interactGroup = &open.AddComponent<engine::CanvasGroup>();
    open.SetActive(false);
  }
  // The pointer is not kept, but passing it is what makes RoundButton add a Button at all. The
  // refs hold the object, to show and hide it, and its caption.
  engine::Button* drop = nullptr;
  r.btnDrop = &RoundButton(*game, "BtnDrop", sp, {1.0f, 0.0f}, {-260.0f, 240.0f}, 100.0f, "Drop", nullptr, &drop, &r.txtDrop);
  r.btnDrop->SetActive(false);
  RoundButton(*game, "BtnPause", sp, {1.0f, 1.0f}, {-60.0f, -60.0f}, 80.0f, "II", nullptr, &r.btnPause);
  // The three bars are 18 high and 26 apart, which leaves 8 between them. The day's box below
  // starts at 109 from the top, 8 under the last bar's end at 101.
  r.hpSlider = &Bar(*game, "HpBar", sp, {150.0f, -40.0f}, {0.85f, 0.15f, 0.12f, 1.0f});
  r.foodSlider = &Bar(*game, "FoodBar", sp, {150.0f, -66.0f}, {0.9f, 0.65f, 0.15f, 1.0f});
  r.thirstSlider = &Bar(*game, "ThirstBar", sp, {150.0f, -92.0f}, {0.2f, 0.55f, 0.95f, 1.0f});
  {
    engine::SceneObject& day = Element(*game, "Day", {0.0f, 1.0f}, {150.0f, -124.0f}, {220.0f, 30.0f});
    r.txtDay = &Label(day, "Day: 1", 24.0f, engine::TextAlign::Left);
  }
  {
    // The name of what is looked at stands high above the view's middle,
    // clear of the take button: that shows at the thing looked at, for a
    // part no further from the middle than the look-at aim radius (a part
    // 160 px above it on a 720 px screen puts the button's top at 215 px,
    // and the name's box starts at 228).
    engine::SceneObject& target = Element(*game, "Target", {0.5f, 0.5f}, {0.0f, 250.0f}, {700.0f, 44.0f});
    r.groupTarget = &target.AddComponent<engine::CanvasGroup>();
    // Starts unseen and with an empty text; the group must be raised and the text filled before a
    // name shows.
    r.groupTarget->SetAlpha(0.0f);
    r.groupTarget->SetBlocksPointer(false);
    r.txtNameTarget = &Label(target, "", 30.0f);
  }

  // --- in the car --------------------------------------------------------------------
  engine::SceneObject* car = nullptr;
  r.carCanvas = &MakeCanvas(s, "CarCanvas", 1, car);
  r.carGroup = &car->AddComponent<engine::CanvasGroup>();
  {
    engine::SceneObject& left = Stretch(*car, "LeftSide");
    // Each side has its own group at zero alpha, besides the whole canvas being disabled at the
    // end of this part. Enabling the canvas alone therefore shows neither side.
    r.leftSide = &left.AddComponent<engine::CanvasGroup>();
    r.leftSide->SetAlpha(0.0f);
    r.steerStick = &Stick(left, "SteerStick", sp, {0.0f, 0.0f}, {190.0f, 190.0f}, kSteerStickPath);
  }
  {
    engine::SceneObject& right = Stretch(*car, "RightSide");
    r.rightSide = &right.AddComponent<engine::CanvasGroup>();
    r.rightSide->SetAlpha(0.0f);
    // Handbrake lies where jump does on the other canvas, and lights where run does, so the thumb
    // finds its controls in the same places.
    RoundButton(right, "BtnHandbrake", sp, {1.0f, 0.0f}, {-110.0f, 110.0f}, 130.0f, "Brake", kHandbrakePath, nullptr);
    RoundButton(right, "BtnLights", sp, {1.0f, 0.0f}, {-260.0f, 80.0f}, 90.0f, "Lights", kLightsPath, nullptr);
    RoundButton(right, "BtnCamera", sp, {1.0f, 0.0f}, {-90.0f, 260.0f}, 90.0f, "Cam", kCameraPath, nullptr);
    RoundButton(right, "BtnExit", sp, {1.0f, 1.0f}, {-160.0f, -60.0f}, 80.0f, "Exit", nullptr, &r.btnExit);
    RoundButton(right, "BtnRestartCar", sp, {1.0f, 1.0f}, {-250.0f, -60.0f}, 80.0f, "Reset", nullptr, &r.btnRestartCar);
    RoundButton(right, "BtnPause", sp, {1.0f, 1.0f}, {-60.0f, -60.0f}, 80.0f, "II", nullptr, &r.btnCarPause);
    // The two icons are 48 wide with centres 40 either side of the middle, so 32 stays free
    // between them. They reach up to 64, below the gauges, which start at 80.
    engine::SceneObject& light = Element(right, "LightIcon", {0.5f, 0.0f}, {-40.0f, 40.0f}, {48.0f, 48.0f});
    r.lightImg = &Picture(light, sp.disc, {1.0f, 1.0f, 1.0f, 1.0f});
    r.lightImg->SetRaycastTarget(false);
    // Label writes in near white, which would vanish on the white disc, so the letter is turned
    // black through the returned reference.
    Label(light, "L", 22.0f).SetColor({0.0f, 0.0f, 0.0f, 1.0f});
    engine::SceneObject& brake = Element(right, "BrakeIcon", {0.5f, 0.0f}, {40.0f, 40.0f}, {48.0f, 48.0f});
    r.brakeImg = &Picture(brake, sp.disc, {1.0f, 1.0f, 1.0f, 1.0f});
    r.brakeImg->SetRaycastTarget(false);
    Label(brake, "P", 22.0f).SetColor({0.0f, 0.0f, 0.0f, 1.0f});
    engine::SceneObject& gauges = Element(right, "Gauges", {0.5f, 0.0f}, {0.0f, 110.0f}, {360.0f, 60.0f});
    // The 360 wide strip is shared out as 0 to 120 for speed, 140 to 220 for gear and 240 to 360
    // for RPM, with gaps of 20.
    r.txtSpeed = &Label(Element(gauges, "Speed", {0.0f, 0.5f}, {60.0f, 0.0f}, {120.0f, 60.0f}), "0", 40.0f);
    r.txtGear = &Label(Element(gauges, "Gear", {0.5f, 0.5f}, {0.0f, 0.0f}, {80.0f, 60.0f}), "N", 40.0f);
    r.txtRPM = &Label(Element(gauges, "RPM", {1.0f, 0.5f}, {-60.0f, 0.0f}, {120.0f, 60.0f}), "0", 28.0f);
  }
  {
    // The panel spans 40 to 240 below the top edge. Row centres fall 30, 75, 120 and 165 below the
    // panel's own top, so the last row ends at 185 of its 200.
    r.panelDetails = &Element(*car, "PanelDetails", {0.5f, 1.0f}, {0.0f, -140.0f}, {560.0f, 200.0f});
    Picture(*r.panelDetails, sp.panel, {0.0f, 0.0f, 0.0f, 0.6f}, Pointer::PassesThrough);
    // Row 0 is the heading; rows 1 to 3 name a missing part each.
    for (int i = 0; i < 4; ++i) {
      engine::SceneObject& row =
          Element(*r.panelDetails, "Row" + std::to_string(i), {0.5f, 1.0f}, {0.0f, -30.0f - 45.0f * static_cast<float>(i)},
                  {520.0f, 40.0f});
      engine::Text& t = Label(row, i == 0 ? "Missing parts:" : "", 28.0f);
      // The heading's text is not recorded, so the texts are shifted by one against the rows: row
      // 3 is detailsGO[3], but its text is txtDetails[2].
      if (i > 0) r.txtDetails[static_cast<std::size_t>(i - 1)] = &t;
      // Rows and panel are switched off separately, so showing a missing part takes the panel, and
      // its row, being made active.
      row.SetActive(false);
      r.detailsGO[static_cast<std::size_t>(i)] = &row;
    }
    r.panelDetails->SetActive(false);
  }
  r.carCanvas->SetEnabled(false);

  // --- overlay screens --------------------------------------------------------------
  engine::SceneObject* overlay = nullptr;
  // The canvas itself is not recorded; the screens on it are shown and hidden through their
  // groups.
  MakeCanvas(s, "Overlay", 10, overlay);
  {
    r.pauseGroup = &Screen(*overlay, "PauseScreen", sp, "Pause");
    engine::SceneObject& o = r.pauseGroup->sceneObject();
    r.txtDriven = &Label(Element(o, "Driven", {0.5f, 0.5f}, {0.0f, 120.0f}, {700.0f, 50.0f}), "Distance Driven: 0 km", 30.0f);
    // This Continue closes the pause screen and is kept as btnClose. The death screen has a button
    // of the same name and caption, kept as btnContinue; mixing them up would still compile.
    WideButton(o, "BtnContinue", sp, {0.5f, 0.5f}, {0.0f, 30.0f}, "Continue", &r.btnClose);
    WideButton(o, "BtnSave", sp, {0.5f, 0.5f}, {0.0f, -60.0f}, "Save", &r.btnSave);
    WideButton(o, "BtnQuit", sp, {0.5f, 0.5f}, {0.0f, -150.0f}, "Menu", &r.btnQuit);
    engine::SceneObject& sens = Element(o, "Sensitivity", {0.5f, 0.5f}, {0.0f, -240.0f}, {400.0f, 30.0f});
    // The track takes the pointer for the slider, and the fill above it lets presses through.
    Picture(sens, sp.bar, {1.0f, 1.0f, 1.0f, 0.3f});
    engine::SceneObject& fill = Stretch(sens, "Fill");
    Picture(fill, sp.bar, {0.85f, 0.55f, 0.1f, 1.0f}, Pointer::PassesThrough);
    r.sliderSens = &sens.AddComponent<engine::Slider>();
    r.sliderSens->SetRange(0.0f, 1.0f);
    // Stretch has already added the rectangle, so the lookup finds one.
    r.sliderSens->SetFillRect(fill.GetComponent<engine::RectTransform>());
  }
  {
    r.deathGroup = &Screen(*overlay, "DeathScreen", sp, "You died");
    engine::SceneObject& o = r.deathGroup->sceneObject();
    r.txtDrivenOver = &Label(Element(o, "Driven", {0.5f, 0.5f}, {0.0f, 120.0f}, {700.0f, 50.0f}), "Distance Driven: 0 km", 30.0f);
    WideButton(o, "BtnRestart", sp, {0.5f, 0.5f}, {0.0f, 30.0f}, "Restart", &r.btnRestart);
    WideButton(o, "BtnContinue", sp, {0.5f, 0.5f}, {0.0f, -60.0f}, "Continue", &r.btnContinue);
    // Kept apart from the pause screen's btnQuit, since the two go to different scripts.
    WideButton(o, "BtnQuit", sp, {0.5f, 0.5f}, {0.0f, -150.0f}, "Menu", &r.btnDeathQuit);
  }
  {
    r.rewGroup = &Screen(*overlay, "RewardScreen", sp, "Unlock");
    engine::SceneObject& o = r.rewGroup->sceneObject();
    Label(Element(o, "Offer", {0.5f, 0.5f}, {0.0f, 110.0f}, {900.0f, 50.0f}), "Watch an advertisement to unlock this car", 30.0f);
    WideButton(o, "BtnWatch", sp, {0.5f, 0.5f}, {0.0f, 0.0f}, "Watch", &r.btnReward);
    WideButton(o, "BtnClose", sp, {0.5f, 0.5f}, {0.0f, -90.0f}, "Close", &r.btnCloseRew);
  }
  // The refs are plain pointers to objects in the scene and own nothing, so they must not be used
  // once those objects are gone.
  return r;
}

// Expects refs filled by BuildCanvases: the on-foot canvas and the death and pause groups are
// followed without a null test. Calling it twice on the same refs would add a second set of
// scripts.
DisplayRig AddDisplay(const CanvasRefs& c) {
  DisplayRig rig;
  auto& gui = c.gameCanvas->sceneObject().AddComponent<Torvend::GUIController>();
  rig.gui = &gui;
  gui.gameGroup = c.gameGroup;
  gui.pauseGroup = c.pauseGroup;
  gui.rewGroup = c.rewGroup;
  gui.deathGroup = c.deathGroup;
  gui.carGroup = c.carGroup;
  gui.carCanvas = c.carCanvas;
  gui.hpSlider = c.hpSlider;
  gui.foodSlider = c.foodSlider;
  gui.thirstSlider = c.thirstSlider;
  gui.txtDay = c.txtDay;
  gui.txtNameTarget = c.txtNameTarget;
  gui.groupTarget = c.groupTarget;
  gui.takeTxt = c.takeTxt;
  // Despite the field names, the display gets the groups of the take and open buttons here, to
  // fade them; their Button components go to the on-foot script below.
  gui.btnTake = c.takeGroup;
  gui.btnInteract = c.interactGroup;
  gui.aimObj = c.aimObj;
  gui.btnDrop = c.btnDrop;
  gui.txtInteract = c.txtInteract;
  gui.txtDrop = c.txtDrop;
  gui.btnSave = c.btnSave;
  // The death screen's restart and continue buttons are handed to two scripts, this one and the
  // death screen's own.
  gui.btnRestart = c.btnRestart;
  gui.btnContinue = c.btnContinue;
  gui.btnExit = c.btnExit;
  gui.btnRestartCar = c.btnRestartCar;
  gui.leftSide = c.leftSide;
  gui.rightSide = c.rightSide;
  gui.btnJump = c.btnJump;
  gui.joystick = c.joystick;
  gui.btnRun = c.btnRun;
  gui.btnReward = c.btnReward;
  gui.btnCloseRew = c.btnCloseRew;
  gui.lightImg = c.lightImg;
  gui.brakeImg = c.brakeImg;
  gui.txtDriven = c.txtDriven;
  gui.txtDrivenOver = c.txtDrivenOver;
  gui.panelDetails = c.panelDetails;
  // The indexes are copied as they stand, so the shift between rows and texts carries over:
  // detailsGO[0] is the heading, while txtDetails[0] belongs to row 1.
  for (std::size_t i = 0; i < 4; ++i) gui.detailsGO[i] = c.detailsGO[i];
  for (std::size_t i = 0; i < 3; ++i) gui.txtDetails[i] = c.txtDetails[i];

  auto& onFoot = c.gameCanvas->sceneObject().AddComponent<Torvend::GameCanvas>();
  rig.onFoot = &onFoot;
  onFoot.btnPause = c.btnPause;
  // The on-foot script also gets the quit button and the sensitivity slider, which lie on the
  // pause screen and not on its own canvas.
  onFoot.btnQuit = c.btnQuit;
  onFoot.sliderSens = c.sliderSens;
  onFoot.btnTake = c.btnTake;
  onFoot.btnInteract = c.btnInteract;
  auto& over = c.deathGroup->sceneObject().AddComponent<Torvend::GameOverCanvas>();
  rig.over = &over;
  over.btnRestart = c.btnRestart;
  over.btnContinue = c.btnContinue;
  // Here btnQuit means the death screen's own Menu button, not the one on the pause screen.
  over.btnQuit = c.btnDeathQuit;
  rig.pause = &c.pauseGroup->sceneObject().AddComponent<::PauseCanvas>();
  rig.pause->btnClose = c.btnClose;
  return rig;
}

}  // namespace scenes::prefabs
