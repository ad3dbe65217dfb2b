// The window opens as the player left it, except where the command line says otherwise.
#include <gtest/gtest.h>

#include "app/WindowSettings.h"

namespace gb {
namespace {

TEST(WindowSettings, StoredWindowFillsWhatTheCommandLineLeftOpen) {
  PlayerSettings stored;
  stored.fullscreen = true;
  stored.windowWidth = 1600;
  stored.windowHeight = 900;
  stored.windowX = 40;
  stored.windowY = 30;
  stored.vsync = false;
  stored.frameCap = 30;

  AppOptions plain = ParseCommandLine({}).options;
  AppOptions o = WithStoredWindow(plain, stored);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.windowWidth, 1600);
  EXPECT_EQ(o.windowHeight, 900);
  EXPECT_EQ(o.windowX, 40);
  EXPECT_FALSE(o.pacing.vsync);
  EXPECT_EQ(o.pacing.fpsCap, 30);

  AppOptions flagged = ParseCommandLine({"--windowed", "--size", "800x600", "--uncapped"}).options;
  o = WithStoredWindow(flagged, stored);
  EXPECT_FALSE(o.fullscreen);
  EXPECT_EQ(o.windowWidth, 800);
  EXPECT_EQ(o.windowHeight, 600);
  EXPECT_FALSE(o.windowX);  // a size from the command line opens centred
  EXPECT_TRUE(o.pacing.uncapped);

  // A frame cap of 0 means the display's rate: no cap of its own.
  stored.frameCap = 0;
  EXPECT_FALSE(WithStoredWindow(plain, stored).pacing.fpsCap);
}

}  // namespace
}  // namespace gb
