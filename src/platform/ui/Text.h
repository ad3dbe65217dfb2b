// A text label. The window draws it; headless runs keep the text for scripts to read.
#pragma once

#include <array>
#include <string>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/ui/UiTypes.h"

namespace gb {

enum class TextAnchor { Left, Center, Right };

template <>
struct EnumNames<TextAnchor> {
  static constexpr std::array names{"Left", "Center", "Right"};
};

class Text : public Component {
 public:
  std::string text;
  int fontSize = 24;
  Color color{1, 1, 1, 1};
  TextAnchor alignment = TextAnchor::Center;
  bool bold = true;
  bool raycastTarget = false;  // labels let pointers through to the control under them

  static void Bind(ClassBinder<Text>& b) {
    b.field("text", &Text::text);
    b.field("fontSize", &Text::fontSize);
    b.field("color", &Text::color);
    b.field("alignment", &Text::alignment);
    b.field("bold", &Text::bold);
    b.field("raycastTarget", &Text::raycastTarget);
  }
};

}  // namespace gb
