// Font files the UI may load: a real one passes; a missing, empty or wrong one is refused with
// the file's name, so the window falls back to the built-in font instead of stopping.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/ui/FontFile.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

TEST(FontFile, RefusesWhatIsNotAReadableFontNamingTheFile) {
  TempFolder folder;
  std::ofstream(folder.path() / "empty.ttf");
  std::ofstream(folder.path() / "text.ttf") << "not a font";
  std::filesystem::create_directory(folder.path() / "folder.ttf");
  for (const char* name : {"absent.ttf", "empty.ttf", "text.ttf", "folder.ttf"}) {
    std::string problem = FontFileProblem(folder.path() / name);
    EXPECT_NE(problem.find((folder.path() / name).string()), std::string::npos)
        << name << ": " << problem;
  }
}

TEST(FontFile, TheGamesFontPasses) {
  const std::filesystem::path dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::filesystem::exists(dejavu)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  EXPECT_EQ(FontFileProblem(dejavu), "");
}

}  // namespace
}  // namespace gb::test
