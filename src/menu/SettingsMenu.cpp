/*
 * Carries out the presses of the settings panel and keeps no copy of the settings between them. A
 * settings press loads PlayerSettings from the prefs, changes the loaded copy and hands it to
 * Store, which saves it, applies it and has Refresh read it back for the labels. Resetting
 * progress takes another path: it opens a question first, and the confirmed answer trims the
 * prefs, commits them and reloads the menu scene.
 */
#include "menu/SettingsMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <utility>

#include "platform/device/WindowControl.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace gb {
namespace {

// Must stay in ascending order of area: NextWindowSize takes the first entry larger than the
// current size, and the first entry is where it wraps to.
constexpr std::pair<int, int> kWindowSizes[] = {
    {960, 540}, {1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}};
// Ascending, with 0 first: 0 stands for the display's own rate and is where the cycle restarts
// after 144.
constexpr int kFrameCaps[] = {0, 30, 60, 120, 144};
const char* const kQualityNames[] = {"low", "medium", "high"};

void Show(const Ref<Text>& text, const std::string& value) {
  if (text) text->text = value;
}

// Rounds instead of cutting off, so a float just under a whole percent still shows it: 1.25 gives
// "125%".
std::string Percent(const char* label, float value) {
  return std::string(label) + ": " + std::to_string(static_cast<int>(std::lround(value * 100))) +
         "%";
}

/// Volumes move in tenths; rounding keeps repeated steps from drifting off them.
float StepVolume(float volume, float step) {
  // For example 0.3 + 0.1 becomes 4 tenths, so 0.4, and 1.0 + 0.1 is held at 1.0. A step under
  // half a tenth rounds back and changes nothing.
  return std::clamp(std::round((volume + step) * 10) / 10, 0.0f, 1.0f);
}

}  // namespace

// The save must come before Refresh, which reads the prefs again and would otherwise show the old
// values. ApplyDisplaySettings is handed no settings, so it runs after they are saved and applied.
void SettingsMenu::Store(const PlayerSettings& settings, bool display) {
  settings.Save(engine().prefs());
  ApplyRunSettings(settings);
  if (display)
    if (WindowControl* window = engine().services().Find<WindowControl>())
      window->ApplyDisplaySettings();
  Refresh();
}

void SettingsMenu::ToggleFullscreen() {
  PlayerSettings s = PlayerSettings::Load(engine().prefs());
  s.fullscreen = !s.fullscreen;
  Store(s, true);
}

void SettingsMenu::NextWindowSize() {
  PlayerSettings s = PlayerSettings::Load(engine().prefs());
  // The next size up from the current one, round to the smallest after the largest.
  auto next = std::find_if(std::begin(kWindowSizes), std::end(kWindowSizes), [&](const auto& size) {
    // Compares areas, so a size outside the list works too: 1366x768 goes on to 1600x900.
    return size.first * size.second > s.windowWidth * s.windowHeight;
  });
  if (next == std::end(kWindowSizes)) next = std::begin(kWindowSizes);
  s.windowWidth = next->first;
  s.windowHeight = next->second;
  s.fullscreen = false;  // a size is a window's
  Store(s, true);
}

void SettingsMenu::NextQuality() {
  PlayerSettings s = PlayerSettings::Load(engine().prefs());
  // With no quality stored yet, the cycle starts from the engine's present level; 2 wraps to 0.
  s.quality = (s.quality.value_or(engine().quality().level()) + 1) % 3;
  engine().quality().SetQualityLevel(*s.quality, /*applyExpensiveChanges=*/true);
  Store(s, false);
}

void SettingsMenu::ToggleVsync() {
  PlayerSettings s = PlayerSettings::Load(engine().prefs());
  s.vsync = !s.vsync;
  Store(s, true);
}

void SettingsMenu::NextFrameCap() {
  PlayerSettings s = PlayerSettings::Load(engine().prefs());
  // Strictly greater, so 60 moves to 120, and a stored cap not in the list, such as 75, also moves
  // to 120.
  auto next = std::find_if(std::begin(kFrameCaps), std::end(kFrameCaps),
                           [&](int cap) { return cap > s.frameCap; });
  s.frameCap = next == std::end(kFrameCaps) ? kFrameCaps[0] : *next;
  Store(s, true);
}

void SettingsMenu::ChangeVolume(std::string channel, float step) {
  PlayerSettings s = PlayerSettings::Load(engine().prefs());
  // Points into the local copy, so the new volume counts once Store saves it. An unknown channel
  // leaves the prefs untouched.
  float* volume = channel == "master"    ? &s.masterVolume
                  : channel == "music"   ? &s.musicVolume
                  : channel == "effects" ? &s.effectsVolume
                  : channel == "voice"   ? &s.voiceVolume
                                         : nullptr;
  if (!volume) {
    log::error("SettingsMenu.ChangeVolume: no volume '" + channel +
               "' (master, music, effects or voice)");
    return;
  }
  *volume = StepVolume(*volume, step);
  Store(s, false);
}

void SettingsMenu::ChangeUiScale(float step) {
  PlayerSettings s = PlayerSettings::Load(engine().prefs());
  s.uiScale = std::clamp(s.uiScale + step, Canvas::kMinUserScale, Canvas::kMaxUserScale);
  Store(s, false);
}

void SettingsMenu::ToggleSpeedUnit() {
  PlayerSettings s = PlayerSettings::Load(engine().prefs());
  s.speedUnit = s.speedUnit == SpeedUnit::KMH ? SpeedUnit::MPH : SpeedUnit::KMH;
  Store(s, false);
}

void SettingsMenu::AskResetProgress() {
  if (ResetConfirm) ResetConfirm->SetActive(true);
  if (EventSystem* events = engine().FindObjectOfType<EventSystem>())
    events->currentSelectedGameObject = ResetConfirmKeep;
}

void SettingsMenu::CancelResetProgress() {
  if (ResetConfirm) ResetConfirm->SetActive(false);
}

void SettingsMenu::ConfirmResetProgress() {
  // Every key outside SettingsKeys() is dropped, so a new setting has to be in that list to
  // survive a reset. The commit comes before the scene load, which rebuilds the menu from what is
  // left.
  engine().prefs().KeepOnly(SettingsKeys());
  engine().CommitPrefs();
  log::info("progress reset: coins, levels, vehicles and profile forgotten; settings kept");
  engine().LoadScene(kMenuScene);  // everything on screen comes from the store again
}

void SettingsMenu::Refresh() {
  PlayerSettings s = PlayerSettings::Load(engine().prefs());
  Show(FullscreenText, s.fullscreen ? "Display: fullscreen" : "Display: window");
  Show(WindowSizeText,
       "Window: " + std::to_string(s.windowWidth) + "x" + std::to_string(s.windowHeight));
  // The label shows the number as stored, while the name's index is clamped to stay inside the
  // array: 5 would read "5 (high)".
  int quality = s.quality.value_or(engine().quality().level());
  Show(QualityText, "Quality: " + std::to_string(quality) + " (" +
                        kQualityNames[std::clamp(quality, 0, 2)] + ")");
  Show(VsyncText, s.vsync ? "Vertical sync: on" : "Vertical sync: off");
  Show(FrameCapText, s.frameCap == 0 ? "Frame cap: display"
                                     : "Frame cap: " + std::to_string(s.frameCap) + " fps");
  Show(UiScaleText, Percent("UI scale", s.uiScale));
  Show(MasterText, Percent("Master", s.masterVolume));
  Show(MusicText, Percent("Music", s.musicVolume));
  Show(EffectsText, Percent("Effects", s.effectsVolume));
  Show(VoiceText, Percent("Voice", s.voiceVolume));
  Show(SpeedUnitText, s.speedUnit == SpeedUnit::MPH ? "Speed: mph" : "Speed: km/h");
}

}  // namespace gb
