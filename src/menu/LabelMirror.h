// Shows another label's text: a second place for a figure that its owner writes into one label
// only (the energy panel's big count repeats the top bar's).
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

namespace gb {

class LabelMirror : public Component {
 public:
  Ref<Text> source;  ///< the label whose text this object's label shows

  void LateUpdate() override;

  static void Bind(ClassBinder<LabelMirror>& b) { b.field("source", &LabelMirror::source); }
};

}  // namespace gb
