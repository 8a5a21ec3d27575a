#include "engine/input/ControlPath.h"

#include <SDL.h>

#include <cctype>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Kind = ControlPath::Kind;
using Part = ControlPath::Part;

struct Named {
  std::string name;
  ControlPath control;
};

ControlPath One(DeviceLayout layout, Kind kind, int slot) {
  ControlPath c;
  c.layout = layout;
  c.kind = kind;
  c.slot[0] = static_cast<std::uint16_t>(slot);
  return c;
}

// A two-axis control and its parts: "name", "name/x", "name/y", "name/up"...
void AddVector(std::vector<Named>& out, DeviceLayout layout, const std::string& name, int sx, int sy, bool stick) {
  ControlPath v;
  v.layout = layout;
  v.kind = Kind::Vector;
  v.stick = stick;
  v.slot[0] = static_cast<std::uint16_t>(sx);
  v.slot[1] = static_cast<std::uint16_t>(sy);
  out.push_back({name, v});
  const std::pair<const char*, Part> parts[] = {{"x", Part::X},       {"y", Part::Y},       {"up", Part::Up},
                                                {"down", Part::Down}, {"left", Part::Left}, {"right", Part::Right}};
  for (const auto& [suffix, part] : parts) {
    ControlPath p = v;
    p.kind = Kind::Part;
    p.part = part;
    out.push_back({name + "/" + suffix, p});
  }
}

void AddButtons4(std::vector<Named>& out, DeviceLayout layout, const std::string& name, int up, int down, int left,
                 int right) {
  ControlPath v;
  v.layout = layout;
  v.kind = Kind::Buttons4;
  v.slot[0] = static_cast<std::uint16_t>(up);
  v.slot[1] = static_cast<std::uint16_t>(down);
  v.slot[2] = static_cast<std::uint16_t>(left);
  v.slot[3] = static_cast<std::uint16_t>(right);
  out.push_back({name, v});
  out.push_back({name + "/up", One(layout, Kind::Button, up)});
  out.push_back({name + "/down", One(layout, Kind::Button, down)});
  out.push_back({name + "/left", One(layout, Kind::Button, left)});
  out.push_back({name + "/right", One(layout, Kind::Button, right)});
}

std::vector<Named> KeyboardControls() {
  constexpr auto L = DeviceLayout::Keyboard;
  std::vector<Named> out;
  for (int i = 0; i < 26; ++i)
    out.push_back({std::string(1, static_cast<char>('a' + i)), One(L, Kind::Button, SDL_SCANCODE_A + i)});
  // SDL numbers the digit row 1..9 then 0.
  for (int i = 0; i < 10; ++i) {
    const int digit = (i + 1) % 10;
    out.push_back({std::to_string(digit), One(L, Kind::Button, SDL_SCANCODE_1 + i)});
    out.push_back({"digit" + std::to_string(digit), One(L, Kind::Button, SDL_SCANCODE_1 + i)});
  }
  for (int i = 0; i < 12; ++i) out.push_back({"f" + std::to_string(i + 1), One(L, Kind::Button, SDL_SCANCODE_F1 + i)});
  for (int i = 0; i < 10; ++i) {
    const int digit = (i + 1) % 10;
    out.push_back({"numpad" + std::to_string(digit), One(L, Kind::Button, SDL_SCANCODE_KP_1 + i)});
  }
  const std::pair<const char*, SDL_Scancode> keys[] = {
      {"space", SDL_SCANCODE_SPACE},
      {"enter", SDL_SCANCODE_RETURN},
      {"escape", SDL_SCANCODE_ESCAPE},
      {"tab", SDL_SCANCODE_TAB},
      {"backspace", SDL_SCANCODE_BACKSPACE},
      {"leftShift", SDL_SCANCODE_LSHIFT},
      {"rightShift", SDL_SCANCODE_RSHIFT},
      {"leftCtrl", SDL_SCANCODE_LCTRL},
      {"rightCtrl", SDL_SCANCODE_RCTRL},
      {"leftAlt", SDL_SCANCODE_LALT},
      {"rightAlt", SDL_SCANCODE_RALT},
      {"upArrow", SDL_SCANCODE_UP},
      {"downArrow", SDL_SCANCODE_DOWN},
      {"leftArrow", SDL_SCANCODE_LEFT},
      {"rightArrow", SDL_SCANCODE_RIGHT},
      {"minus", SDL_SCANCODE_MINUS},
      {"equals", SDL_SCANCODE_EQUALS},
      {"comma", SDL_SCANCODE_COMMA},
      {"period", SDL_SCANCODE_PERIOD},
      {"slash", SDL_SCANCODE_SLASH},
      {"backslash", SDL_SCANCODE_BACKSLASH},
      {"semicolon", SDL_SCANCODE_SEMICOLON},
      {"quote", SDL_SCANCODE_APOSTROPHE},
      {"backquote", SDL_SCANCODE_GRAVE},
      {"leftBracket", SDL_SCANCODE_LEFTBRACKET},
      {"rightBracket", SDL_SCANCODE_RIGHTBRACKET},
      {"capsLock", SDL_SCANCODE_CAPSLOCK},
      {"insert", SDL_SCANCODE_INSERT},
      {"delete", SDL_SCANCODE_DELETE},
      {"home", SDL_SCANCODE_HOME},
      {"end", SDL_SCANCODE_END},
      {"pageUp", SDL_SCANCODE_PAGEUP},
      {"pageDown", SDL_SCANCODE_PAGEDOWN},
      {"numpadEnter", SDL_SCANCODE_KP_ENTER},
      {"numpadPlus", SDL_SCANCODE_KP_PLUS},
      {"numpadMinus", SDL_SCANCODE_KP_MINUS},
  };
  for (const auto& [name, code] : keys) out.push_back({name, One(L, Kind::Button, code)});
  // Either key of a pair, as players expect of "shift".
  const std::tuple<const char*, SDL_Scancode, SDL_Scancode> pairs[] = {
      {"shift", SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT},
      {"ctrl", SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL},
      {"alt", SDL_SCANCODE_LALT, SDL_SCANCODE_RALT},
  };
  for (const auto& [name, a, b] : pairs) {
    ControlPath c = One(L, Kind::AnyOf, a);
    c.slot[1] = static_cast<std::uint16_t>(b);
    out.push_back({name, c});
  }
  return out;
}

std::vector<Named> MouseControls() {
  constexpr auto L = DeviceLayout::Mouse;
  std::vector<Named> out;
  out.push_back({"leftButton", One(L, Kind::Button, slots::kMouseLeft)});
  out.push_back({"rightButton", One(L, Kind::Button, slots::kMouseRight)});
  out.push_back({"middleButton", One(L, Kind::Button, slots::kMouseMiddle)});
  out.push_back({"backButton", One(L, Kind::Button, slots::kMouseBack)});
  out.push_back({"forwardButton", One(L, Kind::Button, slots::kMouseForward)});
  AddVector(out, L, "delta", slots::kMouseDeltaX, slots::kMouseDeltaY, false);
  AddVector(out, L, "scroll", slots::kMouseScrollX, slots::kMouseScrollY, false);
  return out;
}

std::vector<Named> GamepadControls() {
  constexpr auto L = DeviceLayout::Gamepad;
  auto button = [](SDL_GameControllerButton b) { return slots::kGamepadButton0 + static_cast<int>(b); };
  std::vector<Named> out;
  AddVector(out, L, "leftStick", SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, true);
  AddVector(out, L, "rightStick", SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, true);
  out.push_back({"leftTrigger", One(L, Kind::Axis, SDL_CONTROLLER_AXIS_TRIGGERLEFT)});
  out.push_back({"rightTrigger", One(L, Kind::Axis, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)});
  const std::pair<const char*, SDL_GameControllerButton> buttons[] = {
      {"buttonSouth", SDL_CONTROLLER_BUTTON_A},
      {"buttonEast", SDL_CONTROLLER_BUTTON_B},
      {"buttonWest", SDL_CONTROLLER_BUTTON_X},
      {"buttonNorth", SDL_CONTROLLER_BUTTON_Y},
      {"leftShoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
      {"rightShoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
      {"leftStickPress", SDL_CONTROLLER_BUTTON_LEFTSTICK},
      {"rightStickPress", SDL_CONTROLLER_BUTTON_RIGHTSTICK},
      {"start", SDL_CONTROLLER_BUTTON_START},
      {"select", SDL_CONTROLLER_BUTTON_BACK},
      {"home", SDL_CONTROLLER_BUTTON_GUIDE},
  };
  for (const auto& [name, b] : buttons) out.push_back({name, One(L, Kind::Button, button(b))});
  AddButtons4(out, L, "dpad", button(SDL_CONTROLLER_BUTTON_DPAD_UP), button(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
              button(SDL_CONTROLLER_BUTTON_DPAD_LEFT), button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
  return out;
}

std::vector<Named> JoystickControls() {
  constexpr auto L = DeviceLayout::Joystick;
  std::vector<Named> out;
  AddVector(out, L, "stick", 0, 1, true);
  for (int i = 0; i < slots::kJoystickAxes; ++i) out.push_back({"axis" + std::to_string(i), One(L, Kind::Axis, i)});
  out.push_back({"trigger", One(L, Kind::Button, slots::kJoystickButton0)});
  // Buttons are counted from 1, as joystick makers print them; button1 is the trigger.
  for (int i = 0; i < slots::kJoystickButtons; ++i)
    out.push_back({"button" + std::to_string(i + 1), One(L, Kind::Button, slots::kJoystickButton0 + i)});
  AddButtons4(out, L, "hat", slots::kJoystickHat0, slots::kJoystickHat0 + 1, slots::kJoystickHat0 + 2,
              slots::kJoystickHat0 + 3);
  return out;
}

const std::vector<Named>& Controls(DeviceLayout layout) {
  static const std::vector<Named> keyboard = KeyboardControls();
  static const std::vector<Named> mouse = MouseControls();
  static const std::vector<Named> gamepad = GamepadControls();
  static const std::vector<Named> joystick = JoystickControls();
  switch (layout) {
    case DeviceLayout::Keyboard: return keyboard;
    case DeviceLayout::Mouse: return mouse;
    case DeviceLayout::Gamepad: return gamepad;
    case DeviceLayout::Joystick: return joystick;
  }
  return keyboard;
}

}  // namespace

int SlotCount(DeviceLayout layout) {
  switch (layout) {
    case DeviceLayout::Keyboard: return slots::kKeyboardCount;
    case DeviceLayout::Mouse: return slots::kMouseCount;
    case DeviceLayout::Gamepad: return slots::kGamepadCount;
    case DeviceLayout::Joystick: return slots::kJoystickCount;
  }
  return 0;
}

const char* LayoutName(DeviceLayout layout) {
  switch (layout) {
    case DeviceLayout::Keyboard: return "Keyboard";
    case DeviceLayout::Mouse: return "Mouse";
    case DeviceLayout::Gamepad: return "Gamepad";
    case DeviceLayout::Joystick: return "Joystick";
  }
  return "?";
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

bool SplitControlPath(std::string_view path, std::string_view& layout, std::string_view& control) {
  if (path.size() < 3 || path.front() != '<') return false;
  const auto close = path.find('>');
  if (close == std::string_view::npos || close + 1 >= path.size() || path[close + 1] != '/') return false;
  layout = path.substr(1, close - 1);
  control = path.substr(close + 2);
  return !layout.empty() && !control.empty();
}

std::optional<ControlPath> ControlPath::Parse(std::string_view path) {
  std::string_view layoutName, controlName;
  if (!SplitControlPath(path, layoutName, controlName)) return std::nullopt;
  for (DeviceLayout layout : {DeviceLayout::Keyboard, DeviceLayout::Mouse, DeviceLayout::Gamepad,
                              DeviceLayout::Joystick}) {
    if (!EqualsIgnoreCase(layoutName, LayoutName(layout))) continue;
    for (const Named& n : Controls(layout))
      if (EqualsIgnoreCase(n.name, controlName)) return n.control;
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace engine
