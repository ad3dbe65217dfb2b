// A one-line text entry. What the player types is kept as plain text, up to characterLimit
// characters, and only printable characters are taken: the text is shown and stored, never
// interpreted, so control characters and overlong entries are refused at the door.
//
// While the field has the focus (the event system selects it) it edits like any text box: a
// caret that moves by whole characters, a selection (select-all, or Shift with the caret keys)
// that typing or deleting replaces, and an input method's composition shown at the caret but
// not yet part of the text. Losing the focus keeps the text; cancelling puts back what the
// field held when the focus came.
#pragma once

#include <algorithm>
#include <cstddef>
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

  /// Inserts typed text at the caret (over the selection), dropping what the field refuses;
  /// returns how many characters it took.
  int Type(std::string_view typed);
  /// Removes the selection, or else the character before the caret.
  void Backspace();
  /// Removes the selection, or else the character after the caret.
  void Delete();

  enum class Caret { Left, Right, Home, End };
  /// Moves the caret one character or to an end; `extend` grows the selection instead of
  /// dropping it (Shift held).
  void MoveCaret(Caret move, bool extend = false);
  void SelectAll();

  /// The focus came: the caret goes to the end, and Cancel will put the text back to this.
  void BeginEdit();
  /// The focus went (or Enter): an unfinished composition is dropped, the text stays.
  void EndEdit();
  /// Esc: the text goes back to what it was when the edit began.
  void CancelEdit();

  /// What the input method is composing, shown at the caret; empty when nothing is.
  void SetComposition(std::string_view composing) { composition_ = composing; }
  const std::string& composition() const { return composition_; }

  /// Byte offsets into `text`, always on character boundaries; equal when nothing is selected.
  size_t caret() const { return Clamp(caret_); }
  size_t selectionStart() const { return std::min(caret(), Clamp(anchor_)); }
  size_t selectionEnd() const { return std::max(caret(), Clamp(anchor_)); }
  bool hasSelection() const { return selectionStart() != selectionEnd(); }

  /// The number of characters of a UTF-8 text.
  static int CharacterCount(std::string_view utf8);

  static void Bind(ClassBinder<InputField>& b) {
    b.field("text", &InputField::text);
    b.field("characterLimit", &InputField::characterLimit);
    b.field("interactable", &InputField::interactable);
  }

 private:
  /// `at` within the text and moved back onto the start of a character: the game may change
  /// the text under the caret.
  size_t Clamp(size_t at) const;
  void RemoveSelection();
  void Place(size_t at, bool extend);

  // Byte offsets; past the end means at the end, so a field never focused types at its end.
  size_t caret_ = std::string::npos;
  size_t anchor_ = std::string::npos;
  std::string composition_;
  std::string beforeEdit_;
};

}  // namespace gb
