// The game in a window, one frame at a time: the window's events, the UI frame, the game's
// frame, the 3D view and the UI drawn. The player's window runs it at real frame time; a
// scripted window run at the script's fixed frame time, pushing its input into SDL's queue.
#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/FrameStats.h"
#include "app/GameWindow.h"
#include "app/WindowInput.h"
#include "platform/ui/UiTypes.h"

namespace gb {

class EffectsRenderer;
class Engine;
class SceneRenderer;
class UiPainter;

class WindowSession {
 public:
  WindowSession();
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  /// Opens the window; empty when it is up, otherwise what went wrong.
  std::string Open(const AppOptions& options);
  /// Puts the 3D view, the effects and the UI painter on the launched game's frame.
  void Attach(Engine& engine);
  /// Takes them off again, while the GL context still lives (before the game goes).
  void Detach();

  /// Runs one frame of `dt` seconds up to the drawn picture, not yet shown; false when the
  /// player closed the window (the frame did not run).
  bool Update(double dt);
  /// Shows the frame Update drew.
  void Present();
  /// While the window is minimised there is nothing to draw: the caller waits for an event
  /// instead of running frames. WaitForEvent returns false when the player closed the window.
  bool minimised() const;
  bool WaitForEvent();

  /// The window's size in screen pixels (what the UI lays out on) and in drawable pixels.
  Vector2 screen() const;
  void drawableSize(int& width, int& height) const;

  GameWindow& window() { return window_; }
  /// Whether the controls sheet (F1) is up.
  bool helpShown() const { return input_ && input_->helpOpen; }
  FrameStats& stats() { return stats_; }
  const SceneRenderer* renderer() const { return renderer_.get(); }

 private:
  bool PollEvents(Vector2 screen);
  void BeginUi(Vector2 screen, int pixelsWide, int pixelsHigh);
  void DrawUi(int pixelsWide, int pixelsHigh);

  GameWindow window_;  // first in, last out: the GL context outlives what draws with it
  Engine* engine_ = nullptr;
  std::unique_ptr<WindowInput> input_;
  std::unique_ptr<SceneRenderer> renderer_;
  std::unique_ptr<EffectsRenderer> effects_;
  std::unique_ptr<UiPainter> painter_;
  FrameStats stats_;
  FrameStats::Before sceneStart_{stats_};
};

}  // namespace gb
