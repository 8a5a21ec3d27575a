#pragma once
// What the game asks of the machine it runs on.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage { English, Russian, Other };

struct App {
  // From the user's locale settings (LC_ALL, LC_MESSAGES, LANG, LANGUAGE).
  static SystemLanguage Language();
  static std::string PlatformName();

  // Opens an http or https address in the desktop's browser. The address is
  // handed to the opener as one argument, never through a shell; anything
  // else is refused. Returns false when refused or when no opener could start.
  static bool OpenWebPage(std::string_view url);
  // Tests (and the headless app) replace the opener.
  static void SetWebOpener(std::function<bool(const std::string&)> opener);

  static void SetCursorLocked(bool locked);
  static bool CursorLocked();
  static void SetCursorVisible(bool visible);
  static bool CursorVisible();
  // The window service applies cursor changes through this.
  static void SetCursorHook(std::function<void(bool locked, bool visible)> hook);

  // Quitting from game code (a menu's exit); the app's loop reads it.
  static void RequestQuit();
  static bool QuitRequested();
  static void ResetQuit();
};

}  // namespace engine
