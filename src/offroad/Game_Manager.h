// The offroad level's controller: its panels and the loading routine. The level logic is built on this.
#pragma once

#include "core/LoadingController.h"
#include "core/SceneInstance.h"

namespace gb {

class Game_Manager : public LoadingController {
 public:
  static constexpr int kLoadingPanel = 4;
  static inline Ref<Game_Manager> LocalInstance;
  static Game_Manager* Instance() { return FindSceneInstance(LocalInstance); }

  Game_Manager() : LoadingController(kLoadingPanel) {}

  /// Hides every panel of Refrence, then shows panel `index`.
  void EnablePanels(int index) { ShowOnlyPanel(index); }

  static void Bind(ClassBinder<Game_Manager>& b) {
    BindLoading(b);
    b.op("EnablePanels", &Game_Manager::EnablePanels);
  }
};

}  // namespace gb
