// One mirror of the parking driving display: its button opens the view, a tap on the view
// closes it and brings the button back. While open, a camera on the driven vehicle draws what
// the mirror sees (the right or left side looking back, or the top view, after the view's name)
// into a render texture that a RawImage on the view shows.
#pragma once

#include <string>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class MirrorView : public Component {
 public:
  Ref<GameObject> view;
  Ref<GameObject> button;
  int textureWidth = 320, textureHeight = 180;

  void Open();
  void Close();
  /// The render texture the mirror shows ("Mirror/" and the view's name).
  std::string textureName() const;

  static void Bind(ClassBinder<MirrorView>& b) {
    b.field("view", &MirrorView::view);
    b.field("button", &MirrorView::button);
    b.field("textureWidth", &MirrorView::textureWidth);
    b.field("textureHeight", &MirrorView::textureHeight);
    b.op("Open", &MirrorView::Open);
    b.op("Close", &MirrorView::Close);
  }

 private:
  void AimEye();

  Ref<GameObject> eye_;  ///< a child of the vehicle; gone with it
};

}  // namespace gb
