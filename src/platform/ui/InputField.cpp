#include "platform/ui/InputField.h"

namespace gb {
namespace {

// The length of the UTF-8 sequence that starts with `lead`, or 0 for a byte that cannot start one.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return lead >= 0xC2 ? 2 : 0;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return lead <= 0xF4 ? 4 : 0;
  return 0;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Printable: no ASCII control characters (below space, and DEL), no C1 controls (U+0080..U+009F,
// encoded C2 80..C2 9F), and only well-formed sequences.
bool Printable(std::string_view sequence) {
  auto lead = static_cast<unsigned char>(sequence[0]);
  if (sequence.size() == 1) return lead >= 0x20 && lead != 0x7F;
  for (size_t i = 1; i < sequence.size(); ++i)
    if (!IsContinuation(static_cast<unsigned char>(sequence[i]))) return false;
  if (lead == 0xC2 && static_cast<unsigned char>(sequence[1]) < 0xA0) return false;
  return true;
}

}  // namespace

int InputField::CharacterCount(std::string_view utf8) {
  int count = 0;
  for (char c : utf8) count += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
  return count;
}

size_t InputField::Clamp(size_t at) const {
  at = std::min(at, text.size());
  while (at > 0 && at < text.size() && IsContinuation(static_cast<unsigned char>(text[at]))) --at;
  return at;
}

void InputField::Place(size_t at, bool extend) {
  if (!extend) anchor_ = at;
  caret_ = at;
}

void InputField::RemoveSelection() {
  size_t start = selectionStart();
  text.erase(start, selectionEnd() - start);
  Place(start, false);
}

int InputField::Type(std::string_view typed) {
  if (!interactable) return 0;
  RemoveSelection();
  size_t at = caret();
  int taken = 0;
  size_t i = 0;
  while (i < typed.size()) {
    size_t length = SequenceLength(static_cast<unsigned char>(typed[i]));
    if (length == 0 || i + length > typed.size()) {
      ++i;  // a stray byte: skip it and look for the next character
      continue;
    }
    std::string_view sequence = typed.substr(i, length);
    i += length;
    if (!Printable(sequence)) continue;
    if (characterLimit > 0 && CharacterCount(text) >= characterLimit) break;
    text.insert(at, sequence);
    at += sequence.size();
    ++taken;
  }
  Place(at, false);
  return taken;
}

void InputField::Backspace() {
  if (!interactable) return;
  if (!hasSelection()) MoveCaret(Caret::Left, /*extend=*/true);
  RemoveSelection();
}

void InputField::Delete() {
  if (!interactable) return;
  if (!hasSelection()) MoveCaret(Caret::Right, /*extend=*/true);
  RemoveSelection();
}

void InputField::MoveCaret(Caret move, bool extend) {
  size_t at = caret();
  // Without Shift a selection collapses to the side the caret moves to.
  if (!extend && hasSelection() && (move == Caret::Left || move == Caret::Right)) {
    Place(move == Caret::Left ? selectionStart() : selectionEnd(), false);
    return;
  }
  switch (move) {
    case Caret::Left:
      if (at > 0) at = Clamp(at - 1);
      break;
    case Caret::Right:
      if (at < text.size()) {
        ++at;
        while (at < text.size() && IsContinuation(static_cast<unsigned char>(text[at]))) ++at;
      }
      break;
    case Caret::Home:
      at = 0;
      break;
    case Caret::End:
      at = text.size();
      break;
  }
  Place(at, extend);
}

void InputField::SelectAll() {
  anchor_ = 0;
  caret_ = text.size();
}

void InputField::BeginEdit() {
  beforeEdit_ = text;
  composition_.clear();
  Place(text.size(), false);
}

void InputField::EndEdit() {
  composition_.clear();
  Place(caret(), false);
}

void InputField::CancelEdit() {
  text = beforeEdit_;
  EndEdit();
  Place(text.size(), false);
}

}  // namespace gb
