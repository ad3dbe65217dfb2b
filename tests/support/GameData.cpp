/*
 * Derives the data folder from the compile-time GEARBAY_TEST_DIR, not from the working directory.
 */
#include "support/GameData.h"

namespace gb::test {

std::filesystem::path GameDataDir() {
  return std::filesystem::path(GEARBAY_TEST_DIR) / ".." / "data";
}

AppOptions GameDataOptions() {
  AppOptions options;
  options.gameDataDir = GameDataDir();
  return options;
}

}  // namespace gb::test
