/*
 * Hands each message to the installed sink, or prints it to stderr with a prefix for its level
 * when there is none.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {
// Built on first use, so logging also works during static initialisation.
std::function<void(LogLevel, std::string_view)>& Sink() {
  static std::function<void(LogLevel, std::string_view)> sink;
  return sink;
}
}  // namespace

void Log(LogLevel level, std::string_view text) {
  if (auto& s = Sink()) {
    s(level, text);
    return;
  }
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  // The precision bounds the read, as a string_view need not end in a zero byte.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

void SetLogSink(std::function<void(LogLevel, std::string_view)> sink) { Sink() = std::move(sink); }

}  // namespace engine
