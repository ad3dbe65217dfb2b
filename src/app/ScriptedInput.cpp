/*
 * Each method fills a zeroed SDL event, stamps it with the window's id and pushes it, so nothing
 * happens until the event loop takes it off the queue. Keys are looked up once by Parse, and the
 * same stroke then serves for press and release. Only the last pointer position is kept between
 * calls.
 */
#include "app/ScriptedInput.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace gb {

std::optional<KeyStroke> KeyStroke::Parse(std::string_view text) {
  KeyStroke key;
  for (;;) {
    if (text.starts_with("ctrl+")) {
      key.mod |= KMOD_LCTRL;
      text.remove_prefix(5);
    } else if (text.starts_with("shift+")) {
      key.mod |= KMOD_LSHIFT;
      text.remove_prefix(6);
    } else {
      break;
    }
  }
  // Prefixes may come in either order: "ctrl+shift+a" leaves "a" here, with both bits in mod.
  key.sym = SDL_GetKeyFromName(std::string(text).c_str());
  if (key.sym == SDLK_UNKNOWN) return std::nullopt;
  key.name = SDL_GetKeyName(key.sym);
  std::transform(key.name.begin(), key.name.end(), key.name.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return key;
}

void ScriptedInput::MouseMove(Vector2 at) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = windowId_;
  e.motion.x = static_cast<Sint32>(at.x);
  e.motion.y = static_cast<Sint32>(at.y);
  // The delta needs the old mouse_: from (100, 50) to (130, 40) it is (30, -10).
  e.motion.xrel = static_cast<Sint32>(at.x - mouse_.x);
  e.motion.yrel = static_cast<Sint32>(at.y - mouse_.y);
  mouse_ = at;
  SDL_PushEvent(&e);
}

void ScriptedInput::MouseButton(Vector2 at, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = windowId_;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = static_cast<Sint32>(at.x);
  e.button.y = static_cast<Sint32>(at.y);
  SDL_PushEvent(&e);
}

void ScriptedInput::Key(const KeyStroke& key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = windowId_;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key.sym;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key.sym);
  e.key.keysym.mod = key.mod;
  SDL_PushEvent(&e);
}

void ScriptedInput::Text(std::string_view utf8) {
  constexpr size_t kRoom = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;  // and the terminating zero
  while (!utf8.empty()) {
    // SDL's 32-byte buffer leaves 31: twenty two-byte letters (40 bytes) go out as 30 and 10.
    size_t n = std::min(kRoom, utf8.size());
    // Back off to the start of a character, unless the bytes are no UTF-8 at all.
    while (n > 0 && n < utf8.size() && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
    // Only continuation bytes were found; cut anywhere, or the loop would never advance.
    if (n == 0) n = std::min(kRoom, utf8.size());
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = windowId_;
    std::memcpy(e.text.text, utf8.data(), n);
    SDL_PushEvent(&e);
    utf8.remove_prefix(n);
  }
}

}  // namespace gb
