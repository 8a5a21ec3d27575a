/*
 * Copies each line sent to the engine's log sink into a list, and counts lines by whole text or by
 * their opening. The constructor installs the sink and the destructor clears it, so a capture must
 * exist before the code whose lines are wanted.
 */
#pragma once
// Collects what the code under test logs, for the fixed texts the walking
// player writes on misconfiguration.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace Staltor::testing {

class LogCapture {
 public:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };

  LogCapture() {
    engine::SetLogSink([this](engine::LogLevel level, std::string_view text) {
      lines.push_back({level, std::string(text)});
    });
  }
  ~LogCapture() { engine::SetLogSink(nullptr); }
  // The installed sink holds this object's address; a copy would receive no lines, and its
  // destructor would clear the sink early.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  int Count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.text == text; }));
  }
  int CountStartingWith(std::string_view prefix) const {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.text.rfind(prefix, 0) == 0; }));
  }

  std::vector<Line> lines;
};

}  // namespace Staltor::testing
