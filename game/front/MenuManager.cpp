/*
 * Runs the main menu from its first frame to the hand-over to the game scene. OnStart binds the
 * buttons, picks the language, reads the saved state and starts the music, and after that the work
 * is done by button handlers. PlayGame and ContinueGame store how the game should begin and then
 * share StartLoad, which asks the loader for the scene, slides the buttons away and leaves a
 * routine watching for a failed load. Init and NextLang both pass idLang on through UpdFlag, which
 * has to run before texts are translated.
 */
#include "game/front/MenuManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/store/SavedState.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hooks/SaveKeys.h"
#include "game/front/DollyZoom.h"
#include "game/front/Loader.h"
#include "game/text/LocalTranslate.h"
#include "game/text/Localization.h"

namespace Torvend {

void MenuManager::OnStart() {
  if (engine::Button* b = btnStart.get()) b->onClick.Add(*this, [this] { PlayGame(); });
  if (engine::Button* b = btnContinue.get()) b->onClick.Add(*this, [this] { ContinueGame(); });
  if (engine::Button* b = btnLanguage.get()) b->onClick.Add(*this, [this] { NextLang(); });
  if (engine::Button* b = btnPrivacy.get()) b->onClick.Add(*this, [this] { PrivacyBtn(); });
  if (engine::RectTransform* panel = panelBtns.get()) panel->SetAnchoredPosition({0.0f, 0.0f});

  // The kept loading screen's labels are retranslated with the menu's own,
  // whichever menu visit built them.
  if (Loader* loader = Loader::Registered()) {
    std::vector<LocalTranslate*> labels;
    loader->sceneObject().GetComponentsInChildren(labels, true);
    // A label already listed in transl is not added again, so one press of the language button
    // translates it once.
    for (LocalTranslate* l : labels)
      if (std::find(transl.begin(), transl.end(), l) == transl.end()) transl.emplace_back(l);
  }

  // Sets the language before SetDriven below asks for a translation.
  Init();
  engine::KeyValueStore& store = engine::SavedState::Get();
  hasSave = store.GetInt(SaveKeys::kHasSave, 0);
  drivenKm = engine::RoundToInt(store.GetFloat(SaveKeys::kOdo, SaveKeys::kOdoDefault));
  SetDriven();
  if (engine::Time::timeScale() < 1.0f) engine::Time::SetTimeScale(1.0f);
  if (engine::AudioSource* music = musicSource.get()) {
    music->SetClip(musicMenu);
    music->Play();
    engine::Tweens::Get().Volume(*music, kMusicVolume, kMusicFadeIn);
  }
}

void MenuManager::Init() {
  language = engine::App::Language();
  // The saved state is not consulted, so a language picked with the button gives way to the
  // device's language when this runs again.
  idLang = language == engine::SystemLanguage::Russian ? Localization::kRussian : Localization::kEnglish;
  UpdFlag();
}

void MenuManager::UpdFlag() {
  // The language is set first and does not depend on the picture: with no flag image, or no sprite
  // for idLang, the texts still change and the flag stays as it was.
  Localization::Instance().SetLangID(idLang);
  engine::Image* image = flag.get();
  if (image && idLang >= 0 && static_cast<std::size_t>(idLang) < flags.size())
    image->SetSprite(flags[static_cast<std::size_t>(idLang)]);
}

void MenuManager::NextLang() {
  // The wrap is fixed at two languages, whatever the length of flags: from 0 the next value 1 is
  // below 2 and is kept, from 1 it would be 2 and becomes 0.
  idLang = idLang + 1 >= 2 ? 0 : idLang + 1;
  UpdFlag();
  for (const engine::Ref<LocalTranslate>& label : transl)
    if (LocalTranslate* l = label.get()) l->TranslateImmdetiatly();
  // This line joins a translation and a number, so it is rebuilt from drivenKm after UpdFlag has
  // switched the language.
  SetDriven();
}

void MenuManager::SetDriven() {
  engine::Text* label = txtDriven.get();
  if (!label) return;
  const std::string number = std::to_string(drivenKm);
  std::string text(Localization::Instance().Translate("Distance Driven"));
  text += engine::FormatPattern(": {0} km", number);
  label->SetText(text);
}

void MenuManager::PlayGame() {
  // Written before the load starts, because the game scene decides from this key whether to
  // restore.
  engine::SavedState::Get().SetInt(SaveKeys::kLoadSave, kNewGame);
  StartLoad();
}

void MenuManager::ContinueGame() {
  // hasSave was read once in OnStart. A value of 1 stores 2, which is above the 1 that asks for a
  // restore; a value of 0 stores 0, and Continue then acts as a new game.
  const int loadSave = hasSave > 0 ? kContinue : kNewGame;
  engine::SavedState::Get().SetInt(SaveKeys::kLoadSave, loadSave);
  StartLoad();
}

void MenuManager::StartLoad() {
  if (engine::AudioSource* click = sourceUI.get()) click->Play();
  // The load is requested before the watcher starts, since the watcher takes a loader that is not
  // loading as a sign of failure.
  Loader::Instance().LoadScene(Loader::kGameScene);
  SlidePanel(endPanel);
  if (DollyZoom* zoom = dolly.get()) zoom->Init();
  // Stopping the earlier watcher keeps a repeated press from leaving two routines that both slide
  // the panel back.
  StopRoutine(watchLoad_);
  watchLoad_ = StartRoutine(BackIfTheLoadFails());
}

void MenuManager::SlidePanel(float y) {
  engine::RectTransform* panel = panelBtns.get();
  if (!panel) return;
  engine::Tweens& tweens = engine::Tweens::Get();
  // A second press restarts the slide from where the panel stands.
  tweens.Kill(*panel);
  // The setter reads x back at each step, so the slide changes the height alone.
  tweens.To([panel] { return panel->anchoredPosition().y; },
            [panel](float to) { panel->SetAnchoredPosition({panel->anchoredPosition().x, to}); }, y, kPanelSlide,
            panel);
}

// A load that succeeds ends this scene, and this routine with it; one that is
// still here when the loader is done has failed.
engine::Routine MenuManager::BackIfTheLoadFails() {
  co_await engine::Until([] {
    const Loader* loader = Loader::Registered();
    return !loader || !loader->isLoading;
  });
  // Height 0 is the rest place that OnStart gave the panel.
  SlidePanel(0.0f);
}

void MenuManager::PrivacyBtn() {
  if (privacyUrl.empty()) {
    engine::LogInfo("no privacy-policy page is set for this build (GAME_PRIVACY_URL)");
    return;
  }
  // The opener refuses anything but plain http and https, and says so itself.
  engine::App::OpenWebPage(privacyUrl);
}

}  // namespace Torvend
