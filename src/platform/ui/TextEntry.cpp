/*
 * Maps a key name to one call on the focused InputField, or on the EventSystem for keys that end,
 * cancel or leave the entry.
 */
#include "platform/ui/TextEntry.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"

namespace gb {

bool TextEntry::KeyDown(EventSystem& events, std::string_view key, KeyModifiers mods,
                        const Clipboard& clipboard, Vector2 screen) {
  InputField* field = events.focusedField();
  // Tested before the key chain, so pad buttons are refused even while a field has focus.
  if (!field || key.starts_with("gamepad ")) return false;
  using Caret = InputField::Caret;
  if (key == "left")
    field->MoveCaret(Caret::Left, mods.shift);
  else if (key == "right")
    field->MoveCaret(Caret::Right, mods.shift);
  else if (key == "home")
    field->MoveCaret(Caret::Home, mods.shift);
  else if (key == "end")
    field->MoveCaret(Caret::End, mods.shift);
  else if (key == "backspace")
    field->Backspace();
  else if (key == "delete")
    field->Delete();
  else if (key == "a" && mods.ctrl)
    field->SelectAll();
  else if (key == "v" && mods.ctrl && clipboard)
    field->Type(clipboard());
  else if (key == "return" || key == "keypad enter")
    events.Submit();
  else if (key == "escape")
    events.CancelEdit();
  else if (key == "tab")
    events.MoveSelection(mods.shift ? -1 : 1, screen);
  // Unmatched keys land here too: Ctrl+V without a clipboard function changes nothing yet counts
  // as taken.
  return true;
}

}  // namespace gb
