// The settings panel's controls: display (fullscreen, window size, quality, vertical sync,
// frame cap, UI scale), the four volumes, the speed unit and "reset progress" behind a
// confirmation. Each press changes the store and applies at once; the labels show the values.
#pragma once

#include <string>

#include "core/PlayerSettings.h"
#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace gb {

class SettingsMenu : public Component {
 public:
  static constexpr int kMenuScene = 1;
  static constexpr float kVolumeStep = 0.1f;
  static constexpr float kUiScaleStep = 0.25f;

  Ref<Text> FullscreenText;
  Ref<Text> WindowSizeText;
  Ref<Text> QualityText;
  Ref<Text> VsyncText;
  Ref<Text> FrameCapText;
  Ref<Text> UiScaleText;
  Ref<Text> MasterText;
  Ref<Text> MusicText;
  Ref<Text> EffectsText;
  Ref<Text> VoiceText;
  Ref<Text> SpeedUnitText;
  Ref<GameObject> ResetConfirm;
  /// The confirmation's safe answer, selected when it opens, so Enter keeps the progress.
  Ref<GameObject> ResetConfirmKeep;

  void OnEnable() override { Refresh(); }

  void ToggleFullscreen();
  void NextWindowSize();
  void NextQuality();
  void ToggleVsync();
  void NextFrameCap();
  /// channel: "master", "music", "effects" or "voice"; steps of kVolumeStep, held to 0..1.
  void ChangeVolume(std::string channel, float step);
  void ChangeUiScale(float step);
  void ToggleSpeedUnit();
  void AskResetProgress();
  void CancelResetProgress();
  /// Forgets coins, levels, vehicles and profile, keeps the settings, and reopens the menu.
  void ConfirmResetProgress();
  void Refresh();

  static void Bind(ClassBinder<SettingsMenu>& b) {
    b.field("FullscreenText", &SettingsMenu::FullscreenText);
    b.field("WindowSizeText", &SettingsMenu::WindowSizeText);
    b.field("QualityText", &SettingsMenu::QualityText);
    b.field("VsyncText", &SettingsMenu::VsyncText);
    b.field("FrameCapText", &SettingsMenu::FrameCapText);
    b.field("UiScaleText", &SettingsMenu::UiScaleText);
    b.field("MasterText", &SettingsMenu::MasterText);
    b.field("MusicText", &SettingsMenu::MusicText);
    b.field("EffectsText", &SettingsMenu::EffectsText);
    b.field("VoiceText", &SettingsMenu::VoiceText);
    b.field("SpeedUnitText", &SettingsMenu::SpeedUnitText);
    b.field("ResetConfirm", &SettingsMenu::ResetConfirm);
    b.field("ResetConfirmKeep", &SettingsMenu::ResetConfirmKeep);
    b.op("ToggleFullscreen", &SettingsMenu::ToggleFullscreen);
    b.op("NextWindowSize", &SettingsMenu::NextWindowSize);
    b.op("NextQuality", &SettingsMenu::NextQuality);
    b.op("ToggleVsync", &SettingsMenu::ToggleVsync);
    b.op("NextFrameCap", &SettingsMenu::NextFrameCap);
    b.op("ChangeVolume", &SettingsMenu::ChangeVolume);
    b.op("ChangeUiScale", &SettingsMenu::ChangeUiScale);
    b.op("ToggleSpeedUnit", &SettingsMenu::ToggleSpeedUnit);
    b.op("AskResetProgress", &SettingsMenu::AskResetProgress);
    b.op("CancelResetProgress", &SettingsMenu::CancelResetProgress);
    b.op("ConfirmResetProgress", &SettingsMenu::ConfirmResetProgress);
    b.op("Refresh", &SettingsMenu::Refresh);
  }

 private:
  /// Stores `settings`, applies them to the run (and to the window when `display` changed).
  void Store(const PlayerSettings& settings, bool display);
};

}  // namespace gb
