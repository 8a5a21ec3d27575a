/*
 * Turns the text of a control path into the slots of device state that it reads. Each layout has a
 * table pairing every accepted control name with a ready-made ControlPath, and ControlPath::Parse
 * splits the text, matches the layout and searches that layout's table. The tables are built on
 * the first lookup and never change after it. No device is touched here: a path is resolved by
 * name alone, whether or not such a device is plugged in.
 */
#include "engine/input/ControlPath.h"

#include <cctype>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Kind = ControlPath::Kind;
using Part = ControlPath::Part;

// The name is all that follows "<Layout>/", so it may hold a slash itself: "leftStick/up" is one
// entry, matched whole.
struct Named {
  std::string name;
  ControlPath control;
};

// Slots it doesn't fill stay 0, which is also a real slot number, so a reader must go by kind to
// know how many slots count.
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
    // A part keeps both slots and the stick flag of its vector, not just its own axis: a radial
    // dead zone depends on x and y together, so "leftStick/x" can't be worked out from one slot.
    ControlPath p = v;
    p.kind = Kind::Part;
    p.part = part;
    out.push_back({name + "/" + suffix, p});
  }
}

// The order up, down, left, right in slot[] is what Kind::Buttons4 promises its readers. Unlike
// the parts of AddVector, the four directions here are plain one-slot buttons, and there is no
// "/x" or "/y".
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

int Slot(Key k) { return static_cast<int>(k); }
int Slot(GamepadAxis a) { return static_cast<int>(a); }
// Gamepad buttons lie after the axes in the state: with six axes, the button numbered 0 is slot 6.
// Keys and axes use their own numbers unchanged.
int Slot(GamepadButton b) { return slots::kGamepadButton0 + static_cast<int>(b); }

std::vector<Named> KeyboardControls() {
  constexpr auto L = DeviceLayout::Keyboard;
  std::vector<Named> out;
  // Relies on the letter keys being numbered in a row: i = 2 gives "c" and the slot Key::A + 2.
  // The digit, function and numpad loops lean on the same kind of run.
  for (int i = 0; i < 26; ++i)
    out.push_back({std::string(1, static_cast<char>('a' + i)), One(L, Kind::Button, Slot(Key::A) + i)});
  // The digit row runs 1..9 then 0.
  for (int i = 0; i < 10; ++i) {
    const int digit = (i + 1) % 10;
    out.push_back({std::to_string(digit), One(L, Kind::Button, Slot(Key::Digit1) + i)});
    // A second name for the same slot, so "1" and "digit1" read the same key.
    out.push_back({"digit" + std::to_string(digit), One(L, Kind::Button, Slot(Key::Digit1) + i)});
  }
  for (int i = 0; i < 12; ++i) out.push_back({"f" + std::to_string(i + 1), One(L, Kind::Button, Slot(Key::F1) + i)});
  for (int i = 0; i < 10; ++i) {
    // The numpad run also ends with 0: i = 9 gives "numpad0" at Numpad1 + 9.
    const int digit = (i + 1) % 10;
    out.push_back({"numpad" + std::to_string(digit), One(L, Kind::Button, Slot(Key::Numpad1) + i)});
  }
  // A key that is neither here nor in the runs above has no name, so Parse rejects it even though
  // the keyboard state has a slot for its number.
  const std::pair<const char*, Key> keys[] = {
      {"space", Key::Space},
      {"enter", Key::Enter},
      {"escape", Key::Escape},
      {"tab", Key::Tab},
      {"backspace", Key::Backspace},
      {"leftShift", Key::LeftShift},
      {"rightShift", Key::RightShift},
      {"leftCtrl", Key::LeftCtrl},
      {"rightCtrl", Key::RightCtrl},
      {"leftAlt", Key::LeftAlt},
      {"rightAlt", Key::RightAlt},
      {"upArrow", Key::UpArrow},
      {"downArrow", Key::DownArrow},
      {"leftArrow", Key::LeftArrow},
      {"rightArrow", Key::RightArrow},
      {"minus", Key::Minus},
      {"equals", Key::Equals},
      {"comma", Key::Comma},
      {"period", Key::Period},
      {"slash", Key::Slash},
      {"backslash", Key::Backslash},
      {"semicolon", Key::Semicolon},
      {"quote", Key::Quote},
      {"backquote", Key::Backquote},
      {"leftBracket", Key::LeftBracket},
      {"rightBracket", Key::RightBracket},
      {"capsLock", Key::CapsLock},
      {"insert", Key::Insert},
      {"delete", Key::Delete},
      {"home", Key::Home},
      {"end", Key::End},
      {"pageUp", Key::PageUp},
      {"pageDown", Key::PageDown},
      {"numpadEnter", Key::NumpadEnter},
      {"numpadPlus", Key::NumpadPlus},
      {"numpadMinus", Key::NumpadMinus},
  };
  for (const auto& [name, key] : keys) out.push_back({name, One(L, Kind::Button, Slot(key))});
  // Either key of a pair, as players expect of "shift".
  const std::tuple<const char*, Key, Key> pairs[] = {
      {"shift", Key::LeftShift, Key::RightShift},
      {"ctrl", Key::LeftCtrl, Key::RightCtrl},
      {"alt", Key::LeftAlt, Key::RightAlt},
  };
  for (const auto& [name, a, b] : pairs) {
    // One() fills the first slot and the next line the second. As the larger value is read,
    // "shift" stays down until both keys are up.
    ControlPath c = One(L, Kind::AnyOf, Slot(a));
    c.slot[1] = static_cast<std::uint16_t>(Slot(b));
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
  // Not sticks, so no dead zone is asked for.
  AddVector(out, L, "delta", slots::kMouseDeltaX, slots::kMouseDeltaY, false);
  AddVector(out, L, "scroll", slots::kMouseScrollX, slots::kMouseScrollY, false);
  return out;
}

std::vector<Named> GamepadControls() {
  constexpr auto L = DeviceLayout::Gamepad;
  using B = GamepadButton;
  using A = GamepadAxis;
  std::vector<Named> out;
  AddVector(out, L, "leftStick", Slot(A::LeftX), Slot(A::LeftY), true);
  AddVector(out, L, "rightStick", Slot(A::RightX), Slot(A::RightY), true);
  out.push_back({"leftTrigger", One(L, Kind::Axis, Slot(A::LeftTrigger))});
  out.push_back({"rightTrigger", One(L, Kind::Axis, Slot(A::RightTrigger))});
  const std::pair<const char*, B> buttons[] = {
      {"buttonSouth", B::South},
      {"buttonEast", B::East},
      {"buttonWest", B::West},
      {"buttonNorth", B::North},
      {"leftShoulder", B::LeftShoulder},
      {"rightShoulder", B::RightShoulder},
      {"leftStickPress", B::LeftStickPress},
      {"rightStickPress", B::RightStickPress},
      {"start", B::Start},
      {"select", B::Select},
      {"home", B::Home},
  };
  for (const auto& [name, b] : buttons) out.push_back({name, One(L, Kind::Button, Slot(b))});
  AddButtons4(out, L, "dpad", Slot(B::DpadUp), Slot(B::DpadDown), Slot(B::DpadLeft), Slot(B::DpadRight));
  return out;
}

std::vector<Named> JoystickControls() {
  constexpr auto L = DeviceLayout::Joystick;
  std::vector<Named> out;
  // Shares slots 0 and 1 with "axis0" and "axis1", but only "stick" and its parts carry the stick
  // flag.
  AddVector(out, L, "stick", 0, 1, true);
  for (int i = 0; i < slots::kJoystickAxes; ++i) out.push_back({"axis" + std::to_string(i), One(L, Kind::Axis, i)});
  out.push_back({"trigger", One(L, Kind::Button, slots::kJoystickButton0)});
  // Buttons are counted from 1, as joystick makers print them; button1 is the trigger.
  for (int i = 0; i < slots::kJoystickButtons; ++i)
    out.push_back({"button" + std::to_string(i + 1), One(L, Kind::Button, slots::kJoystickButton0 + i)});
  // Buttons fill slots 8 to 39, so the hat takes 40 to 43.
  AddButtons4(out, L, "hat", slots::kJoystickHat0, slots::kJoystickHat0 + 1, slots::kJoystickHat0 + 2,
              slots::kJoystickHat0 + 3);
  return out;
}

// The first call builds all four tables, whichever layout is asked for. Initialisation of function
// statics is thread-safe, and the returned reference stays valid until the program's statics are
// destroyed.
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

// Parse compares against these names, so changing one changes which paths are accepted.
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
  // Equal sizes keep b[i] in range. The casts matter because std::tolower is undefined for
  // negative values other than EOF, which a plain char can hold for non-ASCII text.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Both results are views into the caller's text and live no longer than it does. For
// "<Gamepad>/leftStick/up" the '>' is at 8, giving "Gamepad" and "leftStick/up". They may have
// been written even when the result is false, as with "<>/w".
bool SplitControlPath(std::string_view path, std::string_view& layout, std::string_view& control) {
  if (path.size() < 3 || path.front() != '<') return false;
  const auto close = path.find('>');
  // The size test must come before path[close + 1] is read: in "<Mouse>" the '>' is the last
  // character. It also keeps close + 2 within the size, so substr below can't throw.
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
    // The layout matched, and no other has the same name, so the search ends here.
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace engine
