// Scripted input for window runs: key names as scripts write them, and typed text split into
// SDL's small text events without cutting a character in two.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "app/ScriptedInput.h"

namespace gb::test {
namespace {

TEST(ScriptedInput, NamesKeysAsTheGameDoesWithModifiersInFront) {
  std::optional<KeyStroke> enter = KeyStroke::Parse("return");
  ASSERT_TRUE(enter);
  EXPECT_EQ(enter->sym, SDLK_RETURN);
  EXPECT_EQ(enter->name, "return");
  std::optional<KeyStroke> back = KeyStroke::Parse("shift+tab");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, "tab");
  EXPECT_TRUE(back->mod & KMOD_SHIFT);
  std::optional<KeyStroke> all = KeyStroke::Parse("ctrl+a");
  ASSERT_TRUE(all);
  EXPECT_EQ(all->name, "a");
  EXPECT_TRUE(all->mod & KMOD_CTRL);
  EXPECT_FALSE(KeyStroke::Parse("ctrl+"));
  EXPECT_FALSE(KeyStroke::Parse("warpdrive"));
}

TEST(ScriptedInput, SplitsLongTextAtCharacterBoundaries) {
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // 31 bytes fit an event; "é" and "日" straddle that edge wherever the split falls.
  std::string typed;
  for (int i = 0; i < 6; ++i) typed += "abcdé日本";
  ScriptedInput(nullptr).Text(typed);
  std::string joined;
  SDL_Event event;
  int events = 0;
  while (SDL_PollEvent(&event)) {
    if (event.type != SDL_TEXTINPUT) continue;
    ++events;
    std::string chunk = event.text.text;
    ASSERT_FALSE(chunk.empty());
    EXPECT_NE(static_cast<unsigned char>(chunk[0]) & 0xC0, 0x80) << "a chunk starts mid-character";
    joined += chunk;
  }
  EXPECT_EQ(joined, typed);
  EXPECT_GT(events, 2);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace gb::test
