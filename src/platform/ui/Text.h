// A text label. The window draws it; headless runs keep the text for scripts to read.
#pragma once

#include <string>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class Text : public Component {
 public:
  std::string text;
  int fontSize = 24;

  static void Bind(ClassBinder<Text>& b) {
    b.field("text", &Text::text);
    b.field("fontSize", &Text::fontSize);
  }
};

}  // namespace gb
