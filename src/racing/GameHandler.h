// The race's controller: its panels and the loading routine. The race logic is built on this.
#pragma once

#include "core/LoadingController.h"
#include "core/SceneInstance.h"

namespace gb {

class GameHandler : public LoadingController {
 public:
  static constexpr int kLoadingPanel = 2;
  static inline Ref<GameHandler> LocalInstance;
  static GameHandler* Instance() { return FindSceneInstance(LocalInstance); }

  GameHandler() : LoadingController(kLoadingPanel) {}

  /// Hides every panel of Refrence, then shows panel `index`.
  void EnablePanels(int index) { ShowOnlyPanel(index); }

  static void Bind(ClassBinder<GameHandler>& b) {
    BindLoading(b);
    b.op("EnablePanels", &GameHandler::EnablePanels);
  }
};

}  // namespace gb
