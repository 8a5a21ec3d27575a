// The README's controls table is the action map as a player reads it: one row
// per action, in the map's order, with every key, button and stick the map
// binds to it. A binding changed in the map and not in the README (or the
// other way round) fails here, naming the row and what the map says.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "input/PlayerInput.h"

namespace {

// How the README names each control path the map uses.
const std::map<std::string, std::string>& Words() {
  static const std::map<std::string, std::string> words = {
      {"<Keyboard>/w", "W"},
      {"<Keyboard>/a", "A"},
      {"<Keyboard>/s", "S"},
      {"<Keyboard>/d", "D"},
      {"<Keyboard>/f", "F"},
      {"<Keyboard>/e", "E"},
      {"<Keyboard>/g", "G"},
      {"<Keyboard>/o", "O"},
      {"<Keyboard>/c", "C"},
      {"<Keyboard>/l", "L"},
      {"<Keyboard>/z", "Z"},
      {"<Keyboard>/r", "R"},
      {"<Keyboard>/shift", "Shift"},
      {"<Keyboard>/space", "Space"},
      {"<Keyboard>/escape", "Escape"},
      {"<Mouse>/delta", "mouse"},
      {"<Mouse>/scroll", "mouse wheel"},
      {"<Mouse>/rightButton", "right mouse button"},
      {"<Gamepad>/leftStick", "left stick"},
      {"<Gamepad>/buttonSouth", "A (south)"},
      {"<Gamepad>/buttonEast", "B (east)"},
      {"<Gamepad>/buttonWest", "X (west)"},
      {"<Gamepad>/buttonNorth", "Y (north)"},
      {"<Gamepad>/leftShoulder", "left shoulder"},
      {"<Gamepad>/rightShoulder", "right shoulder"},
      {"<Gamepad>/dpad/up", "d-pad up"},
      {"<Gamepad>/dpad/down", "d-pad down"},
      {"<Gamepad>/dpad/left", "d-pad left"},
      {"<Gamepad>/dpad/right", "d-pad right"},
      {"<Joystick>/stick/up", "a joystick's stick"},
      {"<Joystick>/stick/down", "a joystick's stick"},
      {"<Joystick>/stick/left", "a joystick's stick"},
      {"<Joystick>/stick/right", "a joystick's stick"},
  };
  return words;
}

std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  const auto b = s.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// "W, A, S, D" -> {W, A, S, D}; a dash is none.
std::set<std::string> Controls(const std::string& cell) {
  std::set<std::string> out;
  if (cell == "—") return out;
  std::stringstream in(cell);
  for (std::string item; std::getline(in, item, ',');) out.insert(Trim(item));
  return out;
}

std::string Join(const std::set<std::string>& s) {
  if (s.empty()) return "—";
  std::string out;
  for (const std::string& w : s) out += (out.empty() ? "" : ", ") + w;
  return out;
}

struct Row {
  std::string action;
  std::set<std::string> keyboard, gamepad;
};

// The table under the header row "| action | keyboard and mouse | gamepad |".
std::vector<Row> ReadmeRows() {
  std::ifstream file(GAME_README);
  std::vector<Row> rows;
  bool inTable = false;
  for (std::string line; std::getline(file, line);) {
    if (line.rfind("| action | keyboard and mouse | gamepad |", 0) == 0) {
      inTable = true;
      continue;
    }
    if (!inTable) continue;
    if (line.rfind("|---", 0) == 0) continue;
    if (line.rfind("|", 0) != 0) break;
    std::vector<std::string> cells;
    std::stringstream in(line.substr(1));
    for (std::string cell; std::getline(in, cell, '|');) cells.push_back(Trim(cell));
    if (cells.size() < 3) continue;
    std::string name = cells[0];
    std::erase(name, '`');
    rows.push_back({name, Controls(cells[1]), Controls(cells[2])});
  }
  return rows;
}

TEST(ReadmeControls, TheTableHasEveryActionWithTheMapsBindings) {
  const std::vector<Row> rows = ReadmeRows();
  ASSERT_FALSE(rows.empty()) << "no controls table in " << GAME_README;
  PlayerInput input;
  auto actions = input.gameplay().Get().actions();
  ASSERT_EQ(rows.size(), actions.size()) << "one row per action of the map";
  for (std::size_t i = 0; i < actions.size(); ++i) {
    const std::string name(actions[i].name());
    SCOPED_TRACE(name);
    EXPECT_EQ(rows[i].action, name) << "row " << i + 1;
    std::set<std::string> keyboard, gamepad;
    for (const engine::ActionBinding& b : input.bindings()) {
      if (b.action != name || b.isComposite) continue;
      const auto word = Words().find(b.path);
      ASSERT_NE(word, Words().end()) << "no README word for " << b.path;
      const bool pad = b.path.rfind("<Gamepad>", 0) == 0 || b.path.rfind("<Joystick>", 0) == 0;
      (pad ? gamepad : keyboard).insert(word->second);
    }
    EXPECT_EQ(Join(rows[i].keyboard), Join(keyboard)) << "keyboard and mouse";
    EXPECT_EQ(Join(rows[i].gamepad), Join(gamepad)) << "gamepad";
  }
}

}  // namespace
