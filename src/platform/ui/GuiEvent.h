// Which step of the immediate-mode GUI pass is running, for a component's OnGUI to read: the
// layout step (only for components that ask for it, see GuiLayoutStep) or the repaint step,
// whose draws reach the screen. Outside OnGUI the type is None.
#pragma once

namespace gb {

enum class GuiEventType { None, Layout, Repaint };

class GuiEvent {
 public:
  GuiEventType type = GuiEventType::None;

  /// The step running now; type None outside the GUI pass, so reading it never fails.
  static const GuiEvent& current();

 private:
  friend class Gui;
  static GuiEvent& mutableCurrent();
};

/// A component whose class also derives from this gets a layout step before the repaint step
/// each frame, so its OnGUI runs twice a frame. Every other component's OnGUI runs once, in the
/// repaint step: it keeps the single call per frame it always had.
class GuiLayoutStep {
 public:
  GuiLayoutStep() { ++live_; }
  GuiLayoutStep(const GuiLayoutStep&) { ++live_; }
  GuiLayoutStep& operator=(const GuiLayoutStep&) = default;
  virtual ~GuiLayoutStep() { --live_; }
  /// Whether any component that asks for the layout step exists; while none does, the engine
  /// skips the step and its walk over every component.
  static bool AnyAlive() { return live_ > 0; }

 private:
  static inline int live_ = 0;
};

}  // namespace gb
