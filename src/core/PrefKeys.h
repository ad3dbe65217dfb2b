// Every key the game keeps in the preference store, with its value type and meaning. Keys with a
// number are built by the functions at the bottom: the number in plain decimal, no separator,
// no leading zeros (VarnoIsUnlock3, Speed0, engineUpgradeLevel5).
#pragma once

#include <string>
#include <string_view>

namespace gb::keys {

// Money and progress.
inline constexpr std::string_view Coins = "Coins";  // int: coin balance
inline constexpr std::string_view ParkingReward =
    "ParkingReward";  // int: coins of the last parking level
inline constexpr std::string_view OffroadReward =
    "OffroadReward";  // int: coins of the last offroad level
inline constexpr std::string_view UnlockLevels1 =
    "UnlockLevels1";  // int: highest completed parking level
inline constexpr std::string_view UnlockLevels2 =
    "UnlockLevels2";  // int: highest completed offroad level
inline constexpr std::string_view UnlockLevels3 = "UnlockLevels3";  // int: highest completed race
inline constexpr std::string_view OffroadMode = "OffroadMode";      // text: "Open" once unlocked
inline constexpr std::string_view RacingMode = "RacingMode";        // text: "Open" once unlocked
inline constexpr std::string_view Mode2Unlock =
    "Mode2Unlock";  // text: "Shown" after parking 15; no reader
inline constexpr std::string_view Mode3Unlock =
    "Mode3Unlock";  // text: "Shown" after offroad 5; no reader

// Mode and level choice.
inline constexpr std::string_view Mode = "Mode";  // text: "Parking", "OffRoad" or "Racing"
inline constexpr std::string_view Mode1Level = "Mode1Level";  // int: parking level to play, 1..30
inline constexpr std::string_view Mode2Level = "Mode2Level";  // int: offroad level to play, 1..10
inline constexpr std::string_view Mode3Level = "Mode3Level";  // int: race level chosen in the menu

// Vehicles.
inline constexpr std::string_view CurrentVarno = "_CurrentVarno";  // int: vehicle driven, 0..5
inline constexpr std::string_view GetNewVarno = "GetNewVarno";     // int, presence: vehicle 1 won
inline constexpr std::string_view GetSecondVarno =
    "GetSecondVarno";  // int, presence: vehicle 2 won

// Energy.
inline constexpr std::string_view Energy = "Energy";  // int: energy count
inline constexpr std::string_view EnergyTime =
    "EnergyTime";  // text: tick count of the last refill step

// Settings and tutorials.
inline constexpr std::string_view CurrentXp = "CurrentXp";  // int: parking speed mode 1..3
inline constexpr std::string_view Control = "Control";      // int: control scheme 0..2; no reader
inline constexpr std::string_view Sound = "_sound";       // int: 1 effects on, 0 muted (default 1)
inline constexpr std::string_view Music = "_music";       // int: 1 music on, 0 muted (default 1)
inline constexpr std::string_view Tutorial = "Tutorial";  // int, presence: parking tutorial state
inline constexpr std::string_view Tutorial1 =
    "Tutorial1";  // int, presence: parking level 2 completed
inline constexpr std::string_view RacingTutorial =
    "RacingTutorial";  // int, presence: first race taught

// The player's settings (the menu's settings panel); a progress reset keeps them.
inline constexpr std::string_view Fullscreen = "Fullscreen";      // int: 1 fullscreen, 0 windowed
inline constexpr std::string_view WindowWidth = "WindowWidth";    // int: window size in points
inline constexpr std::string_view WindowHeight = "WindowHeight";  // int
inline constexpr std::string_view WindowX = "WindowX";            // int, presence: window position
inline constexpr std::string_view WindowY = "WindowY";            // int, presence
inline constexpr std::string_view Quality = "Quality";  // int, presence: 0..2 chosen by the player
inline constexpr std::string_view VSync = "VSync";      // int: 1 vertical sync (default), 0 off
inline constexpr std::string_view FrameCap =
    "FrameCap";  // int: frames a second, 0 the display's rate
inline constexpr std::string_view MasterVolume = "MasterVolume";    // float 0..1 (default 1)
inline constexpr std::string_view MusicVolume = "MusicVolume";      // float 0..1
inline constexpr std::string_view EffectsVolume = "EffectsVolume";  // float 0..1
inline constexpr std::string_view VoiceVolume = "VoiceVolume";      // float 0..1
inline constexpr std::string_view SpeedUnit = "SpeedUnit";  // text: "KMH" (default) or "MPH"
inline constexpr std::string_view UiScale = "UiScale";      // float 0.75..1.5 (default 1)

// Race and profile.
inline constexpr std::string_view RaceTries = "RaceTries";  // int: opponent speed-cap counter
inline constexpr std::string_view PlayerProfile =
    "PlayerProfile";                                          // int, presence: profile confirmed
inline constexpr std::string_view PlayerName = "PlayerName";  // text
inline constexpr std::string_view PlayerFlag = "PlayerFlag";  // text: flag picture name
inline constexpr std::string_view PlayerAvatar = "PlayerAvatar";      // text: avatar picture name
inline constexpr std::string_view OpponentName = "OpponentName";      // text
inline constexpr std::string_view OpponentAvatar = "OpponentAvatar";  // text
inline constexpr std::string_view FlagOpponent =
    "FlagOpponent";  // int: opponent country; no reader

// One-shot requests from a level or race to the next menu start.
inline constexpr std::string_view Versus = "Versus";  // int: 1 reopens matchmaking
inline constexpr std::string_view UpgradeVehicleMenu =
    "UpgradeVehicleMenu";                                     // int: 1 opens upgrades
inline constexpr std::string_view OpenGarage = "OpenGarage";  // text: "Show"; no reader

// Values stored under some keys.
inline constexpr std::string_view kOpen = "Open";
inline constexpr std::string_view kShown = "Shown";
inline constexpr std::string_view kUnlocked = "Unlocked";
inline constexpr std::string_view kModeParking = "Parking";
inline constexpr std::string_view kModeOffRoad = "OffRoad";
inline constexpr std::string_view kModeRacing = "Racing";

/// Appends a number in plain decimal: Numbered("Speed", 0) == "Speed0".
inline std::string Numbered(std::string_view prefix, int n) {
  return std::string(prefix) + std::to_string(n);
}

// Per-vehicle keys, n = vehicle number 0..5.
inline std::string VarnoIsUnlock(int n) { return Numbered("VarnoIsUnlock", n); }  // text, presence
inline std::string Speed(int n) { return Numbered("Speed", n); }                  // int
inline std::string Torque(int n) { return Numbered("Torque", n); }                // int
inline std::string Acceleration(int n) { return Numbered("Acceleration", n); }    // float
inline std::string Weight(int n) { return Numbered("Weight", n); }                // int
inline std::string engineUpgradeLevel(int n) {
  return Numbered("engineUpgradeLevel", n);
}  // int 0..5
inline std::string chipTuningUpgradeLevel(int n) {
  return Numbered("chipTuningUpgradeLevel", n);
}  // int 0..5
inline std::string exhaustUpgradeLevel(int n) {
  return Numbered("exhaustUpgradeLevel", n);
}  // int 0..5
inline std::string bodyUpgradeLevel(int n) { return Numbered("bodyUpgradeLevel", n); }  // int 0..5

}  // namespace gb::keys
