// The saving notice drawn on a real (or private virtual) display over the game's UI (a magenta
// full-screen image): a small dark pill at the bottom centre while the store cannot save,
// nothing once it saves again. Needs a display: run under tools/with-display with
// GEARBAY_RENDER_TEST=1; elsewhere it skips.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SavingNotice.h"
#include "support/RenderedUiTest.h"

namespace gb::test {
namespace {

namespace fs = std::filesystem;

class RenderedSavingNotice : public RenderedUiTest {
 protected:
  void SetUp() override {
    RenderedUiTest::SetUp();
    if (NotSetUp()) return;
    std::string pattern = (fs::temp_directory_path() / "gearbay-notice-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    RenderedUiTest::TearDown();
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }
  // The share of pixels in `area` that are not the game's magenta.
  double Covered(const Rect& area) const {
    int covered = 0, all = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
      for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
        covered += !At(x, y).Near(kGame, 14);
        ++all;
      }
    }
    return all ? static_cast<double>(covered) / all : 0;
  }

  fs::path folder_;
};

TEST_F(RenderedSavingNotice, ShowsAtTheBottomWhileSavingFailsAndGoesOnceItWorks) {
  // A file where the store's folder should be: nothing can be saved until it goes.
  std::ofstream(folder_ / "blocked") << "not a folder";
  log::Capture quiet;
  auto prefs = PlayerPrefs::Open(folder_ / "blocked" / PlayerPrefs::kFileName);
  ASSERT_FALSE(prefs->saving());
  SavingNotice notice(*prefs);
  // As the app installs it: after the game's UI and the service overlays.
  game_->engine().AddSystem(*painter_);
  game_->engine().AddSystem(notice);

  DrawFrame();
  ASSERT_TRUE(notice.shown());
  const Rect area = notice.area();
  EXPECT_LT(area.width, kWidth / 2.0f) << "small";
  EXPECT_LT(area.height, kHeight / 10.0f);
  EXPECT_NEAR(area.x + area.width / 2, kWidth / 2.0f, 1) << "at the bottom centre";
  EXPECT_GT(area.y, kHeight * 0.85f);
  EXPECT_GT(Covered(area), 0.6) << "drawn over the game";
  EXPECT_LT(Covered({0, 0, kWidth, area.y - 4}), 0.001) << "the rest of the game stays in view";

  fs::remove(folder_ / "blocked");
  ASSERT_TRUE(prefs->Commit());
  DrawFrame();
  EXPECT_FALSE(notice.shown());
  EXPECT_LT(Covered(area), 0.001);
}

}  // namespace
}  // namespace gb::test
