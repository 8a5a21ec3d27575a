#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Runtime.h"
#include "engine/store/SavedState.h"

namespace {

TEST(SavedState, EachRuntimeHasOneStoreThatCanBeOpenedOnAFile) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "saved-state-test";
  std::filesystem::remove_all(dir);
  {
    engine::Runtime rt;
    engine::SavedState::Get().SetInt("LoadSave", 2);  // in memory until opened
    EXPECT_EQ(engine::SavedState::Get().GetInt("LoadSave"), 2);
    ASSERT_TRUE(engine::SavedState::Open(dir / "save.db"));
    engine::SavedState::Get().SetFloat("_odo", 12.5f);
  }  // the runtime closes the store, which saves
  {
    engine::Runtime rt;
    EXPECT_FALSE(engine::SavedState::Get().HasKey("_odo"));  // a fresh runtime starts in memory
    ASSERT_TRUE(engine::SavedState::Open(dir / "save.db"));
    EXPECT_FLOAT_EQ(engine::SavedState::Get().GetFloat("_odo"), 12.5f);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
