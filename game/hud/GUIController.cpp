/*
 * Drives the head-up display and answers its buttons. It registers as the DisplayHook, through
 * which the game's other parts reach it, and sends its own requests back through ControllerHook.
 * Overlay screens go through ShowCanvas and HideCanvas, which fade a canvas group, note the state
 * in shown_ and tell the controller to hold or release the game. The looked-at name works
 * differently: ShowTarget only sets up a fade, and OnFrame carries it out step by step. OnFrame
 * also follows the car's speed between ShowCarCanvas and HideCarCanvas, which set and clear inCar.
 */
#include "game/hud/GUIController.h"

#include <array>
#include <cmath>
#include <span>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/core/Maths.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"  // before Button.h, which needs it whole
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/hooks/ControllerHook.h"
#include "game/hooks/SoundHook.h"
#include "game/front/Loader.h"
#include "game/hooks/TextHook.h"

namespace Torvend {

namespace {

// The three screens that hold the game. Game and Car have no group to fade, so ShowCanvas and
// HideCanvas ignore them.
bool IsScreen(CanvasType type) {
  return type == CanvasType::Pause || type == CanvasType::Death || type == CanvasType::Reward;
}

void SetActive(const engine::Ref<engine::SceneObject>& o, bool active) {
  if (engine::SceneObject* p = o.get()) p->SetActive(active);
}

void SetButtonActive(const engine::Ref<engine::Button>& b, bool active) {
  if (engine::Button* p = b.get()) p->sceneObject().SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& t, std::string_view text) {
  if (engine::Text* p = t.get()) p->SetText(text);
}

void SetAlpha(const engine::Ref<engine::CanvasGroup>& g, float alpha) {
  if (engine::CanvasGroup* p = g.get()) p->SetAlpha(alpha);
}

void SetColour(const engine::Ref<engine::Image>& img, const glm::vec4& c) {
  if (engine::Image* p = img.get()) p->SetColor(c);
}

void SetFill(const engine::Ref<engine::Image>& img, float share) {
  // Shares outside the range are clamped: 1.2 shows a full bar and -0.1 an empty one.
  if (engine::Image* p = img.get()) p->SetFillAmount(engine::Clamp01(share));
}

// The interface click, when there is a sound manager.
void Click() {
  if (SoundManager* sounds = SoundManager::Registered()) sounds->PlaySoundUIRandom();
}

void SetCarCanvasOrder(const engine::Ref<engine::Canvas>& c, int order) {
  if (engine::Canvas* p = c.get()) p->SetSortOrder(order);
}

}  // namespace

// --- registration ------------------------------------------------------------------------

GUIController* GUIController::Instance() { return dynamic_cast<GUIController*>(DisplayHook::Instance()); }

void GUIController::OnCreate() {
  // The first display keeps the registration; a later one stays unreached.
  if (!DisplayHook::Instance()) DisplayHook::SetInstance(this);
}

void GUIController::OnStart() {
  if (engine::Button* b = btnSave.get()) b->onClick.Add(*this, [this] { Save(); });
  if (engine::Button* b = btnReward.get()) b->onClick.Add(*this, [this] { Reward(); });
  if (engine::Button* b = btnCloseRew.get()) b->onClick.Add(*this, [this] { CloseRew(); });
  SetText(txtNameTarget, {});
  SetInit();
}

void GUIController::SetInit() {
  DetailsDeactive();
  for (const engine::Ref<engine::CanvasGroup>* g : {&pauseGroup, &rewGroup, &deathGroup})
    if (engine::CanvasGroup* group = g->get()) {
      // Their objects stay on until a fade-out ends.
      group->SetAlpha(0.0f);
      // Alpha changes only what is seen. Pointer blocking is a separate switch, turned off here so
      // that an invisible screen does not take presses meant for the controls.
      group->SetBlocksPointer(false);
      group->SetInteractable(false);
    }
  SetText(txtNameTarget, {});
  SetAlpha(groupTarget, 0.0f);
  // The canvas is switched off as a whole, and the side panels go to 0 as well so that
  // ShowCarCanvas can fade them in from nothing.
  if (engine::Canvas* c = carCanvas.get()) c->SetEnabled(false);
  inCar = false;
  SetAlpha(leftSide, 0.0f);
  SetAlpha(rightSide, 0.0f);
  SetText(txtInteract, Translate("Open"));
  SetText(txtDrop, Translate("Drop"));
  SetActive(btnDrop, false);
}

// --- overlay screens --------------------------------------------------------------------

engine::CanvasGroup* GUIController::Group(CanvasType type) const {
  switch (type) {
    case CanvasType::Pause: return pauseGroup.get();
    case CanvasType::Death: return deathGroup.get();
    case CanvasType::Reward: return rewGroup.get();
    // Named without a default label, so the switch lists every CanvasType; both fall through to
    // the null that callers take as nothing to fade.
    case CanvasType::Game:
    case CanvasType::Car: break;
  }
  return nullptr;
}

void GUIController::FadeIn(CanvasType type, engine::CanvasGroup& group, bool quick) {
  // A fade-out still running would switch the screen off at its end.
  fades_[static_cast<std::size_t>(Index(type))].Kill();
  // The last fade-out may have switched the object off, so it goes on before its alpha starts to
  // rise.
  group.sceneObject().SetActive(true);
  fades_[static_cast<std::size_t>(Index(type))] =
      engine::Tweens::Get().Alpha(group, 1.0f, quick ? kFadeInSeconds : kFadeInSlowSeconds);
}

void GUIController::FadeOut(CanvasType type, engine::CanvasGroup& group) {
  if (engine::Time::timeScale() < 1.0f) engine::Time::SetTimeScale(1.0f);
  engine::Tween& fade = fades_[static_cast<std::size_t>(Index(type))];
  fade.Kill();
  // The callback holds a Ref and looks the group up again at the end, so a group destroyed during
  // the fade is skipped.
  engine::Ref<engine::CanvasGroup> target(&group);
  fade = engine::Tweens::Get().Alpha(group, 0.0f, kFadeOutSeconds).OnComplete([target] {
    if (engine::CanvasGroup* g = target.get()) g->sceneObject().SetActive(false);
  });
}

void GUIController::ShowCanvas(CanvasType type) {
  if (!IsScreen(type)) return;
  engine::CanvasGroup* group = Group(type);
  // The pause and death screens show the distance, so it is refreshed before they appear. The
  // offer screen does not need it.
  if (type != CanvasType::Reward) SetDistDrive();
  if (group) {
    FadeIn(type, *group, true);
    group->SetBlocksPointer(true);
    group->SetInteractable(true);
  }
  if (type != CanvasType::Reward) SetCarCanvasOrder(carCanvas, kCarCanvasBehind);
  // Set even when the scene has no group for this screen: IsShown and the hold on the game follow
  // the request, not the picture.
  shown_[static_cast<std::size_t>(Index(type))] = true;
  if (ControllerHook* game = ControllerHook::Instance()) game->SetPause(type, true);
}

void GUIController::HideCanvas(CanvasType type) {
  if (!IsScreen(type)) return;
  if (engine::CanvasGroup* group = Group(type)) {
    FadeOut(type, *group);
    // Input is cut at the start of the fade, so the buttons of a vanishing screen cannot be
    // pressed again.
    group->SetBlocksPointer(false);
    group->SetInteractable(false);
  }
  SetCarCanvasOrder(carCanvas, kCarCanvasFront);
  shown_[static_cast<std::size_t>(Index(type))] = false;
  // The game goes on only when no other screen still holds it.
  if (ControllerHook* game = ControllerHook::Instance()) game->SetPause(type, false);
}

bool GUIController::IsShown(CanvasType type) const {
  return IsScreen(type) && shown_[static_cast<std::size_t>(Index(type))];
}

// --- values ------------------------------------------------------------------------------

void GUIController::SetDay(int day) {
  engine::Text* label = txtDay.get();
  if (!label) return;
  // text_ is a buffer shared with SetDistDrive. Assigning drops what the other label left there;
  // day 3 in English gives "Day: 3".
  text_.assign(Translate("Day"));
  text_ += ": ";
  text_ += std::to_string(day);
  label->SetText(text_);
}

void GUIController::SetDistDrive() {
  const ControllerHook* game = ControllerHook::Instance();
  // With no controller the distance reads 0. An odometer at 12.6 is rounded to 13 below and, in
  // English, gives "Distance Driven: 13 km" on both labels.
  const float km = game ? game->GetOdo() : 0.0f;
  // Halves go to the even neighbour: 2.5 km reads 2, 3.5 km reads 4. The
  // whole number is printed as a float, so an odometer read back from a
  // damaged save, however large, still prints.
  std::array<char, 64> digits{};
  const std::string_view number = engine::FormatFixedInto(std::span<char>(digits), std::nearbyint(km), 0);
  text_.assign(Translate("Distance Driven"));
  text_ += ": ";
  text_ += number;
  text_ += " km";
  SetText(txtDriven, text_);
  SetText(txtDrivenOver, text_);
}

void GUIController::SetFillHp(float hp) { SetFill(hpSlider, hp); }
void GUIController::SetFillFood(float food) { SetFill(foodSlider, food); }
void GUIController::SetFillThirst(float thirst) { SetFill(thirstSlider, thirst); }

// --- the looked-at thing -----------------------------------------------------------------

void GUIController::ShowTarget(bool isShow, std::string_view name) {
  engine::CanvasGroup* group = groupTarget.get();
  // The new fade starts from the alpha now on screen, so turning round midway does not jump:
  // hiding at 0.4 falls from 0.4, not from 1. The clock restarts too, so the shorter way still
  // gets the full fade time.
  oldAlpha = group ? group->alpha() : 0.0f;
  currentLerpTime = 0.0f;
  isComplete = false;
  isShowing = isShow;
  if (isShow) {
    targetAlpha = 1.0f;
    SetText(txtNameTarget, name);
  } else {
    targetAlpha = 0.0f;
    SetText(txtNameTarget, {});
  }
}

void GUIController::UpdTextTarget(std::string_view name) { SetText(txtNameTarget, name); }

void GUIController::UpdTextInteractBtn(std::string_view key) { SetText(txtInteract, Translate(key)); }

void GUIController::ShowDropBtn(bool isShow) { SetActive(btnDrop, isShow); }

void GUIController::OnFrame() {
  // Once a fade has ended the group is left alone until ShowTarget clears isComplete.
  if (!isComplete) {
    currentLerpTime = std::min(currentLerpTime + engine::Time::delta(), lerpTimeRotate);
    // A fade time of zero or less counts as finished at once, which also avoids dividing by zero.
    const float t = lerpTimeRotate > 0.0f ? engine::Clamp01(currentLerpTime / lerpTimeRotate) : 1.0f;
    // A straight line between the two ends: hiding from 0.4 with half the time gone gives 0.4 + (0
    // - 0.4) * 0.5 = 0.2.
    float alpha = oldAlpha + (targetAlpha - oldAlpha) * t;
    // Close to its end the alpha snaps to exactly 1 or 0 and the fade is marked complete, so the
    // finish does not hang on float rounding. The snapped value is still written below in this
    // same frame.
    if (isShowing && alpha > kTargetShownAlpha) {
      alpha = 1.0f;
      isComplete = true;
    } else if (!isShowing && alpha < kTargetHiddenAlpha) {
      alpha = 0.0f;
      isComplete = true;
    }
    SetAlpha(groupTarget, alpha);
  }
  if (inCar) {
    const ControllerHook* game = ControllerHook::Instance();
    // The exit and restart buttons show only below the limit; at exactly the limit they are
    // hidden. A missing controller counts as standing still, so they show.
    const bool slow = (game ? game->GetKmh() : 0.0f) < kCarButtonsMaxMph;
    SetButtonActive(btnExit, slow);
    SetButtonActive(btnRestartCar, slow);
  }
}

// --- in the car ----------------------------------------------------------------------------

void GUIController::ShowCarCanvas() {
  inCar = true;
  if (engine::Canvas* c = carCanvas.get()) c->SetEnabled(true);
  for (const engine::Ref<engine::CanvasGroup>* side : {&leftSide, &rightSide})
    if (engine::CanvasGroup* g = side->get()) engine::Tweens::Get().Alpha(*g, 1.0f, kSidePanelsSeconds);
  HideGameUI();
}

void GUIController::HideCarCanvas() {
  inCar = false;
  // Leaving the car has no fade: the canvas goes at once, and the alphas are put back to 0 for the
  // next ShowCarCanvas.
  if (engine::Canvas* c = carCanvas.get()) c->SetEnabled(false);
  for (const engine::Ref<engine::CanvasGroup>* g : {&groupTarget, &leftSide, &rightSide})
    if (engine::CanvasGroup* group = g->get()) {
      // A side panel still fading in would come back.
      engine::Tweens::Get().Kill(*group);
      group->SetAlpha(0.0f);
    }
  ShowGameUI();
}

void GUIController::HideGameUI() {
  // The joystick is hidden by alpha and its object stays on, while the aim and the two buttons are
  // switched off. The drop button is not touched here, as ShowDropBtn rules it.
  SetAlpha(joystick, 0.0f);
  SetActive(aimObj, false);
  SetActive(btnJump, false);
  SetActive(btnRun, false);
}

void GUIController::ShowGameUI() {
  SetAlpha(joystick, 1.0f);
  SetActive(aimObj, true);
  SetActive(btnJump, true);
  SetActive(btnRun, true);
}

void GUIController::DetailsActive(int id, std::string_view part1, std::string_view parts2, std::string_view parts3) {
  // id is the number of names, not an identifier. The steps build on each other: 2 turns on the
  // panel and the first two rows, and anything above 3 acts as 3. Rows are only switched on here,
  // so DetailsDeactive must come before a shorter list.
  if (id <= 0) return;
  SetActive(panelDetails, true);
  SetActive(detailsGO[0], true);
  SetText(txtDetails[0], part1);
  if (id >= 2) {
    SetActive(detailsGO[1], true);
    SetText(txtDetails[1], parts2);
  }
  if (id >= 3) {
    SetActive(detailsGO[2], true);
    // The fourth object has no text of its own and appears together with the third row.
    SetActive(detailsGO[3], true);
    SetText(txtDetails[2], parts3);
  }
}

void GUIController::DetailsActive(int count, const std::array<std::string, 3>& names) {
  // The three strings are passed as views into names; entries past count are ignored.
  DetailsActive(count, names[0], names[1], names[2]);
}

void GUIController::DetailsDeactive() {
  SetActive(panelDetails, false);
  for (const engine::Ref<engine::SceneObject>& row : detailsGO) SetActive(row, false);
}

void GUIController::SetLightUI(bool isActive) {
  if (isActive) {
    // Sounds on each call with true, even when the icon is already lit, so callers should call on
    // a change and not every frame.
    SoundHook::PlayOther(SoundHook::kLightsOn);
    SetColour(lightImg, kLightOn);
  } else {
    SetColour(lightImg, kIconOff);
  }
}

void GUIController::SetBrakeUI(bool isActive) { SetColour(brakeImg, isActive ? kBrakeOn : kIconOff); }

void GUIController::ShowAds(bool isShow) {
  engine::Canvas* c = carCanvas.get();
  if (!c) return;
  if (isShow) {
    // Calls are meant in pairs: showing remembers the order that hiding puts back. A second show
    // in a row would remember the behind order instead.
    oldSort = c->sortOrder();
    c->SetSortOrder(kCarCanvasBehind);
  } else {
    c->SetSortOrder(oldSort);
  }
}

// --- buttons -------------------------------------------------------------------------------

void GUIController::Save() {
  // The parts are saved while the pause still holds the game; hiding the screen afterwards gives
  // that hold up.
  if (ControllerHook* game = ControllerHook::Instance()) game->SaveParts();
  Click();
  HideCanvas(CanvasType::Pause);
}

void GUIController::Reward() {
  // The offer screen stays up here; closing it is left to CloseRew.
  if (ControllerHook* game = ControllerHook::Instance()) game->UnblockReward();
}

void GUIController::CloseRew() {
  // Serves both the close button and the DisplayHook call, so the click sounds either way.
  Click();
  HideCanvas(CanvasType::Reward);
}

void GUIController::BtnContinue() { HideCanvas(CanvasType::Death); }

void GUIController::BtnExit() {
  Click();
  Loader::Instance().LoadScene(Loader::kMenuScene);
}

}  // namespace Torvend
