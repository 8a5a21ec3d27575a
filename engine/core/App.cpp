/*
 * Answers what the game asks of its machine, with the changeable part held in one process-wide
 * record. Cursor setters store their value first and then pass both cursor values to the hook, so
 * hook and getters agree. The quit request is only a flag, which stays set until ResetQuit. A web
 * address must pass the check here before it reaches either the replacement opener or xdg-open.
 */
#include "engine/core/App.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

struct AppState {
  std::function<bool(const std::string&)> opener;
  std::function<void(bool, bool)> cursorHook;
  bool cursorLocked = false;
  bool cursorVisible = true;
  bool quit = false;
};

AppState& State() {
  static AppState s;
  return s;
}

bool SystemOpen(const std::string& url) {
  // xdg-open is the desktop's own way to open an address; spawn it directly
  // with the address as its only argument.
  std::vector<char*> argv{const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) return false;
  // Do not wait for the browser; reap xdg-open itself when it returns quickly.
  int status = 0;
  waitpid(pid, &status, WNOHANG);
  return true;
}

bool SafeWebAddress(std::string_view url) {
  auto starts = [&](std::string_view p) {
    if (url.size() <= p.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  if (!starts("https://") && !starts("http://")) return false;
  // The cast matters where char is signed: bytes from 0x80 up would turn negative and be refused
  // as control bytes.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;  // no spaces or control bytes
  return true;
}

}  // namespace

SystemLanguage App::Language() {
  // The first variable that is set and not empty decides, even when its language is neither of the
  // two known: LC_ALL=de_DE with LANG=ru_RU gives Other.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string s(v);
    if (s == "C" || s == "POSIX") return SystemLanguage::English;
    if (s.rfind("ru", 0) == 0) return SystemLanguage::Russian;
    if (s.rfind("en", 0) == 0) return SystemLanguage::English;
    return SystemLanguage::Other;
  }
  return SystemLanguage::English;
}

std::string App::PlatformName() { return "Linux"; }

bool App::OpenWebPage(std::string_view url) {
  if (!SafeWebAddress(url)) {
    LogWarning("refused to open a web address that is not plain http or https");
    return false;
  }
  // A string_view need not end in a null, and SystemOpen passes c_str() on, so the address is
  // copied.
  std::string u(url);
  auto& s = State();
  return s.opener ? s.opener(u) : SystemOpen(u);
}

// An empty function brings SystemOpen back.
void App::SetWebOpener(std::function<bool(const std::string&)> opener) { State().opener = std::move(opener); }

void App::SetCursorLocked(bool locked) {
  auto& s = State();
  s.cursorLocked = locked;
  if (s.cursorHook) s.cursorHook(s.cursorLocked, s.cursorVisible);
}
bool App::CursorLocked() { return State().cursorLocked; }
void App::SetCursorVisible(bool visible) {
  auto& s = State();
  s.cursorVisible = visible;
  if (s.cursorHook) s.cursorHook(s.cursorLocked, s.cursorVisible);
}
bool App::CursorVisible() { return State().cursorVisible; }
// Setting a hook does not call it; cursor values stored earlier reach it with the next setter
// call.
void App::SetCursorHook(std::function<void(bool, bool)> hook) { State().cursorHook = std::move(hook); }

void App::RequestQuit() { State().quit = true; }
bool App::QuitRequested() { return State().quit; }
void App::ResetQuit() { State().quit = false; }

}  // namespace engine
