// The splash scene: shows the version line and builds the menu in the background from its first
// frame; after loadingTime seconds it lets the built menu take over.
#pragma once

#include <memory>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

namespace gb {

class SplashManager : public Component {
 public:
  static constexpr int kMenuScene = 1;

  Ref<Text> versioncode_text;
  float loadingTime = 3.0f;

  void Start() override;
  void init();
  /// Lets the menu take over as soon as it is built (starting its load if none is under way).
  void ShowNextLevel();

  static void Bind(ClassBinder<SplashManager>& b) {
    b.field("versioncode_text", &SplashManager::versioncode_text);
    b.field("loadingTime", &SplashManager::loadingTime);
    b.op("init", &SplashManager::init);
    b.op("ShowNextLevel", &SplashManager::ShowNextLevel);
  }

 private:
  std::shared_ptr<AsyncOperation> menuLoad_;
};

}  // namespace gb
