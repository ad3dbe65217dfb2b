// A debug aid for driving the real window from outside (tools/smoke-real-input): with
// --ui-dump FILE the window writes, every few frames, what a player can see and press: the
// game's visible controls and labels with their screen rectangles and texts, and the buttons
// of the ad and rating overlays. One line each, tab-separated:
//
//   frame   N  scene INDEX  focus NAME|-  modal yes|no
//   KIND  NAME  X  Y  WIDTH  HEIGHT  STATE  TEXT
//
// KIND is button, toggle, field, slider or label (the game's UI) or overlay (NAME is
// review-later, review-star1..5, review-submit or ad-close); STATE is on or off (interactable)
// for controls, - for the rest. Rectangles are window pixels, origin top left. While a vehicle
// is driven a last line tells what the 3D view shows of it, in metres on the ground:
//
//   vehicle  NAME  X  Z  FORWARD-X  FORWARD-Z  KM/H
//
// The file is replaced whole (written aside, then renamed), so a reader never sees half of it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/ui/UiTypes.h"

namespace gb {

class Engine;
class GameApp;

class UiDump {
 public:
  /// Frames between two writes.
  static constexpr int64_t kEveryFrames = 5;

  explicit UiDump(std::filesystem::path file) : file_(std::move(file)) {}

  /// Writes the file when `frame` is due.
  void Frame(Engine& engine, GameApp& app, Vector2 screen, int64_t frame);
  /// What the file would hold now.
  static std::string Describe(Engine& engine, GameApp& app, Vector2 screen, int64_t frame);

 private:
  std::filesystem::path file_;
};

}  // namespace gb
