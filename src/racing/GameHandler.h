// The race's controller: its panels and the loading routine. The race logic is built on this.
#pragma once

#include "core/LoadingController.h"
#include "core/ModeController.h"
#include "core/SceneInstance.h"

namespace gb {

class GameHandler : public LoadingController, public ModeController {
 public:
  static constexpr int kLoadingPanel = 2;
  static constexpr int kLevelCount = 10;
  static inline Ref<GameHandler> LocalInstance;
  static GameHandler* Instance() { return FindSceneInstance(LocalInstance); }

  GameHandler() : LoadingController(kLoadingPanel) {}

  /// Paused or over: the vehicles freeze while it is set.
  bool isPause = false;

  /// Hides every panel of Refrence, then shows panel `index`.
  void EnablePanels(int index) { ShowOnlyPanel(index); }

  // Until the race logic lands the controller only pauses: it has no vehicle, level or end.
  bool Paused() const override { return isPause; }
  int Level() const override { return 0; }
  int LevelCount() const override { return kLevelCount; }
  GameObject* DrivenVehicle() const override { return nullptr; }
  void Complete() override {}
  void Fail() override {}
  void ShowDashboard(bool) override {}

  static void Bind(ClassBinder<GameHandler>& b) {
    BindLoading(b);
    b.field("isPause", &GameHandler::isPause);
    b.op("EnablePanels", &GameHandler::EnablePanels);
  }
};

}  // namespace gb
