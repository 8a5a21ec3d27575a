#pragma once
// What every fuzz driver holds its parser to, besides not crashing: an error
// is one line of bounded length, and the driver's first seeds are written
// where tools/fuzz.sh asks.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace fuzz {

// Far above what any message of ours reaches: a few quoted texts of at most
// a few hundred bytes each.
inline constexpr std::size_t kMostMessageBytes = 4096;

inline void CheckMessage(std::string_view what) {
  if (what.empty() || what.size() > kMostMessageBytes || what.find_first_of("\n\r") != std::string_view::npos) {
    std::fprintf(stderr, "a message that is not one bounded line (%zu bytes): %.*s\n", what.size(),
                 static_cast<int>(what.size() < 2000 ? what.size() : 2000), what.data());
    std::abort();
  }
}

// Writes `bytes` as the seed `name` into $FUZZ_SEED_DIR, when it is set.
inline void WriteSeed(const char* name, std::string_view bytes) {
  const char* dir = std::getenv("FUZZ_SEED_DIR");
  if (!dir || !*dir) return;
  std::filesystem::create_directories(dir);
  std::ofstream(std::filesystem::path(dir) / name, std::ios::binary).write(bytes.data(),
                                                                           static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fuzz
