// The splash scene: shows the version line, then after loadingTime seconds loads the menu in
// the background.
#pragma once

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
  void ShowNextLevel();

  static void Bind(ClassBinder<SplashManager>& b) {
    b.field("versioncode_text", &SplashManager::versioncode_text);
    b.field("loadingTime", &SplashManager::loadingTime);
    b.op("init", &SplashManager::init);
    b.op("ShowNextLevel", &SplashManager::ShowNextLevel);
  }
};

}  // namespace gb
