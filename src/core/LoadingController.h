// The part every scene controller shares: its panels (`Refrence`), its loading panel with a bar
// and a percentage, and the loading routine that moves to another scene behind that panel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace gb {

/// The percentage for a load's reported progress: progress / 0.9 clamped to [0, 1], as the bar
/// shows it, and its text, e.g. "55.55556%" for a reported 0.5.
float LoadingBarValue(float reportedProgress);
std::string LoadingText(float barValue);

/// Updates bar and text once per frame until `operation` is done; nothing happens at the end,
/// because the new scene replaces the routine's owner.
Routine LoadingRoutine(std::shared_ptr<AsyncOperation> operation, Ref<Slider> bar, Ref<Text> text);

class LoadingController : public Component {
 public:
  Ref<Slider> LoadingBar;
  Ref<Text> ProgressText;
  std::vector<Ref<GameObject>> Refrence;

  /// Starts LoadAsync as a timed sequence of this controller, then shows the loading panel. A scene
  /// index the build does not list is logged and changes nothing.
  void LoadScene(int SceneIndex);
  Routine LoadAsync(int sceneIndex);
  /// Hides every panel of Refrence, then shows panel `index` (missing slots are skipped).
  void ShowOnlyPanel(int index);

 protected:
  explicit LoadingController(int loadingPanelSlot) : loadingPanelSlot_(loadingPanelSlot) {}

  template <class T>
  static void BindLoading(ClassBinder<T>& b) {
    b.field("LoadingBar", &T::LoadingBar);
    b.field("ProgressText", &T::ProgressText);
    b.field("Refrence", &T::Refrence);
    b.op("LoadScene", &T::LoadScene);
    b.op("LoadAsync", &T::LoadAsync);
  }

 private:
  bool SceneExists(int sceneIndex);

  int loadingPanelSlot_;
};

}  // namespace gb
