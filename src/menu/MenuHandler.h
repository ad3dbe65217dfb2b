// The main menu's controller: its panels and the way into every mode. The menu itself is built on this.
#pragma once

#include "core/LoadingController.h"
#include "core/SceneInstance.h"

namespace gb {

class MenuHandler : public LoadingController {
 public:
  static constexpr int kLoadingPanel = 8;
  static inline Ref<MenuHandler> LocalInstance;
  static MenuHandler* Instance() { return FindSceneInstance(LocalInstance); }

  MenuHandler() : LoadingController(kLoadingPanel) {}

  /// Hides every panel of Refrence, then shows panel `index`.
  void EnableRefrence(int index) { ShowOnlyPanel(index); }

  static void Bind(ClassBinder<MenuHandler>& b) {
    BindLoading(b);
    b.op("EnableRefrence", &MenuHandler::EnableRefrence);
  }
};

}  // namespace gb
