// One mirror of the parking driving display: its button opens the view, a tap on the view
// closes it and brings the button back.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class MirrorView : public Component {
 public:
  Ref<GameObject> view;
  Ref<GameObject> button;

  void Open();
  void Close();

  static void Bind(ClassBinder<MirrorView>& b) {
    b.field("view", &MirrorView::view);
    b.field("button", &MirrorView::button);
    b.op("Open", &MirrorView::Open);
    b.op("Close", &MirrorView::Close);
  }
};

}  // namespace gb
