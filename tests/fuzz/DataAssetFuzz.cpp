// One data asset's reader on any file contents (FUZZ_ASSET names which): it
// reads the asset or throws AssetError with one bounded line naming the file,
// never anything else, and what it reads holds the reader's promises.

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "scenes/assets/DataAssets.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

namespace sa = scenes::assets;

// Feeds arbitrary bytes to the reader of the one asset that FUZZ_ASSET names at build time. Each
// input is written to a temporary file, since the readers take a path, and Read then picks the
// reader by name and aborts if a successful result breaks its promises. An AssetError is an
// accepted outcome as long as its message passes CheckMessage and contains the file's path.
#define FUZZ_STRINGIZE2(x) #x
// The extra level lets FUZZ_ASSET expand before # applies; used directly, # would give the text
// "FUZZ_ASSET".
#define FUZZ_STRINGIZE(x) FUZZ_STRINGIZE2(x)
constexpr const char* kAsset = FUZZ_STRINGIZE(FUZZ_ASSET);

const std::filesystem::path& File() {
  // The process id keeps fuzzers running side by side off each other's file.
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("fuzz-" + std::string(kAsset) + "-" + std::to_string(::getpid()) + ".json");
  return file;
}

void Read(const std::filesystem::path& file) {
  const std::string asset = kAsset;
  if (asset == "PlayerConfig") {
    const sa::PlayerConfig c = sa::ReadPlayerConfig(file);
    for (const float v : {c.maxHp, c.maxFood, c.maxThirst, c.hpFall, c.foodFall, c.thirstFall, c.refuelSpeed})
      if (!std::isfinite(v)) std::abort();
  } else if (asset == "NamesConfig") {
    if (sa::ReadNamesConfig(file).partNames.size() != 32) std::abort();
  } else {
    sa::ReadWordsConfig(file);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::ifstream shipped(sa::AssetsFolder() / (std::string(kAsset) + ".json"), std::ios::binary);
  std::stringstream text;
  text << shipped.rdbuf();
  fuzz::WriteSeed("shipped.json", text.str());
  std::atexit([] { std::filesystem::remove(File()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // Read opens the file.
  std::ofstream(File(), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    Read(File());
  } catch (const sa::AssetError& e) {
    fuzz::CheckMessage(e.what());
    if (std::string_view(e.what()).find(File().string()) == std::string_view::npos) std::abort();
  }
  return 0;
}
