#pragma once
// The one place messages go: stderr, or a sink a test installs to read them.

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

void Log(LogLevel level, std::string_view text);
inline void LogInfo(std::string_view text) { Log(LogLevel::Info, text); }
inline void LogWarning(std::string_view text) { Log(LogLevel::Warning, text); }
inline void LogError(std::string_view text) { Log(LogLevel::Error, text); }

// Replaces where messages go; an empty function restores stderr.
void SetLogSink(std::function<void(LogLevel, std::string_view)> sink);

}  // namespace engine
