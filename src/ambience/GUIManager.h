// Draws the mini-map camera's picture in the immediate-mode GUI pass, at its fractions of the
// screen: x and w of the width, y and h of the height, from the top left corner.
#pragma once

#include <string>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/ui/UiTypes.h"

namespace gb {

class GUIManager : public Component {
 public:
  /// The render texture the mini-map camera draws into.
  std::string MiniMapTexture;
  /// What it is drawn with: the tint over the picture.
  Color MiniMapMaterial{1, 1, 1, 1};
  float x = 0.015f, y = 0.03f, w = 0.17f, h = 0.28f;

  void OnGUI() override;

  static void Bind(ClassBinder<GUIManager>& b) {
    b.field("MiniMapTexture", &GUIManager::MiniMapTexture);
    b.field("MiniMapMaterial", &GUIManager::MiniMapMaterial);
    b.field("x", &GUIManager::x);
    b.field("y", &GUIManager::y);
    b.field("w", &GUIManager::w);
    b.field("h", &GUIManager::h);
  }
};

}  // namespace gb
