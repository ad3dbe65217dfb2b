// The parking level's controller: its panels and the loading routine. The level logic is built on this.
#pragma once

#include "core/LoadingController.h"
#include "core/SceneInstance.h"

namespace gb {

class GameManager : public LoadingController {
 public:
  static constexpr int kLoadingPanel = 4;
  static inline Ref<GameManager> LocalInstance;
  static GameManager* Instance() { return FindSceneInstance(LocalInstance); }

  GameManager() : LoadingController(kLoadingPanel) {}

  /// Hides every panel of Refrence, then shows panel `index`.
  void EnablePanels(int index) { ShowOnlyPanel(index); }

  static void Bind(ClassBinder<GameManager>& b) {
    BindLoading(b);
    b.op("EnablePanels", &GameManager::EnablePanels);
  }
};

}  // namespace gb
