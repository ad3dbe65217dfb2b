// The settings as read back from the store: defaults, and values a hand-edited store could hold
// kept inside what the window and the mixer can take.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/PlayerSettings.h"
#include "core/PrefKeys.h"
#include "platform/prefs/PlayerPrefs.h"

namespace gb {
namespace {

// The three stages share one store and depend on their order: the defaults need it empty, the
// round trip goes through Save, and the last stage overwrites single keys directly to get values
// past Save.
TEST(PlayerSettings, DefaultsRoundTripAndOutOfRangeValuesAreHeldToTheirRange) {
  auto prefs = PlayerPrefs::InMemory();
  PlayerSettings defaults = PlayerSettings::Load(*prefs);
  EXPECT_FALSE(defaults.fullscreen);
  EXPECT_EQ(defaults.windowWidth, 1280);
  // Quality is optional. Empty means the player has not chosen, which differs from a chosen level
  // 0.
  EXPECT_FALSE(defaults.quality);
  EXPECT_TRUE(defaults.vsync);
  EXPECT_EQ(defaults.masterVolume, 1);
  EXPECT_EQ(defaults.speedUnit, SpeedUnit::KMH);

  PlayerSettings changed = defaults;
  changed.quality = 1;
  changed.musicVolume = 0.3f;
  changed.speedUnit = SpeedUnit::MPH;
  changed.windowX = 10;
  changed.windowY = 20;
  changed.Save(*prefs);
  PlayerSettings back = PlayerSettings::Load(*prefs);
  EXPECT_EQ(back.quality, 1);
  EXPECT_FLOAT_EQ(back.musicVolume, 0.3f);
  EXPECT_EQ(back.speedUnit, SpeedUnit::MPH);
  EXPECT_EQ(back.windowY, 20);

  prefs->SetInt(keys::WindowWidth, 5);
  // 1 << 30 still fits an int, so it is stored as written and only Load brings it down.
  prefs->SetInt(keys::WindowHeight, 1 << 30);
  prefs->SetInt(keys::Quality, 7);
  prefs->SetInt(keys::FrameCap, -3);
  prefs->SetFloat(keys::MasterVolume, 4);
  prefs->SetFloat(keys::EffectsVolume, std::numeric_limits<float>::quiet_NaN());
  prefs->SetFloat(keys::UiScale, 40);
  PlayerSettings held = PlayerSettings::Load(*prefs);
  EXPECT_EQ(held.windowWidth, PlayerSettings::kMinWindowWidth);
  EXPECT_EQ(held.windowHeight, PlayerSettings::kMaxWindowSide);
  EXPECT_EQ(held.quality, 2);
  // A negative cap becomes 0, the value that means no cap of its own.
  EXPECT_EQ(held.frameCap, 0);
  EXPECT_EQ(held.masterVolume, 1);
  // NaN fails every ordered comparison, so a plain clamp could let it through to the mixer; it
  // must read as silence.
  EXPECT_EQ(held.effectsVolume, 0);
  EXPECT_EQ(held.uiScale, 1);
}

}  // namespace
}  // namespace gb
