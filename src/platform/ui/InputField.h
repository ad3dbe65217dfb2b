// A one-line text entry. What the player types is kept as plain text, up to characterLimit
// characters, and only printable characters are taken: the text is shown and stored, never
// interpreted, so control characters and overlong entries are refused at the door.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class InputField : public Component {
 public:
  std::string text;
  /// Characters (not bytes) the field holds at most; 0 means no limit.
  int characterLimit = 16;
  bool interactable = true;

  /// Appends typed text, dropping what the field refuses; returns how many characters it took.
  int Type(std::string_view typed);
  /// Removes the last character (backspace).
  void Backspace();
  /// The number of characters of a UTF-8 text.
  static int CharacterCount(std::string_view utf8);

  static void Bind(ClassBinder<InputField>& b) {
    b.field("text", &InputField::text);
    b.field("characterLimit", &InputField::characterLimit);
    b.field("interactable", &InputField::interactable);
  }
};

}  // namespace gb
